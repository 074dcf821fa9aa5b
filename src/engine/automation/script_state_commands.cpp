// The game's state: fields and statics, presets, operations, placing objects, random draws.
#include <cmath>

#include "engine/automation/script_command.h"
#include "engine/core/scene_ref_resolver.h"
#include "engine/host/engine.h"
#include "platform/rigidbody.h"

namespace bay {

namespace {

ScriptStep compileSet(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(2, 3);
  // With two words they are CLASS.FIELD and VALUE; with three, OBJECT comes first and shifts both
  // by one. The value is the last word either way, hence a[n].
  const std::size_t n = a.count();
  std::string object = n == 3 ? a[1] : "";
  ScriptFieldRef ref = a.field(ctx, a[n == 3 ? 2 : 1], n == 3);
  std::string value = a[n];
  return [&ctx, ref, object, value] {
    // Built when the step runs, so references in the value are looked up in the scene that is
    // current then, not the one present while compiling.
    SceneRefResolver refs(ctx.engine.scene(), ctx.engine.registry());
    // A static belongs to no component, so none is looked up and the setter gets nullptr.
    Component* c = ref.isStatic ? nullptr : ctx.componentOf(ref, object);
    try {
      ref.field->setText(c, value, refs);
    } catch (const FieldError& e) {
      // The runner catches only ScriptFailure while steps run. A FieldError left as it is would
      // leave run() without the file and line being reported.
      throw ScriptFailure(ref.className + "." + ref.field->name + ": " + e.what());
    }
  };
}

ScriptStep compilePreset(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(2, 2);
  ScriptFieldRef ref = a.field(ctx, a[1], true);
  std::string value = a[2];
  // The preset is added when its line is reached, so the lines above it run without it.
  return [&ctx, ref, value] {
    try {
      ctx.engine.registry().addPreset(ref.className, ref.field->name, value);
    } catch (const FieldError& e) {
      throw ScriptFailure(e.what());
    }
  };
}

ScriptStep compileCall(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(1, 3);
  const std::size_t n = a.count();
  Registry& registry = ctx.engine.registry();
  // The object is optional: the first word is COMPONENT.OP when it names a registered one.
  auto isOp = [&](const std::string& s) {
    auto dot = s.find('.');
    if (dot == std::string::npos) return false;
    const ComponentType* t = registry.find(s.substr(0, dot));
    return t && t->operation(s.substr(dot + 1));
  };
  std::string object, op, arg;
  bool hasArg = false;
  // The operation reading wins: if the first word names a registered operation it is taken as one,
  // even if an object has the same name. A second word is then the argument, not an operation.
  if (isOp(a[1])) {
    op = a[1];
    // COMPONENT.OP in first place leaves room for one argument only, so a third word has no
    // meaning.
    if (n == 3) throw a.badUsage();
    if (n == 2) {
      arg = a[2];
      hasArg = true;
    }
  } else {
    // A single word that is no operation can't be an object either, as nothing follows it to call.
    if (n < 2) throw a.bad("no registered operation \"" + a[1] + "\"");
    object = a[1];
    op = a[2];
    if (!isOp(op)) throw a.bad("no registered operation \"" + op + "\"");
    if (n == 3) {
      arg = a[3];
      hasArg = true;
    }
  }
  auto dot = op.find('.');
  const ComponentType* type = registry.find(op.substr(0, dot));
  // Neither pointer can be null here, because isOp has accepted `op` on both branches. The step
  // keeps `info`, so the registry's operation entries must stay in place until the scenario has
  // run.
  const OperationInfo* info = type->operation(op.substr(dot + 1));
  // An empty argExpected marks an operation without an argument. Both mismatches are caught while
  // compiling, before any step has changed the game.
  if (hasArg && info->argExpected.empty()) throw a.bad(op + " takes no argument");
  if (!hasArg && !info->argExpected.empty()) throw a.bad(op + " expects an argument: " + info->argExpected);
  // No field is involved; the reference only carries the class name that componentOf needs.
  ScriptFieldRef ref{nullptr, type->name, false};
  return [&ctx, ref, object, info, arg, hasArg] {
    Component* c = ctx.componentOf(ref, object);
    SceneRefResolver refs(ctx.engine.scene(), ctx.engine.registry());
    try {
      // An absent argument is passed as nullopt, which keeps it distinct from an empty one written
      // in the scenario.
      info->call(c, hasArg ? std::optional<std::string_view>(arg) : std::nullopt, refs);
    } catch (const FieldError& e) {
      throw ScriptFailure(e.what());
    }
  };
}

ScriptStep compileMove(ScriptContext& ctx, const ScriptArgs& a) {
  // Must come before need(4, 5), which would refuse this three-word form.
  if (a.count() == 3 && a[2] == "to") {
    std::string obj = a[1], other = a[3];
    return [&ctx, obj, other] {
      Object& moved = ctx.activeObject(obj);
      Object& target = ctx.activeObject(other);
      Vec3 p = moved.transform().position(), q = target.transform().position();
      // Only x and z come from the target. Moving an object at (1, 2, 3) to one at (7, 8, 9) puts
      // it at (7, 2, 9).
      moved.transform().setPosition(Vec3(q.x, p.y, q.z));
    };
  }
  a.need(4, 5);
  Vec3 p(float(a.number(2)), float(a.number(3)), float(a.number(4)));
  // A separate flag is needed because 0 is a valid heading: `move A 1 2 3` keeps the rotation,
  // while `move A 1 2 3 0` turns the object.
  bool heading = a.count() == 5;
  float h = heading ? float(a.number(5)) : 0.0f;
  std::string obj = a[1];
  return [&ctx, obj, p, heading, h] {
    // Looked up when the step runs, so the object may be one that an earlier line created.
    Object& moved = ctx.activeObject(obj);
    if (heading)
      moved.transform().place(p, h);
    else
      moved.transform().setPosition(p);
  };
}

ScriptStep compileVelocity(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(4, 4);
  Vec3 v(float(a.number(2)), float(a.number(3)), float(a.number(4)));
  std::string obj = a[1];
  return [&ctx, obj, v] {
    Rigidbody* body = ctx.activeObject(obj).getComponent<Rigidbody>();
    // The missing body shows only at run time, as the object is not known before.
    if (!body) throw ScriptFailure("object \"" + obj + "\" has no Rigidbody");
    body->setVelocity(v);
  };
}

ScriptStep compileRandom(ScriptContext& ctx, const ScriptArgs& a) {
  if (a.count() < 1) throw a.badUsage();
  std::vector<int> values;
  // Words count from 1, after the command's name. All are parsed before the step exists, so a bad
  // number queues none of them.
  for (std::size_t i = 1; i <= a.count(); ++i) values.push_back(a.wholeNumber(i, "random takes whole numbers"));
  return [&ctx, values] { ctx.engine.random().queue(values); };
}

constexpr ScriptCommand kCommands[] = {
    {"set", "set [OBJECT] CLASS.FIELD VALUE",
     "set a static, or a field of the first active component of that type; with OBJECT, a field of OBJECT's component",
     ScriptFamily::State, compileSet},
    {"preset", "preset CLASS.FIELD VALUE",
     "every component of CLASS created from now on gets VALUE before its created handler runs: in scene loads, "
     "templates and components the game adds. It wins over the value in the scene or template file. A later preset of "
     "the same field wins",
     ScriptFamily::State, compilePreset},
    {"call", "call [OBJECT] COMPONENT.OP [ARG]",
     "invoke a public operation of the first active component of that type, or of OBJECT's component. ARG is given "
     "exactly when the operation takes one",
     ScriptFamily::State, compileCall},
    {"move", "move OBJECT X Y Z [HEADING] | move OBJECT to OTHER",
     "place it at that world position; its rotation stays. With HEADING, turn it to HEADING degrees about the "
     "vertical (0 faces +Z, 90 faces +X); pitch and roll go to 0. `to OTHER`: at OTHER's horizontal position, "
     "keeping its own height and heading",
     ScriptFamily::State, compileMove},
    {"velocity", "velocity OBJECT X Y Z", "set its rigid body's velocity", ScriptFamily::State, compileVelocity},
    {"random", "random N ...",
     "the next integer draws of the game return these whole numbers, in order, as they are (even outside the range "
     "asked for); then the seeded draws go on. Several `random` lines add to the queue",
     ScriptFamily::State, compileRandom},
};

}  // namespace

std::span<const ScriptCommand> stateCommands() { return kCommands; }

}  // namespace bay
