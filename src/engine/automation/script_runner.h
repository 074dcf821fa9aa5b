// Runs a scenario against the engine, frame by frame, as a player and a tester would.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/automation/script.h"
#include "platform/math.h"

namespace bay {

class Engine;
class Component;
struct FieldInfo;

class ScriptRunner {
public:
  enum Result { Passed = 0, Failed = 1, BadScript = 2 };

  // `out` receives what print commands print; failures go to the log and to `err`.
  ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err);

  // Parses the whole scenario first (BadScript, naming the line, if a line does not parse),
  // then runs it. The scene to start from must already be loaded.
  Result run(const std::string& source, const std::string& fileName);

  float frameTime() const { return dt_; }
  // What `screenshot FILE` calls: writes a PNG of the current frame, returns "" or what went
  // wrong. Without one the command fails as not available.
  void setScreenshot(std::function<std::string(const std::string& file)> take) { screenshot_ = std::move(take); }

private:
  using Step = std::function<void()>;
  struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  // A field named Class.field: a static, or a registered field of a component.
  struct FieldRef {
    const FieldInfo* field = nullptr;
    std::string className;
    bool isStatic = false;
  };

  Step compile(const ScriptLine& line);
  FieldRef fieldRef(const std::string& classDotField, bool componentOnly) const;
  Component* componentOf(const FieldRef& ref, const std::string& objectName) const;
  void runFrames(long n);
  // tap, press and release: a scenario finger on a UI element's centre, one frame each.
  void pressWidget(const std::string& name);
  void releaseWidget(const std::string& name);
  std::string widgetText(const std::string& name) const;
  [[noreturn]] void notAvailable(const std::string& what) const;

  Engine& engine_;
  std::ostream& out_;
  std::ostream& err_;
  std::string file_;
  float dt_ = 1.0f / 60.0f;
  std::size_t logCursor_ = 0;
  std::size_t requestCursor_ = 0;  // publisher requests already matched by expect request
  std::string currentLine_;
  std::function<std::string(const std::string&)> screenshot_;
  std::map<std::string, std::pair<int, Vec2>> held_;  // pressed UI elements: finger, where
};

}  // namespace bay
