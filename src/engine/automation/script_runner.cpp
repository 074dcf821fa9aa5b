/*
 * Runs a scenario in two passes: every line is compiled into a step first, and the steps run in
 * order only if all lines compiled. A mistake in the last line therefore stops the first one from
 * running too.
 */
#include "engine/automation/script_runner.h"

#include <ostream>
#include <utility>
#include <vector>

#include "engine/automation/script_command.h"
#include "engine/host/engine.h"

namespace bay {

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err) : ctx_(engine, out), err_(err) {}

ScriptRunner::Result ScriptRunner::run(const std::string& source, const std::string& fileName) {
  // Each step points into `lines`, which must not be resized once the steps are being built.
  std::vector<std::pair<const ScriptLine*, ScriptStep>> steps;
  std::vector<ScriptLine> lines;
  try {
    lines = tokenizeScript(source, fileName);
    for (auto& l : lines) steps.emplace_back(&l, compileScriptLine(ctx_, l, fileName));
  } catch (const ScriptSyntaxError& e) {
    err_ << e.what() << "\n";
    ctx_.engine.log().error(e.what());
    return BadScript;
  }
  ctx_.logCursor = 0;  // "since the last expect log" starts with the program
  for (auto& [line, step] : steps) {
    try {
      step();
    } catch (const ScriptFailure& f) {
      std::string msg = fileName + ":" + std::to_string(line->number) + ": " + line->text + ": " + f.what();
      err_ << msg << "\n";
      ctx_.engine.log().error(msg);
      // The first failure ends the run; later steps are not tried.
      return Failed;
    }
  }
  return Passed;
}

}  // namespace bay
