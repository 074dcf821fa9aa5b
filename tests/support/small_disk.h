// A full disk for a test, without filling the machine's: a small tmpfs mounted in a forked
// child's own mount namespace, gone with the child.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace bay::test {

// Runs `body(folder)` in a forked child where `folder` is an empty tmpfs of `bytes` bytes, and
// returns the child's exit code (-1 if it died from a signal), or nothing when this machine
// can't give a child its own mounts (then the caller skips).
std::optional<int> onSmallDisk(std::size_t bytes, const std::function<int(const std::string& folder)>& body);

// Writes a filler file in `folder` until the disk refuses more.
void fillDisk(const std::string& folder);

}  // namespace bay::test
