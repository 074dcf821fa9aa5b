/*
 * Turns a press on a level button into a zero-based level index in the session, then loads the
 * gameplay scene that is built from it.
 */
#include "state/level_buttons.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "platform/scene.h"
#include "publisher/ad_show.h"
#include "state/scene_names.h"

namespace bay {

std::optional<int> levelNumber(std::string_view name) {
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
  // from_chars accepts a minus sign but rejects a plus, so the plus is dropped first.
  if (!name.empty() && name.front() == '+') name.remove_prefix(1);
  int n = 0;
  auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  // Leftover characters reject the whole name: "12a" gives none, not 12.
  if (name.empty() || ec != std::errc() || p != name.data() + name.size()) return std::nullopt;
  return n;
}

void LevelButton::onStart() {
  session.mode = mode_;
  session.levels.*level_ = -1;
}

void LevelButton::Bas() {
  AdShow::AdLoad();
  levelName = object().name();
  // A name is a level number from 1; the lowest int has no index below it.
  if (auto n = levelNumber(levelName); n && *n > std::numeric_limits<int>::min()) session.levels.*level_ = *n - 1;
  if (loading) loading->setActive(true);
  scene().load(scenes::kGameplay);
  AdShow::AdLoadEnd();
}

}  // namespace bay
