/*
 * Reads a level's saved progress once at start, through a store key built from the parent's name,
 * and shows it as a star picture or a lock.
 */
#include "state/level_progress_views.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "state/level_buttons.h"

namespace bay {

namespace {
std::string parentName(const Component& c) { return c.object().parent() ? c.object().parent()->name() : std::string(); }

// Shows the picture for `stars` if there is one; a count outside the list keeps the scene's.
void showStars(Image* image, const std::vector<std::string>& pictures, int stars) {
  if (image && stars >= 0 && std::size_t(stars) < pictures.size()) image->sprite = pictures[std::size_t(stars)];
}
}  // namespace

void LevelStar::onStart() {
  theImage = object().getComponent<Image>();
  levelName = parentName(*this);
  auto n = levelNumber(levelName);
  if (!n) return;
  // Names count from 1 and keys from 0: "7" reads p_6.
  i = *n - 1;
  lvl = "p_" + std::to_string(i);
  showStars(theImage, starTex, store().getInt(lvl, 0));
}

void LevelStars::onStart() {
  levelName = parentName(*this);
  auto n = levelNumber(levelName);
  if (!n) log().info("parsing failed");
  // The name is already the index here: "7" reads p_7.
  i = n.value_or(0);
  lvl = "p_" + std::to_string(i);
  str_i = store().getInt(lvl, 0);
  showStars(theImage, starTex, str_i);
}

void LevelLock::onStart() {
  levelName = parentName(*this);
  auto n = levelNumber(levelName);
  if (!n) return;
  // One off for the zero base, one for the level before: "7" checks index 5.
  i = *n - 2;
  lvl = str + std::to_string(i);
  if (store().getInt(lvl, 0) != 0) {
    scene().destroy(&object());
    return;
  }
  // A parent surely exists here: without one the name is empty and the method has already
  // returned.
  go = object().parent()->getComponent<Button>();
  if (go) go->interactable = false;
}

}  // namespace bay
