// Frames, frame time and scenes.
#include <cmath>

#include "engine/automation/script_command.h"
#include "engine/host/engine.h"

namespace bay {

namespace {

// A day of frames at 60 fps is far more than any scenario needs; beyond, it is a typo.
constexpr double kMaxFrames = 60.0 * 60 * 60 * 24;
constexpr double kMinFrameTime = 1e-6;

ScriptStep compileDt(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(1, 1);
  double s = a.number(1);
  if (s < 0) throw a.bad("frame time can't be negative");
  // Below a microsecond it would read as 0 in the frame's float, or run a day's worth of frames.
  if (s > 0 && s < kMinFrameTime) throw a.bad("a frame time under 1e-6 s is no frame time (0 stops the clock)");
  return [&ctx, s] { ctx.dt = float(s); };
}

ScriptStep compileFrames(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(1, 1);
  double v = a.number(1);
  if (v < 0) throw a.bad("can't run a negative count");
  if (v != std::floor(v)) throw a.bad("frames expects a whole number");
  if (v > kMaxFrames) throw a.bad("more frames than a scenario may run");
  return [&ctx, v] { ctx.runFrames(long(v)); };
}

ScriptStep compileSeconds(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(1, 1);
  double v = a.number(1);
  if (v < 0) throw a.bad("can't run a negative count");
  if (v > 60.0 * 60 * 24) throw a.bad("more seconds than a scenario may run");
  return [&ctx, v] {
    // The frame time may change between lines: count the frames when the line runs.
    double n = ctx.dt > 0 ? std::ceil(v / ctx.dt - 1e-6) : 0.0;
    if (n > kMaxFrames)
      throw ScriptFailure("seconds " + detail::formatNumber(v) +
                          " at this frame time is more frames than a scenario may run");
    ctx.runFrames(long(n));
  };
}

ScriptStep compileLoad(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(1, 1);
  std::string name = a[1];
  if (!SceneLoader::validName(name)) throw a.bad("bad scene name");
  return [&ctx, name] { ctx.engine.scene().load(name); };
}

ScriptStep compileInstantiate(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(1, 2);
  std::string name = a[1], parent = a.count() == 2 ? a[2] : "";
  return [&ctx, name, parent] {
    Object* under = parent.empty() ? nullptr : &ctx.activeObject(parent);
    if (!ctx.engine.scene().instantiate(Template{name}, Vec3(0.0f), Quat(1, 0, 0, 0), under))
      throw ScriptFailure("template \"" + name + "\" could not be built (see the log)");
  };
}

ScriptStep compileExpectScene(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(2, 2);
  std::string name = a[2];
  return [&ctx, name] {
    const std::string& now = ctx.engine.scene().name();
    if (now != name) throw ScriptFailure("scene is \"" + now + "\"");
  };
}

constexpr ScriptCommand kCommands[] = {
    {"dt", "dt SECONDS",
     "the frame time of the following frames (real time per frame; game time is that times the game's time scale). "
     "Default 1/60. 0 is allowed; negative, and above 0 but under 1e-6, are not",
     ScriptFamily::Time, compileDt},
    {"frames", "frames N", "run N frames (N whole, 0 or more)", ScriptFamily::Time, compileFrames},
    {"seconds", "seconds S",
     "run frames for S seconds of frame time: S/dt frames, rounded up (`dt 0.25` then `seconds 0.6` runs 3 frames). "
     "With `dt 0` it runs none",
     ScriptFamily::Time, compileSeconds},
    {"load", "load SCENE",
     "ask for a scene load, as the game would. It happens at the end of the next frame: `expect scene` right after "
     "`load` still sees the old scene. A scene that can't be loaded is logged and the current scene stays",
     ScriptFamily::Scenes, compileLoad},
    {"expect scene", "expect scene NAME", "the loaded scene is NAME", ScriptFamily::Scenes, compileExpectScene},
    {"instantiate", "instantiate TEMPLATE [PARENT]",
     "build the template's objects now, as game code would, at the origin or under the active object PARENT (a "
     "picture or a panel made after the scene loaded)",
     ScriptFamily::Scenes, compileInstantiate},
};

}  // namespace

std::span<const ScriptCommand> timeCommands() { return kCommands; }

}  // namespace bay
