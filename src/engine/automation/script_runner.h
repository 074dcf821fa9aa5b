// Runs a scenario against the engine, frame by frame, as a player and a tester would.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "engine/automation/script.h"
#include "engine/automation/script_context.h"

namespace bay {

class Engine;

class ScriptRunner {
public:
  enum Result { Passed = 0, Failed = 1, BadScript = 2 };

  // `out` receives what print commands print; failures go to the log and to `err`.
  ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err);

  // Parses the whole scenario first (BadScript, naming the line, if a line does not parse),
  // then runs it. The scene to start from must already be loaded.
  Result run(const std::string& source, const std::string& fileName);

  float frameTime() const { return ctx_.dt; }
  // What `screenshot FILE` calls: writes a PNG of the current frame, returns "" or what went
  // wrong. Without one the command fails as not available.
  void setScreenshot(std::function<std::string(const std::string& file)> take) { ctx_.screenshot = std::move(take); }
  // What `wait downloads` asks: how many downloads are still running. Without it the command
  // fails as not available.
  void setTransfersInFlight(std::function<std::size_t()> count) { ctx_.transfersInFlight = std::move(count); }
  void setLoseContext(std::function<std::string()> lose) { ctx_.loseContext = std::move(lose); }

private:
  ScriptContext ctx_;
  std::ostream& err_;
};

}  // namespace bay
