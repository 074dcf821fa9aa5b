// The content tools of tools/content_gen as shell commands for runShell: a tool's module run with
// the tools folder on Python's path, and a Python script that imports them the same way.
#pragma once

#include <string>

#include "support/source_tree.h"

namespace bay::test {

inline std::string shellQuoted(const std::string& s) { return "'" + s + "'"; }

inline std::string withContentTools(const std::string& command) {
  return "PYTHONPATH=" + shellQuoted((sourceRoot() / "tools").string()) + " " + command;
}

// `module` under content_gen, for example "city.make_maps".
inline std::string contentTool(const std::string& module, const std::string& args = "") {
  return withContentTools("python3 -m content_gen." + module + (args.empty() ? "" : " " + args));
}

inline std::string makeContent(const std::string& args = "") {
  return "python3 " + shellQuoted((sourceRoot() / "tools/make_content.py").string()) + (args.empty() ? "" : " " + args);
}

}  // namespace bay::test
