// The scenario language's reference, rendered from the command table: as text for
// `bayline --help-script`, and as the tables of docs/automation.md.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/script_command.h"

namespace bay {

struct ScriptFamilyInfo {
  ScriptFamily family;
  std::string_view id;      // in the doc's markers: "time"
  std::string_view title;   // "Time"
  std::string_view column;  // the table's second heading: "meaning"
};
std::span<const ScriptFamilyInfo> scriptFamilies();

// The usage's alternatives, one a line: "key down KEY", "key up KEY".
std::vector<std::string> usageForms(std::string_view usage);

std::string scriptReferenceText();
// One family's table in Markdown, without its markers.
std::string scriptCommandTable(ScriptFamily family);
// The comments around a family's table in the doc.
std::string tableBeginMarker(std::string_view id);
std::string tableEndMarker(std::string_view id);
// Every family's table between its markers, in order: what the doc's tables are replaced with.
std::string scriptReferenceMarkdown();

}  // namespace bay
