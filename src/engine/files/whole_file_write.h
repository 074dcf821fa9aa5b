// Writing a file whole or not at all: the bytes go to a partial file beside it, every step is
// checked (write, sync, close), the partial file is renamed over the old one and the folder is
// synced, so neither a crash, a power cut nor a full disk leaves part of a file under the name.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace bay {

// Writes `bytes` as `name` in the open folder, through `partialName`. A link where either name
// should be is refused, never written through. On failure the partial file is removed, the old
// file is left as it was, and the reason is returned; "" on success. (A folder sync that fails
// after the rename is returned too, saying that the new file is in place.)
std::string writeWholeFileAt(int folderFd, const std::string& name, const std::string& partialName,
                             std::span<const std::uint8_t> bytes);

// Syncs the folder holding `path`, so a rename or removal in it survives a power cut. "" or why not.
std::string syncFolderOf(const std::string& path);
std::string syncFolder(int folderFd);

}  // namespace bay
