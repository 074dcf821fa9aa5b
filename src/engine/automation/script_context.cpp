/*
 * Does the work that scenario steps share: running frames, resolving names to fields, components
 * and objects, touching UI elements and reading the store. Lookups that fail while a step runs
 * throw ScriptFailure, whereas fieldRef throws std::invalid_argument, which ScriptArgs::field
 * turns into a syntax error. pressWidget and releaseWidget share held, so a release needs an
 * earlier press, and both run a frame for the game to take in the touch.
 */
#include "engine/automation/script_context.h"

#include <algorithm>

#include "engine/core/access.h"
#include "engine/host/engine.h"
#include "engine/ui/ui_layout.h"

namespace bay {

void ScriptContext::notAvailable(const std::string& what) const { throw ScriptFailure(what + ": not available yet"); }

void ScriptContext::runFrames(long n) {
  // A confirmed quit ends the game after its frame, as it ends the program: the frames left
  // are not run, and a later line that needs a frame is refused.
  if (n > 0 && engine.publisher().gameEnded())
    throw ScriptFailure("the game has ended (the quit dialog was confirmed): no more frames run");
  // The end is checked before each frame: if the game ends in frame 3 of 10, the loop stops
  // quietly there, and it is the next call asking for frames that throws.
  for (long i = 0; i < n; ++i)
    if (!runFrame(dt)) return;
}

bool ScriptContext::runFrame(float frameTime) {
  if (engine.publisher().gameEnded()) return false;
  engine.frame(frameTime);
  return true;
}

ScriptFieldRef ScriptContext::fieldRef(const std::string& classDotField, bool componentOnly) const {
  auto dot = classDotField.find('.');
  // Refuses a missing dot, ".x" and "Car.". The split is at the first dot, so "A.b.c" means class
  // A and field "b.c".
  if (dot == std::string::npos || dot == 0 || dot + 1 == classDotField.size())
    throw std::invalid_argument("expected CLASS.FIELD, found \"" + classDotField + "\"");
  std::string cls = classDotField.substr(0, dot), name = classDotField.substr(dot + 1);
  Registry& reg = engine.registry();
  const StaticClass* sc = reg.statics(cls);
  const FieldInfo* staticField = sc ? sc->field(name) : nullptr;
  // A static hides a component field of the same name, unless componentOnly asks for the latter.
  if (staticField && !componentOnly) return {staticField, cls, true};
  const ComponentType* t = reg.find(cls);
  if (const FieldInfo* f = t ? t->field(name) : nullptr) return {f, cls, false};
  // Reached with a static only when componentOnly is set, since otherwise it was returned above.
  if (staticField) throw std::invalid_argument(classDotField + " is a static: it takes no OBJECT and no preset");
  if (t) {
    throw std::invalid_argument("\"" + cls + "\" has no " + (componentOnly ? "" : "static or ") + "field \"" + name +
                                "\" (fields: " + t->fieldNames() + ")");
  }
  if (sc) throw std::invalid_argument("class \"" + cls + "\" has no static \"" + name + "\"");
  throw std::invalid_argument("no class \"" + cls + "\" with statics or fields");
}

Component* ScriptContext::componentOf(const ScriptFieldRef& ref, const std::string& objectName) const {
  if (!objectName.empty()) {
    Object& o = activeObject(objectName);
    for (auto& c : o.components())
      if (c->typeName() == ref.className) return c.get();
    throw ScriptFailure("object \"" + objectName + "\" has no " + ref.className + " component");
  }
  // Without an object name the first match in the scene's own list wins; null entries and
  // components on inactive objects are passed over.
  for (Component* c : SceneAccess(engine.scene()).components())
    if (c && c->typeName() == ref.className && c->object().activeInHierarchy()) return c;
  throw ScriptFailure("no active " + ref.className + " component in scene \"" + engine.scene().name() + "\"");
}

Object& ScriptContext::activeObject(const std::string& name) const {
  Object* o = engine.scene().find(name);
  if (!o) throw ScriptFailure("no active object \"" + name + "\"");
  return *o;
}

// A finger of the scenario's own, from 100 up, down at the UI element's centre for a frame.
void ScriptContext::pressWidget(const std::string& name) {
  Object& o = activeObject(name);
  if (held.count(name)) throw ScriptFailure("\"" + name + "\" is pressed already");
  UiLayout layout;
  // Laid out afresh on each press, so the centre fits the present screen size and safe area.
  layoutUi(engine.scene(), engine.input().screenSize(), layout, engine.input().safeArea());
  int node = layout.find(&o);
  if (node < 0) throw ScriptFailure("\"" + name + "\" is not on a canvas");
  int finger = 100;
  // One above the highest finger still down: with 100 and 102 held the next is 103, so two held
  // elements don't share a finger.
  for (auto& [other, press] : held) finger = std::max(finger, press.first + 1);
  Vec2 at = layout.nodes[node].screen.center();
  // The place is kept so the touch ends where it began, even if the element has moved or become
  // inactive by then.
  held[name] = {finger, at};
  InputFeed(engine.input()).setTouch({finger, TouchPhase::Began, at});
  runFrames(1);
}

void ScriptContext::releaseWidget(const std::string& name) {
  auto it = held.find(name);
  if (it == held.end()) throw ScriptFailure("\"" + name + "\" is not pressed");
  // Copied out of the entry, because the erase below invalidates the iterator.
  auto [finger, at] = it->second;
  held.erase(it);
  InputFeed(engine.input()).setTouch({finger, TouchPhase::Ended, at});
  runFrames(1);
}

std::string ScriptContext::widgetText(const std::string& name) const {
  Object& o = activeObject(name);
  // Text is tried first, so an object with both components answers with its Text.
  if (auto* t = o.getComponent<Text>()) return t->text;
  if (auto* f = o.getComponent<InputField>()) return f->text();
  throw ScriptFailure("\"" + name + "\" has no Text or InputField");
}

Store& ScriptContext::store() const {
  if (!engine.store()) throw ScriptFailure("no settings store");
  return *engine.store();
}

// Finds the type by asking twice with different fallbacks. A stored int 7 answers 7 both times and
// is taken as an int; a text answers 0 and then 1, to getInt and getFloat alike, and so is read as
// a string.
std::optional<std::string> ScriptContext::storedValue(const std::string& key, bool* isText) const {
  Store& s = store();
  // Set before the key is looked up, so an absent key reports false as well.
  if (isText) *isText = false;
  if (!s.hasKey(key)) return std::nullopt;
  // The store has no type query: a getter answers its fallback when the key holds another type.
  if (s.getInt(key, 0) == s.getInt(key, 1)) return std::to_string(s.getInt(key));
  if (s.getFloat(key, 0) == s.getFloat(key, 1)) return detail::formatNumber(s.getFloat(key));
  if (isText) *isText = true;
  return s.getString(key);
}

}  // namespace bay
