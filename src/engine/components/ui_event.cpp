// Widget events: "Object/Component.Operation" bindings, read from data and called by name
// through the component registry.
#include "engine/core/scene_ref_resolver.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace bay {

namespace {

// Picks the first component whose type name matches exactly, or null. If an object carries two of
// one type, the earlier in components() wins.
Component* componentNamed(const Object& o, std::string_view type) {
  for (auto& c : o.components())
    if (c->typeName() == type) return c.get();
  return nullptr;
}

// "Object/Component.Operation": an object path, then a component and an operation name.
bool readsAsTarget(std::string_view text) {
  auto slash = text.rfind('/');
  if (slash == std::string_view::npos || slash == 0) return false;
  auto dot = text.find('.', slash);
  return dot != std::string_view::npos && dot != slash + 1 && dot + 1 != text.size();
}

// Where the target ends and its argument begins: the first blank after a whole target, so an
// object name may hold blanks and an argument anything. npos when there is no argument.
std::size_t targetEnd(std::string_view text) {
  for (auto blank = text.find(' '); blank != std::string_view::npos; blank = text.find(' ', blank + 1))
    if (readsAsTarget(text.substr(0, blank))) return blank;
  return std::string_view::npos;
}

// The argument must fit the operation; an event that has no value of its own (a button's)
// must give one to an operation that takes one.
void checkBindingArgument(std::string_view binding, const UiEvent::Target& t, const OperationInfo& op,
                          bool eventGivesValue, RefResolver& r) {
  const std::string name = t.component + "." + t.operation;
  if (op.argExpected.empty()) {
    if (t.argument) throw FieldError(name + " takes no argument: " + detail::quoted(*t.argument));
    return;
  }
  if (!t.argument) {
    if (eventGivesValue) return;
    throw FieldError(name + " takes " + op.argExpected + ", and a button has no value to give it: write one after " +
                     "the name, \"" + std::string(binding) + " VALUE\"");
  }
  if (!op.checkArgument) return;
  try {
    op.checkArgument(*t.argument, r);
  } catch (const FieldError& e) {
    std::string message = name + " takes " + op.argExpected + ": " + detail::quoted(*t.argument);
    // A reference that is not there says more than the mismatch does.
    if (e.what() != "expected " + op.argExpected + ", found " + detail::quoted(*t.argument))
      message += " (" + std::string(e.what()) + ")";
    throw FieldError(message);
  }
}

UiEvent::Target parseTarget(std::string_view text, bool eventGivesValue, RefResolver& r) {
  const auto end = targetEnd(text);
  const std::string_view head = text.substr(0, end);
  if (!readsAsTarget(head)) detail::fieldMismatch("\"Object/Component.Operation\"", detail::quoted(text));
  const auto slash = head.rfind('/'), dot = head.find('.', slash);
  UiEvent::Target t;
  t.object = r.object(head.substr(0, slash));
  t.component = std::string(head.substr(slash + 1, dot - slash - 1));
  t.operation = std::string(head.substr(dot + 1));
  if (end != std::string_view::npos)
    if (auto arg = detail::trimBlanks(text.substr(end + 1)); !arg.empty()) t.argument = std::string(arg);
  Component* c = componentNamed(*t.object, t.component);
  if (!c)
    throw FieldError("object \"" + std::string(head.substr(0, slash)) + "\" has no " + t.component + " component");
  const Registry* registry = t.object->scene().services().registry;
  const ComponentType* type = registry ? registry->find(t.component) : nullptr;
  if (!type) return t;
  const OperationInfo* op = type->operation(t.operation);
  if (!op) {
    std::string ops;
    for (auto& o : type->operations) ops += (ops.empty() ? "" : ", ") + o.name;
    throw FieldError(t.component + " has no operation \"" + t.operation +
                     "\" (operations: " + (ops.empty() ? "none" : ops) + ")");
  }
  checkBindingArgument(head, t, *op, eventGivesValue, r);
  return t;
}

// The text form's targets, split at commas. A comma inside an argument ("1,2,3") does not start
// a new target unless a target follows it.
std::vector<std::string_view> splitTargets(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (auto comma = text.find(','); comma != std::string_view::npos; comma = text.find(',', comma + 1)) {
    std::string_view piece = detail::trimBlanks(text.substr(start, comma - start));
    std::string_view next = text.substr(comma + 1);
    next = detail::trimBlanks(next.substr(0, next.find(',')));
    if (targetEnd(piece) != std::string_view::npos && !readsAsTarget(next.substr(0, targetEnd(next)))) continue;
    out.push_back(piece);
    start = comma + 1;
  }
  out.push_back(detail::trimBlanks(text.substr(start)));
  return out;
}

UiEvent eventFromData(const DataValue& v, bool eventGivesValue, RefResolver& r) {
  UiEvent e;
  if (v.isNull()) return e;
  if (v.isString()) {
    e.targets.push_back(parseTarget(v.asString(), eventGivesValue, r));
    return e;
  }
  if (!v.isList()) detail::fieldMismatch(FieldCodec<UiEvent>::expected(), v.describe());
  const auto& list = v.asList();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].isString()) detail::fieldMismatch(FieldCodec<UiEvent>::expected(), v.describe());
    try {
      e.targets.push_back(parseTarget(list[i].asString(), eventGivesValue, r));
    } catch (const FieldError& err) {
      throw FieldError("item " + std::to_string(i) + ": " + err.what());
    }
  }
  return e;
}

UiEvent eventFromText(std::string_view t, bool eventGivesValue, RefResolver& r) {
  UiEvent e;
  if (t.empty() || t == "none") return e;
  for (auto part : splitTargets(t)) e.targets.push_back(parseTarget(part, eventGivesValue, r));
  return e;
}

}  // namespace

UiEvent FieldCodec<UiEvent>::fromData(const DataValue& v, RefResolver& r) { return eventFromData(v, true, r); }
UiEvent FieldCodec<UiEvent>::fromText(std::string_view t, RefResolver& r) { return eventFromText(t, true, r); }

ButtonEvent FieldCodec<ButtonEvent>::fromData(const DataValue& v, RefResolver& r) {
  return ButtonEvent{eventFromData(v, false, r)};
}
ButtonEvent FieldCodec<ButtonEvent>::fromText(std::string_view t, RefResolver& r) {
  return ButtonEvent{eventFromText(t, false, r)};
}

std::string FieldCodec<UiEvent>::toText(const UiEvent& e) {
  std::string s;
  for (auto& t : e.targets) {
    s += (s.empty() ? "" : ",") + objectPath(t.object) + "/" + t.component + "." + t.operation;
    if (t.argument) s += " " + *t.argument;
  }
  return s;
}

void UiEvent::invoke(const Component& from, std::optional<std::string> arg) const {
  if (targets.empty()) return;
  Scene& scene = from.scene();
  Registry* registry = scene.services().registry;
  Log* log = scene.services().log;
  auto fail = [&](const std::string& what) {
    if (log) log->error("UI event of " + from.object().path() + ": " + what);
  };
  // A call may load a scene or destroy objects: work on a copy of the targets.
  const std::vector<Target> calls = targets;
  for (const Target& t : calls) {
    if (!t.object) continue;
    const std::string name = t.component + "." + t.operation;
    Component* c = componentNamed(*t.object, t.component);
    const ComponentType* type = registry ? registry->find(t.component) : nullptr;
    const OperationInfo* op = type ? type->operation(t.operation) : nullptr;
    if (!c || !op) {
      fail(objectPath(t.object) + " has no " + name);
      continue;
    }
    SceneRefResolver refs(scene, *registry);
    // The data's own argument wins over the widget's value.
    const std::optional<std::string>& given = t.argument ? t.argument : arg;
    try {
      if (op->argExpected.empty() && t.argument)
        fail(name + " takes no argument, and this event gives it " + detail::quoted(*t.argument));
      else if (op->argExpected.empty())
        op->call(c, std::nullopt, refs);
      else if (given)
        op->call(c, std::string_view(*given), refs);
      else
        fail(name + " expects an argument (" + op->argExpected + "), and this event has none");
    } catch (const FieldError& e) {
      fail(name + ": " + e.what());
    }
  }
}

}  // namespace bay
