// Keys, touches, tilt and UI elements: the input a player gives.
#include <cmath>

#include "engine/automation/script_command.h"
#include "engine/core/access.h"
#include "engine/host/engine.h"

namespace bay {

namespace {

ScriptStep compileKey(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(2, 2);
  if (a[1] != "down" && a[1] != "up") throw a.bad("expected key down KEY or key up KEY");
  Key k = keyFromName(a[2]);
  if (k == Key::Unknown) throw a.bad("unknown key \"" + a[2] + "\"");
  bool held = a[1] == "down";
  // Only feeds the key state and runs no frame: the game sees the change when a later line runs
  // one.
  return [&ctx, k, held] { InputFeed(ctx.engine.input()).setKey(k, held); };
}

ScriptStep compileTouch(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(4, 4);
  double f = a.number(1), x = a.number(3), y = a.number(4);
  // Tested before the conversion to int below, which is undefined for a value out of range. 1.5 is
  // refused for its fraction and 3000000000 for its size, while a negative whole number is
  // accepted.
  if (f != std::floor(f) || std::fabs(f) > 2147483647.0) throw a.bad("FINGER is a whole number");
  static const std::pair<const char*, TouchPhase> phases[] = {{"began", TouchPhase::Began},
                                                              {"moved", TouchPhase::Moved},
                                                              {"stationary", TouchPhase::Stationary},
                                                              {"ended", TouchPhase::Ended},
                                                              {"canceled", TouchPhase::Canceled}};
  // Stays null if no name matches, which is how an unknown phase is told apart. Names must match
  // exactly, so "Began" is refused.
  const TouchPhase* phase = nullptr;
  for (auto& p : phases)
    if (a[2] == p.first) phase = &p.second;
  if (!phase) throw a.bad("PHASE is began, moved, stationary, ended or canceled");
  Touch t{int(f), *phase, Vec2(float(x), float(y))};
  return [&ctx, t] { InputFeed(ctx.engine.input()).setTouch(t); };
}

ScriptStep compileTilt(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(3, 3);
  Vec3 g(float(a.number(1)), float(a.number(2)), float(a.number(3)));
  return [&ctx, g] { InputFeed(ctx.engine.input()).setAcceleration(g); };
}

// Serves three commands, so the command word is kept for the step to choose by.
ScriptStep compileWidget(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(1, 1);
  std::string cmd = a[0], obj = a[1];
  return [&ctx, cmd, obj] {
    // The two conditions are written by exclusion so that `tap` passes both: it presses, runs a
    // frame, releases and runs another. `press` stops after the first half and `release` does only
    // the second. If the press throws, no release is attempted.
    if (cmd != "release") ctx.pressWidget(obj);
    if (cmd != "press") ctx.releaseWidget(obj);
  };
}

// The entry for `tap|press|release` is matched by each of its alternatives, and compileWidget
// tells them apart by a[0]. A word added to that name would need its own case there, or it would
// act as a tap.
constexpr ScriptCommand kCommands[] = {
    {"key", "key down KEY | key up KEY",
     "hold or let go of a key. The next frame sees it as gone down (or up) once; a held key stays held",
     ScriptFamily::Input, compileKey},
    {"touch", "touch FINGER PHASE X Y",
     "this frame's touch of FINGER (a whole number) at X, Y in pixels, origin bottom left. PHASE is `began`, `moved`, "
     "`stationary`, `ended` or `canceled`. After a frame a touch that is still down reads `stationary`; an ended or "
     "canceled one is gone",
     ScriptFamily::Input, compileTouch},
    {"tilt", "tilt X Y Z", "the device acceleration in g; it holds until changed. At rest it is `0 -1 0`",
     ScriptFamily::Input, compileTilt},
    {"tap|press|release", "tap|press|release OBJECT",
     "touch the active UI element OBJECT at its centre (see UI widgets): `press` is pointer down and `release` pointer "
     "up on it, one frame each, for pedals and arrows; `tap` is both, two frames",
     ScriptFamily::Input, compileWidget},
};

}  // namespace

std::span<const ScriptCommand> inputCommands() { return kCommands; }

}  // namespace bay
