// What a scenario's steps act on: the engine, the runner's clock and cursors, and the fingers it
// holds on UI elements. The commands' compile functions capture it in the steps they return.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/math.h"

namespace bay {

class Engine;
class Component;
class Object;
class Store;
struct FieldInfo;

// A line that ran but could not be carried out, or an expectation that did not hold.
struct ScriptFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using ScriptStep = std::function<void()>;

// A field named Class.field: a static, or a registered field of a component.
struct ScriptFieldRef {
  const FieldInfo* field = nullptr;
  std::string className;
  bool isStatic = false;
};

struct ScriptContext {
  ScriptContext(Engine& engine, std::ostream& out) : engine(engine), out(out) {}

  // Resolves CLASS.FIELD at parse time; std::invalid_argument says why it names nothing.
  ScriptFieldRef fieldRef(const std::string& classDotField, bool componentOnly) const;
  // The component a field or operation acts on: OBJECT's, or the first active one of the type.
  Component* componentOf(const ScriptFieldRef& ref, const std::string& objectName) const;
  Object& activeObject(const std::string& name) const;
  void runFrames(long n);
  // One frame of `frameTime`; false (and no frame) once the game has ended.
  bool runFrame(float frameTime);
  // tap, press and release: a scenario finger on a UI element's centre, one frame each.
  void pressWidget(const std::string& name);
  void releaseWidget(const std::string& name);
  std::string widgetText(const std::string& name) const;
  Store& store() const;
  // What the key holds, as text; nullopt when absent. `isText` tells a text from a number.
  std::optional<std::string> storedValue(const std::string& key, bool* isText = nullptr) const;
  [[noreturn]] void notAvailable(const std::string& what) const;

  Engine& engine;
  std::ostream& out;  // what print commands print
  float dt = 1.0f / 60.0f;
  std::size_t logCursor = 0;      // log lines already looked at by expect log
  std::size_t requestCursor = 0;  // publisher requests already matched by expect request
  std::size_t openedCursor = 0;   // links already matched by expect opened
  std::function<std::string(const std::string&)> screenshot;
  std::function<std::size_t()> transfersInFlight;    // downloads still running; unset without downloads
  std::function<std::string()> loseContext;          // "" or why the GL context could not be made again
  std::map<std::string, std::pair<int, Vec2>> held;  // pressed UI elements: finger, where
};

}  // namespace bay
