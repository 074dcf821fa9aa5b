// Output: what print commands write to standard output, and screenshots.
#include <ostream>

#include "engine/automation/script_command.h"
#include "engine/host/engine.h"
#include "platform/rigidbody.h"

namespace bay {

namespace {

// Keeps the name as written for the output and resolves it once, at compile time. The value is
// read anew each time the step runs, from the static or from the component that is then the first
// active one.
ScriptStep compilePrintStatic(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(2, 2);
  std::string name = a[2];
  ScriptFieldRef ref = a.field(ctx, name, false);
  return [&ctx, ref, name] {
    Component* c = ref.isStatic ? nullptr : ctx.componentOf(ref, "");
    ctx.out << name << " = " << ref.field->getText(c) << "\n";
  };
}

ScriptStep compilePrintStore(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(2, 2);
  std::string key = a[2];
  return [&ctx, key] {
    // Decides the quotes in the output: a text 5 prints as "5" and a number 5 without quotes, so
    // the two can be told apart. An absent key is reported and is no failure.
    bool isText = false;
    std::optional<std::string> value = ctx.storedValue(key, &isText);
    if (!value)
      ctx.out << key << " absent\n";
    else if (isText)
      ctx.out << key << " = \"" << *value << "\"\n";
    else
      ctx.out << key << " = " << *value << "\n";
  };
}

ScriptStep compilePrintPosition(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(2, 2);
  std::string obj = a[2];
  return [&ctx, obj] {
    ctx.out << obj << " at " << FieldCodec<Vec3>::toText(ctx.activeObject(obj).transform().position()) << "\n";
  };
}

ScriptStep compileScreenshot(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(1, 1);
  std::string file = a[1];
  return [&ctx, file] {
    // The function is empty until something sets it, and calling an empty std::function would
    // throw std::bad_function_call. This test turns that into a script failure with a readable
    // message.
    if (!ctx.screenshot) ctx.notAvailable("screenshot (rendering)");
    // The function returns the reason it failed; an empty string means success.
    if (std::string why = ctx.screenshot(file); !why.empty()) throw ScriptFailure(why);
  };
}

ScriptStep compilePrintText(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(2, 2);
  std::string obj = a[2];
  return [&ctx, obj] { ctx.out << obj << " text \"" << ctx.widgetText(obj) << "\"\n"; };
}

// The speed is the length of the velocity, so it has no direction and is never negative: a
// velocity of 3 0 4 prints as 5 m/s. An object without a Rigidbody is a failure, not a speed of
// zero.
ScriptStep compilePrintSpeed(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(2, 2);
  std::string obj = a[2];
  return [&ctx, obj] {
    Rigidbody* body = ctx.activeObject(obj).getComponent<Rigidbody>();
    if (!body) throw ScriptFailure("object \"" + obj + "\" has no Rigidbody");
    ctx.out << obj << " speed " << detail::formatNumber(glm::length(body->velocity())) << " m/s\n";
  };
}

// Lists the requests from the very first and leaves requestCursor alone, so printing them between
// two `expect request` lines doesn't change what the second one matches.
ScriptStep compilePrintRequests(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(1, 1);
  return [&ctx] {
    for (auto& r : ctx.engine.publisher().requests())
      ctx.out << "request " << r.method << " \"" << r.argument << "\"\n";
  };
}

// `screenshot` is the one single-word command here, so its file is a[1], while the print commands
// find their argument in a[2], after the sub-command.
constexpr ScriptCommand kCommands[] = {
    {"print static", "print static CLASS.FIELD", "`GameManager.timeLimit = 30`", ScriptFamily::Output,
     compilePrintStatic},
    {"print store", "print store KEY", "`coins = 5`, `volume = 0.35`, `plate = \"B 12\"`, or `coins absent`",
     ScriptFamily::Output, compilePrintStore},
    {"print position", "print position OBJECT", "`Cone at 1 2.5 -3`", ScriptFamily::Output, compilePrintPosition},
    {"screenshot", "screenshot FILE", "writes a PNG of the current frame (offscreen in headless runs, at `--size`)",
     ScriptFamily::Output, compileScreenshot},
    {"print text", "print text OBJECT", "`Canvas/Title text \"Park 停车\"`", ScriptFamily::Output, compilePrintText},
    {"print speed", "print speed OBJECT", "`Car_0 speed 12.5 m/s` (its rigid body's speed)", ScriptFamily::Output,
     compilePrintSpeed},
    {"print requests", "print requests", "every publisher request so far, one per line: `request ADShowNative \"102\"`",
     ScriptFamily::Output, compilePrintRequests},
};

}  // namespace

std::span<const ScriptCommand> printCommands() { return kCommands; }

}  // namespace bay
