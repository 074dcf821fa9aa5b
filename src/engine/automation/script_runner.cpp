#include "engine/automation/script_runner.h"

#include <cmath>
#include <ostream>

#include "engine/host/engine.h"
#include "engine/core/scene_ref_resolver.h"
#include "platform/rigidbody.h"
#include "engine/ui/ui_layout.h"

namespace bay {

namespace {

bool toDouble(const std::string& s, double& out) { return detail::parseNumber(s, out); }

double number(const ScriptLine& line, std::size_t i, const std::string& file) {
  double d = 0;
  if (i >= line.words.size() || !toDouble(line.words[i], d) || !std::isfinite(d))
    throw ScriptSyntaxError(file + ":" + std::to_string(line.number) + ": expected a number as argument " +
                            std::to_string(i) + ": " + line.text);
  return d;
}

std::string normaliseBool(const std::string& s) {
  if (s == "yes" || s == "on") return "true";
  if (s == "no" || s == "off") return "false";
  return s;
}

// Does `found` (a field's text) read as `expected`? Numbers compare by value, lists of numbers
// item by item, within `tolerance`.
bool sameValue(const std::string& found, const std::string& expected, double tolerance) {
  if (normaliseBool(found) == normaliseBool(expected)) return true;
  auto a = detail::splitList(found, found.find(',') != std::string::npos ? ',' : ' ');
  auto b = detail::splitList(expected, expected.find(',') != std::string::npos ? ',' : ' ');
  if (a.size() != b.size() || a.empty()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    double x = 0, y = 0;
    if (!detail::parseNumber(a[i], x) || !detail::parseNumber(b[i], y)) return false;
    if (std::fabs(x - y) > tolerance) return false;
  }
  return true;
}

std::string vecText(Vec3 v) { return FieldCodec<Vec3>::toText(v); }

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {}

void ScriptRunner::notAvailable(const std::string& what) const {
  throw Failure(what + ": not available yet");
}

void ScriptRunner::runFrames(long n) {
  for (long i = 0; i < n; ++i) engine_.frame(dt_);
}

ScriptRunner::FieldRef ScriptRunner::fieldRef(const std::string& classDotField, bool componentOnly) const {
  auto dot = classDotField.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == classDotField.size())
    throw std::invalid_argument("expected CLASS.FIELD, found \"" + classDotField + "\"");
  std::string cls = classDotField.substr(0, dot), name = classDotField.substr(dot + 1);
  Registry& reg = engine_.registry();
  const StaticClass* sc = reg.statics(cls);
  const FieldInfo* staticField = sc ? sc->field(name) : nullptr;
  if (staticField && !componentOnly) return {staticField, cls, true};
  const ComponentType* t = reg.find(cls);
  if (const FieldInfo* f = t ? t->field(name) : nullptr) return {f, cls, false};
  if (staticField) throw std::invalid_argument(classDotField + " is a static: it takes no OBJECT and no preset");
  if (t) {
    throw std::invalid_argument("\"" + cls + "\" has no " + (componentOnly ? "" : "static or ") + "field \"" + name +
                                "\" (fields: " + t->fieldNames() + ")");
  }
  if (sc) throw std::invalid_argument("class \"" + cls + "\" has no static \"" + name + "\"");
  throw std::invalid_argument("no class \"" + cls + "\" with statics or fields");
}

Component* ScriptRunner::componentOf(const FieldRef& ref, const std::string& objectName) const {
  if (!objectName.empty()) {
    Object* o = engine_.scene().find(objectName);
    if (!o) throw Failure("no active object \"" + objectName + "\"");
    for (auto& c : o->components())
      if (c->typeName() == ref.className) return c.get();
    throw Failure("object \"" + objectName + "\" has no " + ref.className + " component");
  }
  for (Component* c : engine_.scene().components())
    if (c && c->typeName() == ref.className && c->object().activeInHierarchy()) return c;
  throw Failure("no active " + ref.className + " component in scene \"" + engine_.scene().name() + "\"");
}

// A finger of the scenario's own, from 100 up, down at the UI element's centre for a frame.
void ScriptRunner::pressWidget(const std::string& name) {
  Object* o = engine_.scene().find(name);
  if (!o) throw Failure("no active object \"" + name + "\"");
  if (held_.count(name)) throw Failure("\"" + name + "\" is pressed already");
  UiLayout layout;
  layoutUi(engine_.scene(), engine_.input().screenSize(), layout);
  int node = layout.find(o);
  if (node < 0) throw Failure("\"" + name + "\" is not on a canvas");
  int finger = 100;
  for (auto& [other, press] : held_) finger = std::max(finger, press.first + 1);
  Vec2 at = layout.nodes[node].screen.center();
  held_[name] = {finger, at};
  engine_.input().setTouch({finger, TouchPhase::Began, at});
  runFrames(1);
}

void ScriptRunner::releaseWidget(const std::string& name) {
  auto it = held_.find(name);
  if (it == held_.end()) throw Failure("\"" + name + "\" is not pressed");
  auto [finger, at] = it->second;
  held_.erase(it);
  engine_.input().setTouch({finger, TouchPhase::Ended, at});
  runFrames(1);
}

std::string ScriptRunner::widgetText(const std::string& name) const {
  Object* o = engine_.scene().find(name);
  if (!o) throw Failure("no active object \"" + name + "\"");
  if (auto* t = o->getComponent<Text>()) return t->text;
  if (auto* f = o->getComponent<InputField>()) return f->text();
  throw Failure("\"" + name + "\" has no Text or InputField");
}

ScriptRunner::Step ScriptRunner::compile(const ScriptLine& line) {
  const auto& w = line.words;
  const std::string& cmd = w[0];
  const std::size_t n = w.size() - 1;  // number of arguments
  auto bad = [&](const std::string& why) -> ScriptSyntaxError {
    return ScriptSyntaxError(file_ + ":" + std::to_string(line.number) + ": " + why + ": " + line.text);
  };
  auto need = [&](std::size_t lo, std::size_t hi, const char* form) {
    if (n < lo || n > hi) throw bad(std::string("expected ") + form);
  };
  auto field = [&](const std::string& s, bool componentOnly) {
    try {
      return fieldRef(s, componentOnly);
    } catch (const std::invalid_argument& e) {
      throw bad(e.what());
    }
  };
  auto num = [&](std::size_t i) { return number(line, i, file_); };
  Engine& eng = engine_;

  if (cmd == "dt") {
    need(1, 1, "dt SECONDS");
    double s = num(1);
    if (s < 0) throw bad("frame time can't be negative");
    return [this, s] { dt_ = float(s); };
  }
  if (cmd == "frames" || cmd == "seconds") {
    need(1, 1, "frames N | seconds S");
    double v = num(1);
    // A day of frames at 60 fps is far more than any scenario needs; beyond, it is a typo.
    constexpr double kMaxFrames = 60.0 * 60 * 60 * 24;
    if (v < 0) throw bad("can't run a negative count");
    if (cmd == "frames") {
      if (v != std::floor(v)) throw bad("frames expects a whole number");
      if (v > kMaxFrames) throw bad("more frames than a scenario may run");
      return [this, v] { runFrames(long(v)); };
    }
    if (v > 60.0 * 60 * 24) throw bad("more seconds than a scenario may run");
    return [this, v] {
      double n = dt_ > 0 ? std::ceil(v / dt_ - 1e-6) : 0.0;
      if (n > kMaxFrames) throw Failure("seconds " + detail::formatNumber(v) + " at this frame time is more frames than a scenario may run");
      runFrames(long(n));
    };
  }
  if (cmd == "load") {
    need(1, 1, "load SCENE");
    std::string name = w[1];
    if (!SceneLoader::validName(name)) throw bad("bad scene name");
    return [&eng, name] { eng.scene().load(name); };
  }
  if (cmd == "tap" || cmd == "press" || cmd == "release") {
    need(1, 1, "tap|press|release OBJECT");
    std::string obj = w[1];
    return [this, cmd, obj] {
      if (cmd != "release") pressWidget(obj);
      if (cmd != "press") releaseWidget(obj);
    };
  }
  if (cmd == "touch") {
    need(4, 4, "touch FINGER PHASE X Y");
    double f = num(1), x = num(3), y = num(4);
    if (f != std::floor(f) || std::fabs(f) > 2147483647.0) throw bad("FINGER is a whole number");
    static const std::pair<const char*, TouchPhase> phases[] = {{"began", TouchPhase::Began},
                                                                {"moved", TouchPhase::Moved},
                                                                {"stationary", TouchPhase::Stationary},
                                                                {"ended", TouchPhase::Ended},
                                                                {"canceled", TouchPhase::Canceled}};
    const TouchPhase* phase = nullptr;
    for (auto& p : phases)
      if (w[2] == p.first) phase = &p.second;
    if (!phase) throw bad("PHASE is began, moved, stationary, ended or canceled");
    Touch t{int(f), *phase, Vec2(float(x), float(y))};
    return [&eng, t] { eng.input().setTouch(t); };
  }
  if (cmd == "key") {
    need(2, 2, "key down|up KEY");
    if (w[1] != "down" && w[1] != "up") throw bad("expected key down KEY or key up KEY");
    Key k = keyFromName(w[2]);
    if (k == Key::Unknown) throw bad("unknown key \"" + w[2] + "\"");
    bool held = w[1] == "down";
    return [&eng, k, held] { eng.input().setKey(k, held); };
  }
  if (cmd == "tilt") {
    need(3, 3, "tilt X Y Z");
    Vec3 g(float(num(1)), float(num(2)), float(num(3)));
    return [&eng, g] { eng.input().setAcceleration(g); };
  }
  if (cmd == "call") {
    need(1, 3, "call [OBJECT] COMPONENT.OP [ARG]");
    // The object is optional: the first word is COMPONENT.OP when it names a registered one.
    auto isOp = [&](const std::string& s) {
      auto dot = s.find('.');
      if (dot == std::string::npos) return false;
      const ComponentType* t = eng.registry().find(s.substr(0, dot));
      return t && t->operation(s.substr(dot + 1));
    };
    std::string object, op, arg;
    bool hasArg = false;
    if (isOp(w[1])) {
      op = w[1];
      if (n == 3) throw bad("expected call [OBJECT] COMPONENT.OP [ARG]");
      if (n == 2) { arg = w[2]; hasArg = true; }
    } else {
      if (n < 2) throw bad("no registered operation \"" + w[1] + "\"");
      object = w[1];
      op = w[2];
      if (!isOp(op)) throw bad("no registered operation \"" + op + "\"");
      if (n == 3) { arg = w[3]; hasArg = true; }
    }
    auto dot = op.find('.');
    const ComponentType* type = eng.registry().find(op.substr(0, dot));
    const OperationInfo* info = type->operation(op.substr(dot + 1));
    if (hasArg && info->argExpected.empty()) throw bad(op + " takes no argument");
    if (!hasArg && !info->argExpected.empty()) throw bad(op + " expects an argument: " + info->argExpected);
    FieldRef ref{nullptr, type->name, false};
    return [this, ref, object, info, arg, hasArg, &eng] {
      Component* c = componentOf(ref, object);
      SceneRefResolver refs(eng.scene(), eng.registry());
      try {
        info->call(c, hasArg ? std::optional<std::string_view>(arg) : std::nullopt, refs);
      } catch (const FieldError& e) {
        throw Failure(e.what());
      }
    };
  }
  if (cmd == "move") {
    if (n == 3 && w[2] == "to") {
      std::string obj = w[1], other = w[3];
      return [&eng, obj, other] {
        Object* a = eng.scene().find(obj);
        Object* b = eng.scene().find(other);
        if (!a || !b) throw Failure("no active object \"" + (a ? other : obj) + "\"");
        Vec3 p = a->transform().position(), q = b->transform().position();
        a->transform().setPosition(Vec3(q.x, p.y, q.z));
      };
    }
    need(4, 5, "move OBJECT X Y Z [HEADING] | move OBJECT to OTHER");
    Vec3 p(float(num(2)), float(num(3)), float(num(4)));
    bool heading = n == 5;
    float h = heading ? float(num(5)) : 0.0f;
    std::string obj = w[1];
    return [&eng, obj, p, heading, h] {
      Object* a = eng.scene().find(obj);
      if (!a) throw Failure("no active object \"" + obj + "\"");
      if (heading) a->transform().place(p, h);
      else a->transform().setPosition(p);
    };
  }
  if (cmd == "velocity") {
    need(4, 4, "velocity OBJECT X Y Z");
    Vec3 v(float(num(2)), float(num(3)), float(num(4)));
    std::string obj = w[1];
    return [&eng, obj, v] {
      Object* a = eng.scene().find(obj);
      if (!a) throw Failure("no active object \"" + obj + "\"");
      Rigidbody* body = a->getComponent<Rigidbody>();
      if (!body) throw Failure("object \"" + obj + "\" has no Rigidbody");
      body->setVelocity(v);
    };
  }
  if (cmd == "set") {
    need(2, 3, "set [OBJECT] CLASS.FIELD VALUE");
    std::string object = n == 3 ? w[1] : "";
    FieldRef ref = field(w[n == 3 ? 2 : 1], n == 3);
    std::string value = w[n];
    return [this, ref, object, value, &eng] {
      SceneRefResolver refs(eng.scene(), eng.registry());
      Component* c = ref.isStatic ? nullptr : componentOf(ref, object);
      try {
        ref.field->setText(c, value, refs);
      } catch (const FieldError& e) {
        throw Failure(ref.className + "." + ref.field->name + ": " + e.what());
      }
    };
  }
  if (cmd == "preset") {
    need(2, 2, "preset CLASS.FIELD VALUE");
    FieldRef ref = field(w[1], true);
    std::string value = w[2];
    return [ref, value, &eng] {
      try {
        eng.registry().addPreset(ref.className, ref.field->name, value);
      } catch (const FieldError& e) {
        throw Failure(e.what());
      }
    };
  }
  if (cmd == "random") {
    if (n < 1) throw bad("expected random N ...");
    std::vector<int> values;
    for (std::size_t i = 1; i <= n; ++i) {
      double d = num(i);
      if (d != std::floor(d) || std::fabs(d) > 2147483647.0) throw bad("random takes whole numbers");
      values.push_back(int(d));
    }
    return [&eng, values] { eng.random().queue(values); };
  }
  if (cmd == "store") {
    if (n < 2) throw bad("expected store set-int|set-float|set-string KEY VALUE | store delete KEY");
    std::string op = w[1], key = w[2];
    auto store = [&eng]() -> Store& {
      if (!eng.store()) throw Failure("no settings store");
      return *eng.store();
    };
    if (op == "delete") {
      need(2, 2, "store delete KEY");
      return [store, key] { store().deleteKey(key); };
    }
    need(3, 3, "store set-int|set-float|set-string KEY VALUE");
    std::string value = w[3];
    if (op == "set-int") {
      double d = num(3);
      if (d != std::floor(d) || std::fabs(d) > 2147483647.0) throw bad("set-int takes a 32-bit whole number");
      return [store, key, d] { store().setInt(key, int(d)); };
    }
    if (op == "set-float") {
      float f = float(num(3));
      return [store, key, f] { store().setFloat(key, f); };
    }
    if (op == "set-string") return [store, key, value] { store().setString(key, value); };
    throw bad("unknown store command \"" + op + "\"");
  }
  if (cmd == "ads") {
    need(2, 2, "ads reward yes|no | ads channel JSON");
    if (w[1] != "reward" && w[1] != "channel") throw bad("expected ads reward yes|no or ads channel JSON");
    if (w[1] == "reward" && w[2] != "yes" && w[2] != "no") throw bad("expected ads reward yes|no");
    std::string value = w[2];
    if (w[1] == "reward") return [&eng, value] { eng.publisher().setRewardAnswer(value == "yes"); };
    return [&eng, value] { eng.publisher().setChannelInfo(value); };
  }
  if (cmd == "screenshot") {
    need(1, 1, "screenshot FILE");
    std::string file = w[1];
    return [this, file] {
      if (!screenshot_) notAvailable("screenshot (rendering)");
      if (std::string why = screenshot_(file); !why.empty()) throw Failure(why);
    };
  }
  if (cmd == "expect") {
    if (n < 1) throw bad("expected expect WHAT ...");
    const std::string& what = w[1];
    if (what == "scene") {
      need(2, 2, "expect scene NAME");
      std::string name = w[2];
      return [&eng, name] {
        const std::string& now = eng.scene().name();
        if (now != name) throw Failure("scene is \"" + now + "\"");
      };
    }
    if (what == "static") {
      need(3, 4, "expect static CLASS.FIELD VALUE [TOLERANCE]");
      FieldRef ref = field(w[2], false);
      std::string value = w[3];
      double tol = n == 4 ? num(4) : 0.0;
      return [this, ref, value, tol] {
        Component* c = ref.isStatic ? nullptr : componentOf(ref, "");
        std::string found = ref.field->getText(c);
        if (!sameValue(found, value, tol)) throw Failure("found " + found);
      };
    }
    if (what == "near") {
      need(6, 6, "expect near OBJECT X Y Z TOLERANCE");
      std::string obj = w[2];
      Vec3 p(float(num(3)), float(num(4)), float(num(5)));
      double tol = num(6);
      return [&eng, obj, p, tol] {
        Object* o = eng.scene().find(obj);
        if (!o) throw Failure("no active object \"" + obj + "\"");
        Vec3 at = o->transform().position();
        double d = glm::distance(at, p);
        if (d > tol) throw Failure("it is at " + vecText(at) + ", " + detail::formatNumber(d) + " m away");
      };
    }
    if (what == "store") {
      need(3, 3, "expect store KEY VALUE | expect store KEY absent");
      std::string key = w[2], value = w[3];
      return [&eng, key, value] {
        Store* s = eng.store();
        if (!s) throw Failure("no settings store");
        // The store has no type query: a getter answers its fallback when the key holds another type.
        std::string found;
        if (!s->hasKey(key)) found = "absent";
        else if (s->getInt(key, 0) == s->getInt(key, 1)) found = std::to_string(s->getInt(key));
        else if (s->getFloat(key, 0) == s->getFloat(key, 1)) found = detail::formatNumber(s->getFloat(key));
        else found = s->getString(key);
        bool ok = value == "absent" ? found == "absent" : found != "absent" && sameValue(found, value, 0.0);
        if (!ok) throw Failure("found " + (found == "absent" ? found : "\"" + found + "\""));
      };
    }
    if (what == "active") {
      need(3, 3, "expect active OBJECT yes|no");
      if (w[3] != "yes" && w[3] != "no") throw bad("expected yes or no");
      std::string obj = w[2];
      bool want = w[3] == "yes";
      return [&eng, obj, want] {
        // An inactive object can't be found among active ones: look at every object.
        Object* o = eng.scene().find(obj);
        if (!o) o = eng.scene().findPath(obj);
        if (!o) {
          auto all = eng.scene().findAll(obj);
          if (!all.empty()) o = all.front();
        }
        if (!o) throw Failure("no object \"" + obj + "\"");
        if (o->activeInHierarchy() != want) throw Failure(std::string("it is ") + (want ? "inactive" : "active"));
      };
    }
    if (what == "log") {
      need(2, 2, "expect log \"TEXT\"");
      std::string text = w[2];
      return [this, &eng, text] {
        auto lines = eng.log().textsSince(logCursor_);
        // Lines the log has dropped are not in `lines`: count from the first one it returned.
        const std::size_t first = eng.log().writtenCount() - lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i)
          if (lines[i].find(text) != std::string::npos) {
            logCursor_ = first + i + 1;
            return;
          }
        throw Failure("no such line among the " + std::to_string(lines.size()) + " written since");
      };
    }
    if (what == "text") {
      need(3, 3, "expect text OBJECT \"TEXT\"");
      std::string obj = w[2], text = w[3];
      return [this, obj, text] {
        std::string found = widgetText(obj);
        if (found != text) throw Failure("text is \"" + found + "\"");
      };
    }
    if (what == "request") {
      need(2, 3, "expect request METHOD ARG");
      std::string method = w[2], arg = n == 3 ? w[3] : "";
      return [this, &eng, method, arg] {
        const auto& all = eng.publisher().requests();
        if (requestCursor_ >= all.size()) throw Failure("no request since the last expect request");
        const auto& next = all[requestCursor_++];
        if (next.method != method || next.argument != arg)
          throw Failure("the next request is " + next.method + " \"" + next.argument + "\"");
      };
    }
    throw bad("unknown expectation \"" + what + "\"");
  }
  if (cmd == "print") {
    need(2, 2, "print static CLASS.FIELD | print store KEY | print text OBJECT | print position OBJECT | print speed OBJECT | print requests");
    const std::string& what = w[1];
    std::string arg = w[2];
    if (what == "static") {
      FieldRef ref = field(arg, false);
      return [this, ref, arg] {
        Component* c = ref.isStatic ? nullptr : componentOf(ref, "");
        out_ << arg << " = " << ref.field->getText(c) << "\n";
      };
    }
    if (what == "store") {
      return [this, &eng, arg] {
        Store* s = eng.store();
        if (!s) throw Failure("no settings store");
        if (!s->hasKey(arg)) out_ << arg << " absent\n";
        else if (s->getInt(arg, 0) == s->getInt(arg, 1)) out_ << arg << " = " << s->getInt(arg) << "\n";
        else if (s->getFloat(arg, 0) == s->getFloat(arg, 1)) out_ << arg << " = " << detail::formatNumber(s->getFloat(arg)) << "\n";
        else out_ << arg << " = \"" << s->getString(arg) << "\"\n";
      };
    }
    if (what == "position") {
      return [this, &eng, arg] {
        Object* o = eng.scene().find(arg);
        if (!o) throw Failure("no active object \"" + arg + "\"");
        out_ << arg << " at " << vecText(o->transform().position()) << "\n";
      };
    }
    if (what == "text") return [this, arg] { out_ << arg << " text \"" << widgetText(arg) << "\"\n"; };
    if (what == "speed") {
      return [this, &eng, arg] {
        Object* o = eng.scene().find(arg);
        if (!o) throw Failure("no active object \"" + arg + "\"");
        Rigidbody* body = o->getComponent<Rigidbody>();
        if (!body) throw Failure("object \"" + arg + "\" has no Rigidbody");
        out_ << arg << " speed " << detail::formatNumber(glm::length(body->velocity())) << " m/s\n";
      };
    }
    throw bad("unknown print \"" + what + "\"");
  }
  throw bad("unknown command \"" + cmd + "\"");
}

ScriptRunner::Result ScriptRunner::run(const std::string& source, const std::string& fileName) {
  file_ = fileName;
  std::vector<std::pair<const ScriptLine*, Step>> steps;
  std::vector<ScriptLine> lines;
  try {
    lines = tokenizeScript(source, fileName);
    for (auto& l : lines) {
      // "print requests" is the one print without an argument.
      if (l.words.size() == 2 && l.words[0] == "print" && l.words[1] == "requests") {
        steps.emplace_back(&l, [this] {
          for (auto& r : engine_.publisher().requests()) out_ << "request " << r.method << " \"" << r.argument << "\"\n";
        });
        continue;
      }
      steps.emplace_back(&l, compile(l));
    }
  } catch (const ScriptSyntaxError& e) {
    err_ << e.what() << "\n";
    engine_.log().error(e.what());
    return BadScript;
  }
  logCursor_ = 0;  // "since the last expect log" starts with the program
  for (auto& [line, step] : steps) {
    try {
      step();
    } catch (const Failure& f) {
      std::string msg = fileName + ":" + std::to_string(line->number) + ": " + line->text + ": " + f.what();
      err_ << msg << "\n";
      engine_.log().error(msg);
      return Failed;
    }
  }
  return Passed;
}

}  // namespace bay
