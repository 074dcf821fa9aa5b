// Expectations: what a scenario checks in the running game. A failed one stops the run (exit 1).
#include "engine/automation/script_command.h"
#include "engine/automation/script_values.h"
#include "engine/host/engine.h"
#include "engine/links/link_opener.h"
#include "platform/physics.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace bay {

namespace {

// The field is resolved while compiling, so a wrong name is refused before the step can run. The
// component and its value are looked up when the step runs, as objects may have come or gone by
// then.
ScriptStep compileExpectStatic(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(3, 4);
  ScriptFieldRef ref = a.field(ctx, a[2], false);
  std::string value = a[3];
  // The sub-command counts as an argument, so 4 arguments mean that a tolerance was given, and it
  // is word 4. Without one the tolerance is 0.
  double tol = a.count() == 4 ? a.number(4) : 0.0;
  return [&ctx, ref, value, tol] {
    // A static belongs to no object, so getText gets a null component for it.
    Component* c = ref.isStatic ? nullptr : ctx.componentOf(ref, "");
    std::string found = ref.field->getText(c);
    if (!sameScriptValue(found, value, tol)) throw ScriptFailure("found " + found);
  };
}

ScriptStep compileExpectNear(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(6, 6);
  std::string obj = a[2];
  // number() has already refused what a float cannot hold, so these casts give no infinity.
  Vec3 p(float(a.number(3)), float(a.number(4)), float(a.number(5)));
  double tol = a.number(6);
  return [&ctx, obj, p, tol] {
    Vec3 at = ctx.activeObject(obj).transform().position();
    double d = glm::distance(at, p);
    // A distance equal to the tolerance passes: for the point 0 0 0 and tolerance 5, an object at
    // 3 0 4 is exactly 5 away and the line holds.
    if (d > tol)
      throw ScriptFailure("it is at " + FieldCodec<Vec3>::toText(at) + ", " + detail::formatNumber(d) + " m away");
  };
}

ScriptStep compileExpectClearLine(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(3, 3);
  std::string from = a[2], to = a[3];
  return [&ctx, from, to] {
    Physics* physics = ctx.engine.scene().services().physics;
    // notAvailable does not return, so physics is not null from here on.
    if (!physics) ctx.notAvailable("physics");
    const Object& target = ctx.activeObject(to);
    const Vec3 start = ctx.activeObject(from).transform().position();
    // A car's origin sits on the road: aim at its centre of mass instead.
    const Rigidbody* body = target.getComponent<Rigidbody>();
    // The centre of mass is relative to the body, so it is turned by the object's rotation before
    // it is added. An unrotated target at 10 0 0 with its centre at 0 0.5 0 is aimed at in 10 0.5
    // 0.
    const Vec3 end =
        target.transform().position() + (body ? target.transform().rotation() * body->centerOfMass : Vec3(0.0f));
    // When both points coincide there is no direction to sweep in, so the cast is left out and the
    // line holds.
    const float length = glm::distance(start, end);
    QueryFilter filter;
    // Without this the target's own colliders would be reported as standing in the way.
    filter.ignore = &target;
    RaycastHit hit;
    // A thin sphere rather than a ray, so a start inside a wall counts as in the way.
    if (length > 0.0f && physics->sphereCast(start, 0.02f, end - start, length, &hit, filter))
      throw ScriptFailure("\"" + hit.object->name() + "\" is in the way, " + detail::formatNumber(hit.distance) +
                          " m along, at " + FieldCodec<Vec3>::toText(hit.point));
  };
}

ScriptStep compileExpectActive(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(3, 3);
  // Checked while compiling, so a misspelt answer is a syntax error with file and line, not a
  // failure in the running game.
  if (a[3] != "yes" && a[3] != "no") throw a.bad("expected yes or no");
  std::string obj = a[2];
  bool want = a[3] == "yes";
  return [&ctx, obj, want] {
    // An inactive object can't be found among active ones: look at every object.
    Scene& scene = ctx.engine.scene();
    // The order matters when names repeat: an active object is found before an inactive one of the
    // same name, so with one of two Doors active, "expect active Door no" fails.
    Object* o = scene.find(obj);
    if (!o) o = scene.findPath(obj);
    if (!o) {
      auto all = scene.findAll(obj);
      if (!all.empty()) o = all.front();
    }
    if (!o) throw ScriptFailure("no object \"" + obj + "\"");
    if (o->activeInHierarchy() != want) throw ScriptFailure(std::string("it is ") + (want ? "inactive" : "active"));
  };
}

ScriptStep compileExpectLog(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(2, 2);
  std::string text = a[2];
  return [&ctx, text] {
    Log& log = ctx.engine.log();
    auto lines = log.textsSince(ctx.logCursor);
    // Lines the log has dropped are not in `lines`: count from the first one it returned.
    const std::size_t first = log.writtenCount() - lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) {
        ctx.logCursor = first + i + 1;
        return;
      }
    throw ScriptFailure("no such line among the " + std::to_string(lines.size()) + " written since");
  };
}

ScriptStep compileExpectText(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(3, 3);
  std::string obj = a[2], text = a[3];
  return [&ctx, obj, text] {
    // widgetText throws by itself when the object is missing or shows no text, so only the
    // comparison is left here. It is exact, with case and blanks counting.
    std::string found = ctx.widgetText(obj);
    if (found != text) throw ScriptFailure("text is \"" + found + "\"");
  };
}

ScriptStep compileExpectSprite(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(3, 3);
  std::string obj = a[2], sprite = a[3];
  return [&ctx, obj, sprite] {
    auto* image = ctx.activeObject(obj).getComponent<Image>();
    if (!image) throw ScriptFailure("\"" + obj + "\" has no Image");
    if (image->sprite != sprite) throw ScriptFailure("sprite is \"" + image->sprite + "\"");
  };
}

ScriptStep compileExpectRequest(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(2, 3);
  // An omitted argument is no wildcard: a request that carries one then fails the comparison.
  std::string method = a[2], arg = a.count() == 3 ? a[3] : "";
  return [&ctx, method, arg] {
    const auto& all = ctx.engine.publisher().requests();
    if (ctx.requestCursor >= all.size()) throw ScriptFailure("no request since the last expect request");
    // The cursor moves on before the comparison, so requests are taken strictly in order and none
    // is skipped. With A and then B made, expecting B first fails on A.
    const auto& next = all[ctx.requestCursor++];
    if (next.method != method || next.argument != arg)
      throw ScriptFailure("the next request is " + next.method + " \"" + next.argument + "\"");
  };
}

ScriptStep compileExpectEnded(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(2, 2);
  if (a[2] != "yes" && a[2] != "no") throw a.badUsage();
  bool want = a[2] == "yes";
  return [&ctx, want] {
    // Runs no frame, so it still works after the end, when runFrames would throw.
    bool ended = ctx.engine.publisher().gameEnded();
    if (ended != want) throw ScriptFailure(ended ? "the game has ended" : "the game is still running");
  };
}

ScriptStep compileExpectOpened(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(2, 2);
  std::string url = a[2];
  return [&ctx, url] {
    // The cast gives null both when there is no link service and when it is of another class;
    // either way the step reports it as not available.
    auto* links = dynamic_cast<const LinkOpener*>(ctx.engine.scene().services().links);
    if (!links) ctx.notAvailable("the link opener");
    const auto& all = links->opened();
    if (ctx.openedCursor >= all.size()) throw ScriptFailure("no link opened since the last expect opened");
    // Taken in order like the publisher's requests, but with a cursor of its own, so the two kinds
    // of expectation can be mixed in a scenario without disturbing each other.
    const std::string& next = all[ctx.openedCursor++];
    if (next != url) throw ScriptFailure("the next link opened is \"" + next + "\"");
  };
}

// Words 0 and 1 of a line are the name given here, which is why the compile functions read their
// arguments from word 2 on.
constexpr ScriptCommand kCommands[] = {
    {"expect static", "expect static CLASS.FIELD VALUE [TOLERANCE]",
     "the static, or the field of the first active component of CLASS, reads VALUE", ScriptFamily::Expectations,
     compileExpectStatic},
    {"expect near", "expect near OBJECT X Y Z TOLERANCE",
     "OBJECT's world position is within TOLERANCE metres (straight-line distance)", ScriptFamily::Expectations,
     compileExpectNear},
    {"expect clear-line", "expect clear-line FROM TO",
     "a ray from FROM's position to TO's (its centre of mass when it has a rigid body) meets nothing but TO, nor "
     "starts inside anything (its colliders, its children's and its body's; "
     "triggers do not count): the camera sees the car, for instance",
     ScriptFamily::Expectations, compileExpectClearLine},
    {"expect active", "expect active OBJECT yes|no",
     "OBJECT is (or is not) active in the scene. Inactive objects are found here too: by active name, then by path, "
     "then the first object of that name anywhere",
     ScriptFamily::Expectations, compileExpectActive},
    {"expect log", "expect log \"TEXT\"",
     "a log line containing TEXT was written since the line the last `expect log` matched (at first: since the "
     "program started). The first such line is taken, so each line is matched once, and after `expect log \"B\"` an "
     "earlier `\"A\"` is no longer seen: write them in the order the game logs them",
     ScriptFamily::Expectations, compileExpectLog},
    {"expect text", "expect text OBJECT \"TEXT\"", "the Text (or text field) of OBJECT holds exactly TEXT",
     ScriptFamily::Expectations, compileExpectText},
    {"expect sprite", "expect sprite OBJECT NAME", "the Image of the active OBJECT shows the sprite NAME",
     ScriptFamily::Expectations, compileExpectSprite},
    {"expect request", "expect request METHOD [ARG]",
     "the next publisher request since the last `expect request` is this one (method and argument exactly; ARG "
     "omitted means \"\")",
     ScriptFamily::Expectations, compileExpectRequest},
    {"expect ended", "expect ended yes|no",
     "the game has ended (or not): the publisher's quit dialog was confirmed, so the program stops after that frame "
     "and no more frames run",
     ScriptFamily::Expectations, compileExpectEnded},
    {"expect opened", "expect opened URL",
     "the next link handed to the link opener since the last `expect opened` is URL, exactly. Headless runs only "
     "record links; refused ones (not http, https or market:) are logged and never recorded",
     ScriptFamily::Expectations, compileExpectOpened},
};

}  // namespace

// The span refers to a constexpr array at namespace scope, so it stays valid for the whole run.
std::span<const ScriptCommand> expectCommands() { return kCommands; }

}  // namespace bay
