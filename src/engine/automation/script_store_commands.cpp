// The settings store and the publisher stand-in: what the game keeps and what it asks of the
// publisher's SDK.
#include <cmath>

#include "engine/automation/script_command.h"
#include "engine/automation/script_values.h"
#include "engine/data/nlohmann_json.h"
#include "engine/host/engine.h"

namespace bay {

namespace {

ScriptStep compileStore(ScriptContext& ctx, const ScriptArgs& a) {
  // The count leaves out the word at index 0: "store delete KEY" counts 2, with the key at a[2].
  if (a.count() < 2) throw a.badUsage();
  std::string op = a[1], key = a[2];
  // The operation is checked before the exact count, so a misspelt one is named whatever follows
  // it.
  if (op != "delete" && op != "set-int" && op != "set-float" && op != "set-string")
    throw a.bad("unknown store command \"" + op + "\"");
  if (op == "delete") {
    if (a.count() != 2) throw a.bad("expected store delete KEY");
    // The step runs after this function has returned, so it holds its own copy of the words. The
    // context is held by reference and has to outlive the step.
    return [&ctx, key] { ctx.store().deleteKey(key); };
  }
  if (a.count() != 3) throw a.bad("expected store " + op + " KEY VALUE");
  if (op == "set-int") {
    // Converted here and not in the step, so a bad number is reported while the scenario is still
    // being compiled.
    int v = a.wholeNumber(3, "set-int takes a 32-bit whole number");
    return [&ctx, key, v] { ctx.store().setInt(key, v); };
  }
  if (op == "set-float") {
    float f = float(a.number(3));
    return [&ctx, key, f] { ctx.store().setFloat(key, f); };
  }
  // Taken as written, with no number check: "42" is stored as a text.
  std::string value = a[3];
  return [&ctx, key, value] { ctx.store().setString(key, value); };
}

ScriptStep compileExpectStore(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(3, 3);
  std::string key = a[2], value = a[3];
  return [&ctx, key, value] {
    std::optional<std::string> found = ctx.storedValue(key);
    // "absent" is a reserved word here: it passes only when the key is missing, so a stored text
    // "absent" does not match it. With a tolerance of 0, numbers must be equal in value: 0.35
    // matches 0.350 but not 0.351.
    bool ok = value == "absent" ? !found : found && sameScriptValue(*found, value, 0.0);
    if (!ok) throw ScriptFailure("found " + (found ? "\"" + *found + "\"" : std::string("absent")));
  };
}

// Serves all the ads commands and tells them apart by a[1]. Each branch checks its words now and
// returns a step that touches the publisher only when it runs.
ScriptStep compileAds(ScriptContext& ctx, const ScriptArgs& a) {
  if (a[1] == "request") {
    a.need(2, 3);
    // A request without ARG passes an empty argument on.
    std::string method = a[2], argument = a.count() == 3 ? a[3] : "";
    return [&ctx, method, argument] { ctx.engine.publisher().request(method, argument); };
  }
  a.need(2, 2);
  std::string value = a[2];
  if (a[1] == "channel") {
    // The service answers a JSON object: anything else is a typo in the scenario.
    static const NlohmannJson json;
    // Parsed only to check it: the step hands over the text as the scenario wrote it, not the
    // parsed document.
    const JsonDocument doc = json.parse(value);
    if (!doc.ok()) throw a.bad("the channel information is not JSON (" + doc.error + ")");
    if (!doc.value.isObject()) throw a.bad("the channel information is not a JSON object");
    return [&ctx, value] { ctx.engine.publisher().setChannelInfo(value); };
  }
  // The commands left at this point all take yes or no, so one check serves them.
  if (value != "yes" && value != "no") throw a.badUsage();
  if (a[1] == "quit") return [&ctx, value] { ctx.engine.publisher().setQuitAnswer(value == "yes"); };
  // The scene is looked up when the step runs, not when it is compiled. With "no" the null pointer
  // stands for showing no dialogs.
  if (a[1] == "panels")
    return [&ctx, value] { ctx.engine.publisher().showDialogsIn(value == "yes" ? &ctx.engine.scene() : nullptr); };
  // Reached for any other a[1], so a new ads row in the table needs its own branch above or it
  // would set the reward answer.
  return [&ctx, value] { ctx.engine.publisher().setRewardAnswer(value == "yes"); };
}

constexpr ScriptCommand kCommands[] = {
    {"store", "store set-int|set-float|set-string KEY VALUE | store delete KEY",
     "save a 32-bit whole number (`set-int`), a number (`set-float`) or a text, also when it reads as a number "
     "(`set-string`); `delete` removes the key (an absent key is fine)",
     ScriptFamily::Settings, compileStore},
    {"expect store", "expect store KEY VALUE | expect store KEY absent",
     "the key holds VALUE, or is not there. Ints read as digits, floats in their shortest form (`0.35`), texts as they "
     "are; the type is not compared (a text `42` matches `42`)",
     ScriptFamily::Settings, compileExpectStore},
    {"ads reward", "ads reward yes|no",
     "how rewarded videos end: watched to the end, or not (the answer comes in the next frame)",
     ScriptFamily::Publisher, compileAds},
    {"ads quit", "ads quit yes|no",
     "how the publisher's quit dialog is answered: quit (the game ends after the frame that answers it, in the frame "
     "after \"ADShowQuit\"), or stay (the default)",
     ScriptFamily::Publisher, compileAds},
    {"ads channel", "ads channel JSON",
     "the channel information answered to \"onChannelInfo\", as one quoted word: a JSON object (anything else does "
     "not parse)",
     ScriptFamily::Publisher, compileAds},
    {"ads panels", "ads panels yes|no",
     "yes: the stand-in shows its rewarded video, quit dialog and signed-out notice (after \"onLogout\") on screen, "
     "as in a window, to be worked with `tap` and `key`; no: it answers them from `ads reward` and `ads quit` and "
     "only logs a logout (the default)",
     ScriptFamily::Publisher, compileAds},
    {"ads request", "ads request METHOD [ARG]",
     "a request to the stand-in as the game makes one, e.g. `ads request TestADShowVideo unlock` (it is listed by "
     "`print requests` and matched by `expect request` like the game's own)",
     ScriptFamily::Publisher, compileAds},
};

}  // namespace

std::span<const ScriptCommand> storeCommands() { return kCommands; }

}  // namespace bay
