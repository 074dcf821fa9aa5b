// Frames, frame time and scenes.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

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
  // Refuses a fraction such as 2.5, which the cast to long below would otherwise cut to 2.
  if (v != std::floor(v)) throw a.bad("frames expects a whole number");
  // The limit works out at 5,184,000 frames. Testing the double first also keeps the cast to long
  // within range.
  if (v > kMaxFrames) throw a.bad("more frames than a scenario may run");
  return [&ctx, v] { ctx.runFrames(long(v)); };
}

ScriptStep compileSeconds(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(1, 1);
  double v = a.number(1);
  if (v < 0) throw a.bad("can't run a negative count");
  // One day is 86,400 seconds. This bounds the time alone; the frame count depends on the frame
  // time and is tested again when the step runs.
  if (v > 60.0 * 60 * 24) throw a.bad("more seconds than a scenario may run");
  // With a frame time of 0.25, 0.6 seconds is 2.4 frames and rounds up to 3. Taking off 1e-6 first
  // keeps rounding noise from adding a frame: 60.0000001 gives 60, not 61. A frame time of 0 gives
  // no frames and avoids the division.
  return [&ctx, v] {
    // The frame time may change between lines: count the frames when the line runs.
    double n = ctx.dt > 0 ? std::ceil(v / ctx.dt - 1e-6) : 0.0;
    // A small frame time can pass the day limit and still ask for too much: 86,400 seconds at
    // 0.001 is about 86 million frames.
    if (n > kMaxFrames)
      throw ScriptFailure("seconds " + detail::formatNumber(v) +
                          " at this frame time is more frames than a scenario may run");
    ctx.runFrames(long(n));
  };
}

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// A real-time span of a line: finite, not negative, at most a day.
double realSeconds(const ScriptArgs& a, std::size_t i) {
  double v = a.number(i);
  if (v < 0) throw a.bad("can't wait a negative time");
  if (v > 60.0 * 60 * 24) throw a.bad("more seconds than a scenario may run");
  return v;
}

std::string plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

ScriptStep compileWaitDownloads(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(2, 2);
  double limit = realSeconds(a, 2);
  return [&ctx, limit] {
    if (!ctx.transfersInFlight) ctx.notAvailable("wait downloads (downloads)");
    const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(Seconds(limit));
    // Frames of no time move the transfers on and let the routines waiting for them see their
    // answers, so the game has not moved on by however long the network took. A routine that
    // starts another download as one ends is waited for too.
    while (std::size_t n = ctx.transfersInFlight()) {
      if (Clock::now() >= until)
        throw ScriptFailure(plural(n, "download", "downloads") + " still running after " + detail::formatNumber(limit) +
                            " s of real time");
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (!ctx.runFrame(0.0f))
        throw ScriptFailure("the game has ended (the quit dialog was confirmed): no more frames run");
    }
  };
}

ScriptStep compileRealtime(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(1, 1);
  double span = realSeconds(a, 1);
  return [&ctx, span] {
    // Paced at the frame time (1/60 s with `dt 0`); each frame's time is the real time since
    // the last one, so the game's clock keeps to the wall clock however long a frame takes.
    const Seconds pace(ctx.dt > 0 ? double(ctx.dt) : 1.0 / 60.0);
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(Seconds(span));
    Clock::time_point last = start;
    while (last < end) {
      std::this_thread::sleep_until(std::min(end, last + std::chrono::duration_cast<Clock::duration>(pace)));
      const Clock::time_point now = Clock::now();
      if (!ctx.runFrame(float(Seconds(now - last).count())))
        throw ScriptFailure("the game has ended (the quit dialog was confirmed): no more frames run");
      last = now;
    }
  };
}

ScriptStep compileLoad(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(1, 1);
  std::string name = a[1];
  // Only the form of the name is checked while compiling; whether the scene loads shows later.
  if (!SceneLoader::validName(name)) throw a.bad("bad scene name");
  return [&ctx, name] { ctx.engine.scene().load(name); };
}

ScriptStep compileInstantiate(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(1, 2);
  std::string name = a[1], parent = a.count() == 2 ? a[2] : "";
  return [&ctx, name, parent] {
    // No PARENT means nullptr. A given one must be active when the step runs, and may have been
    // made by an earlier line.
    Object* under = parent.empty() ? nullptr : &ctx.activeObject(parent);
    // The rotation is the identity, so nothing is turned.
    if (!ctx.engine.scene().instantiate(Template{name}, Vec3(0.0f), Quat(1, 0, 0, 0), under))
      throw ScriptFailure("template \"" + name + "\" could not be built (see the log)");
  };
}

ScriptStep compileExpectScene(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(2, 2);
  // The word `scene` is a[1], so the name is the second argument.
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
    {"realtime", "realtime S",
     "run frames at real time for S seconds: paced at the frame time (1/60 s with `dt 0`), each frame lasting the "
     "real time since the one before, so timers and downloads meet as in a window",
     ScriptFamily::Time, compileRealtime},
    {"wait downloads", "wait downloads LIMIT",
     "run frames of no time until no download is running (one that a finished download starts is waited for too); "
     "fails when LIMIT seconds of real time pass first. The game's clock stands still meanwhile",
     ScriptFamily::Time, compileWaitDownloads},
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
