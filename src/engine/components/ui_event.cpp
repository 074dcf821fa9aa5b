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

UiEvent::Target parseTarget(std::string_view text, RefResolver& r) {
  // The last slash ends the object path, so the path may hold slashes and dots of its own.
  // "HUD/Panel.A/Text.SetText" gives object "HUD/Panel.A", component "Text" and operation
  // "SetText".
  auto slash = text.rfind('/');
  auto dot = text.find('.', slash == std::string_view::npos ? 0 : slash);
  if (slash == std::string_view::npos || slash == 0 || dot == std::string_view::npos || dot == slash + 1 ||
      dot + 1 == text.size())
    detail::fieldMismatch("\"Object/Component.Operation\"", detail::quoted(text));
  UiEvent::Target t;
  t.object = r.object(text.substr(0, slash));
  t.component = std::string(text.substr(slash + 1, dot - slash - 1));
  t.operation = std::string(text.substr(dot + 1));
  Component* c = componentNamed(*t.object, t.component);
  if (!c)
    throw FieldError("object \"" + std::string(text.substr(0, slash)) + "\" has no " + t.component + " component");
  const Registry* registry = t.object->scene().services().registry;
  const ComponentType* type = registry ? registry->find(t.component) : nullptr;
  // The operation name is checked here only when the registry knows the type. Otherwise the
  // binding is accepted, and invoke() reports the missing operation when the event fires.
  if (type && !type->operation(t.operation)) {
    std::string ops;
    for (auto& op : type->operations) ops += (ops.empty() ? "" : ", ") + op.name;
    throw FieldError(t.component + " has no operation \"" + t.operation +
                     "\" (operations: " + (ops.empty() ? "none" : ops) + ")");
  }
  return t;
}

}  // namespace

// Null gives an event without targets, a string gives one target and a list gives its targets in
// order. One bad item throws, so a partly read event is never returned.
UiEvent FieldCodec<UiEvent>::fromData(const DataValue& v, RefResolver& r) {
  UiEvent e;
  if (v.isNull()) return e;
  if (v.isString()) {
    e.targets.push_back(parseTarget(v.asString(), r));
    return e;
  }
  if (!v.isList()) detail::fieldMismatch(expected(), v.describe());
  const auto& list = v.asList();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].isString()) detail::fieldMismatch(expected(), v.describe());
    try {
      e.targets.push_back(parseTarget(list[i].asString(), r));
    } catch (const FieldError& err) {
      throw FieldError("item " + std::to_string(i) + ": " + err.what());
    }
  }
  return e;
}

// Spaces around commas are dropped by splitList, but an empty part, as after a trailing comma,
// still reaches parseTarget and throws.
UiEvent FieldCodec<UiEvent>::fromText(std::string_view t, RefResolver& r) {
  UiEvent e;
  if (t.empty() || t == "none") return e;
  for (auto part : detail::splitList(t, ',')) e.targets.push_back(parseTarget(part, r));
  return e;
}

std::string FieldCodec<UiEvent>::toText(const UiEvent& e) {
  std::string s;
  for (auto& t : e.targets) s += (s.empty() ? "" : ",") + objectPath(t.object) + "/" + t.component + "." + t.operation;
  return s;
}

// Targets run in order. A failed one is logged, if there is a log, and the rest still run; only
// FieldError is caught, so other exceptions end the loop.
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
    // A target keeps names, not component pointers, so the component is looked up at each call and
    // one removed since loading is reported instead of used.
    Component* c = componentNamed(*t.object, t.component);
    const ComponentType* type = registry ? registry->find(t.component) : nullptr;
    const OperationInfo* op = type ? type->operation(t.operation) : nullptr;
    if (!c || !op) {
      fail(objectPath(t.object) + " has no " + name);
      continue;
    }
    // The registry can be dereferenced here: without one, op stays null and the loop has already
    // moved on.
    SceneRefResolver refs(scene, *registry);
    try {
      // An operation without an argument can be bound to any event, and the event's value is then
      // dropped. One that takes an argument gets it as text, for example "0.5" from a slider.
      if (op->argExpected.empty())
        op->call(c, std::nullopt, refs);
      else if (arg)
        op->call(c, std::string_view(*arg), refs);
      else
        fail(name + " expects an argument (" + op->argExpected + "), and this event has none");
    } catch (const FieldError& e) {
      fail(name + ": " + e.what());
    }
  }
}

}  // namespace bay
