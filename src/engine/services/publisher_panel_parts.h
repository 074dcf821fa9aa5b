// The pieces the stand-in's own panels are drawn from (the quit dialog, the rewarded video):
// they are the service's panels, not the game's, so they are built in code, in one look.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/ui.h"

namespace bay {

class Object;
class Scene;

namespace panel {

// A rect of `size` under `parent`, anchored and pivoted at `anchor`, placed at `at`.
Object* box(Scene& scene, Object* parent, std::string name, Vec2 anchor, Vec2 size, Vec2 at);
// A rect that fills its parent.
Object* stretch(Scene& scene, Object* parent, std::string name);
// A plain colour on `o`; `blocks` makes it take the touches that land on it.
Image* fill(Object* o, Color color, float radius, bool blocks = true);
// One line of centred text filling `parent`.
Text* label(Scene& scene, Object* parent, std::string text, float size, Color color);
// A raised button named `name` at `at` (from `anchor` of its parent) that calls
// `component`.`op` on `target`, showing `text`.
Object* button(Scene& scene, Object* parent, Object* target, const char* component, const char* name, std::string text,
               const char* op, Vec2 anchor, Vec2 size, Vec2 at, Color base, Color face);
// One of the service's panels over the game: a root of `name` on a canvas of `sortOrder`, kept
// across scene loads, a shade that takes every touch, so nothing of the game under it can be
// pressed, and an opaque card of `cardSize` at the centre (the game's own panels may sit under
// it). Returns the root and the card.
struct ServicePanel {
  Object* root;
  Object* card;
};
ServicePanel servicePanel(Scene& scene, std::string name, int sortOrder, Vec2 cardSize);
// The service speaks the system's first preferred language, as its panels on a phone do:
// Chinese for a Chinese locale, else English.
bool speaksChinese(const Scene& scene);

}  // namespace panel
}  // namespace bay
