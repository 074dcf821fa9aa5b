// The registry of component types and statics. Each component type describes its fields and
// public operations once, in a static describe() beside its class:
//
//   static void describe(Describe<ParkManager>& d) {
//     d.field("timeLimit", &ParkManager::timeLimit);
//     d.op("NextLevel", &ParkManager::NextLevel);
//     d.staticField("EndGameState", &ParkManager::EndGameState);
//   }
//
// A row of like buttons is a loop of operations bound to a fixed argument:
//
//   for (int i = 0; i <= 10; ++i) d.op("R_" + std::to_string(i), &Garage::chooseColor, i);
//
// Scene data sets fields by those names, UI events and scenarios call operations by name, and
// scenarios read and write statics as Class.field. A field's default is its member initialiser.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/field_codec.h"

namespace bay {

class Component;

// A base class's member as a member of the type being described, so that a game class derived
// from a kit component describes the kit's fields with its own: d.field("mass", inherited<T>(&Rigidbody::mass)).
template <class T, class B, class V>
constexpr V T::*inherited(V B::*member) {
  return member;
}

struct FieldInfo {
  std::string name;
  std::string expected;  // what a value must be, for messages
  // owner is the component (nullptr for statics). The setters throw FieldError.
  std::function<void(Component*, const DataValue&, RefResolver&)> setData;
  std::function<void(Component*, std::string_view, RefResolver&)> setText;
  std::function<std::string(const Component*)> getText;
};

struct OperationInfo {
  std::string name;
  std::string argExpected;  // empty: takes no argument
  std::function<void(Component*, std::optional<std::string_view>, RefResolver&)> call;
  // Reads an argument as call would, without calling: throws FieldError when it does not fit.
  // Empty when the operation takes no argument.
  std::function<void(std::string_view, RefResolver&)> checkArgument = nullptr;
};

// The per-frame handlers, as bits of ComponentType::frameHandlers.
enum FrameHandler : unsigned {
  kFixedStepHandler = 1,
  kFrameHandler = 2,
  kLateFrameHandler = 4,
  kImmediateDrawHandler = 8
};
constexpr unsigned kFrameHandlerCount = 4;

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  // The per-frame handlers the type overrides: the engine calls only those.
  unsigned frameHandlers = (1u << kFrameHandlerCount) - 1;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;

  const FieldInfo* field(std::string_view n) const;
  const OperationInfo* operation(std::string_view n) const;
  std::string fieldNames() const;  // "a, b, c" for messages
};

// The statics of one class, set and read by name.
struct StaticClass {
  std::string name;
  std::vector<FieldInfo> fields;
  const FieldInfo* field(std::string_view n) const;
};

template <class T>
class Describe;

class Registry {
public:
  // Registers component type T under `name`; T must have a static describe(Describe<T>&).
  template <class T>
  void component(std::string name);
  // The statics of a class that is not a component (or adds to a component's).
  template <class V>
  void staticField(std::string_view className, std::string fieldName, V* address);
  // A static read and written through functions, for a static that is a view of other state
  // (one of several flags kept as one enum). The setter may throw FieldError to refuse a value.
  template <class V>
  void staticProperty(std::string_view className, std::string fieldName, std::function<V()> get,
                      std::function<void(V)> set);

  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(std::type_index type) const;
  const StaticClass* statics(std::string_view className) const;
  std::vector<std::string> componentNames() const;

  // Presets: field values applied to every component of a type created from now on, before its
  // created handler. Throws FieldError if the type or field is unknown.
  void addPreset(std::string_view typeName, std::string_view fieldName, std::string value);
  void applyPresets(const ComponentType& type, Component& c, RefResolver& refs) const;
  void clearPresets() { presets_.clear(); }

private:
  template <class T>
  friend class Describe;
  StaticClass& staticClass(std::string_view name);

  std::vector<std::unique_ptr<ComponentType>> types_;
  std::map<std::type_index, ComponentType*> byType_;
  std::map<std::string, ComponentType*, std::less<>> byName_;
  std::map<std::string, StaticClass, std::less<>> statics_;
  std::map<std::string, std::vector<std::pair<std::string, std::string>>, std::less<>> presets_;
};

namespace detail {
template <class V>
FieldInfo makeField(std::string name, std::function<V&(Component*)> ref) {
  FieldInfo f;
  f.name = std::move(name);
  f.expected = FieldCodec<V>::expected();
  f.setData = [ref](Component* c, const DataValue& v, RefResolver& r) { ref(c) = FieldCodec<V>::fromData(v, r); };
  f.setText = [ref](Component* c, std::string_view t, RefResolver& r) { ref(c) = FieldCodec<V>::fromText(t, r); };
  f.getText = [ref](const Component* c) { return FieldCodec<V>::toText(ref(const_cast<Component*>(c))); };
  return f;
}

// A field whose value goes through functions rather than a member.
template <class V>
FieldInfo makeProperty(std::string name, std::function<V(const Component*)> get,
                       std::function<void(Component*, V)> set) {
  FieldInfo f;
  f.name = std::move(name);
  f.expected = FieldCodec<V>::expected();
  f.setData = [set](Component* c, const DataValue& v, RefResolver& r) { set(c, FieldCodec<V>::fromData(v, r)); };
  f.setText = [set](Component* c, std::string_view t, RefResolver& r) { set(c, FieldCodec<V>::fromText(t, r)); };
  f.getText = [get](const Component* c) { return FieldCodec<V>::toText(get(c)); };
  return f;
}
}  // namespace detail

template <class T>
class Describe {
public:
  Describe(Registry& registry, ComponentType& type) : registry_(registry), type_(type) {}

  // A field that scene data and scenarios set by name (a member of T or of a base of T).
  template <class V, class B>
  requires std::is_base_of_v<B, T> Describe& field(std::string name, V B::*member) {
    type_.fields.push_back(
        detail::makeField<V>(std::move(name), [member](Component* c) -> V& { return static_cast<T*>(c)->*member; }));
    return *this;
  }
  // One element of an array member as a field of its own, for a row of like fields registered
  // in a loop: d.field("j_" + std::to_string(i), &Garage::rims, i).
  template <class V, std::size_t N, class B>
  requires std::is_base_of_v<B, T> Describe& field(std::string name, std::array<V, N> B::*member, std::size_t index) {
    if (index >= N)
      throw std::out_of_range("field " + name + ": index " + std::to_string(index) + " is past the array's " +
                              std::to_string(N) + " elements");
    type_.fields.push_back(detail::makeField<V>(
        std::move(name), [member, index](Component* c) -> V& { return (static_cast<T*>(c)->*member)[index]; }));
    return *this;
  }
  // A field read and written through the component's own functions, for values that must take
  // effect the moment they are set (a renderer's colour goes straight into its material). The
  // setter may throw FieldError to refuse a value.
  template <class V, class Get, class Set>
  Describe& property(std::string name, Get get, Set set) {
    type_.fields.push_back(detail::makeProperty<V>(
        std::move(name), [get](const Component* c) -> V { return (static_cast<const T*>(c)->*get)(); },
        [set](Component* c, V v) { (static_cast<T*>(c)->*set)(std::move(v)); }));
    return *this;
  }
  // A public operation without argument (button clicks, pointer down and up).
  template <class B>
  requires std::is_base_of_v<B, T> Describe& op(std::string name, void (B::*fn)()) {
    type_.operations.push_back({std::move(name), "", [fn](Component* c, std::optional<std::string_view>, RefResolver&) {
                                  (static_cast<T*>(c)->*fn)();
                                }});
    return *this;
  }
  // A public operation with one argument (slider values, edited text).
  template <class A, class B>
  requires std::is_base_of_v<B, T> Describe& op(std::string name, void (B::*fn)(A)) {
    using V = std::remove_cvref_t<A>;
    type_.operations.push_back({std::move(name), FieldCodec<V>::expected(),
                                [fn](Component* c, std::optional<std::string_view> arg, RefResolver& r) {
                                  if (!arg) throw FieldError("expected an argument: " + FieldCodec<V>::expected());
                                  (static_cast<T*>(c)->*fn)(FieldCodec<V>::fromText(*arg, r));
                                },
                                [](std::string_view arg, RefResolver& r) { FieldCodec<V>::fromText(arg, r); }});
    return *this;
  }
  // An operation without argument that calls fn(bound): a row of like buttons registered in a
  // loop, d.op("R_" + std::to_string(i), &Garage::chooseColor, i), rather than one forwarding
  // member function each.
  template <class A, class B>
  requires std::is_base_of_v<B, T> Describe& op(std::string name, void (B::*fn)(A),
                                                std::type_identity_t<std::remove_cvref_t<A>> bound) {
    type_.operations.push_back(
        {std::move(name), "", [fn, bound](Component* c, std::optional<std::string_view>, RefResolver&) {
           (static_cast<T*>(c)->*fn)(bound);
         }});
    return *this;
  }
  // A static of this class, read and written as ClassName.field.
  template <class V>
  Describe& staticField(std::string name, V* address) {
    registry_.staticField(type_.name, std::move(name), address);
    return *this;
  }
  // A static of this class read and written through functions (see Registry::staticProperty).
  template <class V>
  Describe& staticProperty(std::string name, std::function<V()> get, std::function<void(V)> set) {
    registry_.staticProperty<V>(type_.name, std::move(name), std::move(get), std::move(set));
    return *this;
  }

private:
  Registry& registry_;
  ComponentType& type_;
};

template <class T>
void Registry::component(std::string name) {
  auto type = std::make_unique<ComponentType>();
  type->name = std::move(name);
  type->type = typeid(T);
  type->create = [] { return std::unique_ptr<Component>(new T()); };
  // A handler T (or a base between it and Component) declares names a member of that class.
  using Plain = void (Component::*)();
  type->frameHandlers = (std::is_same_v<decltype(&T::onFixedStep), Plain> ? 0u : unsigned(kFixedStepHandler)) |
                        (std::is_same_v<decltype(&T::onFrame), Plain> ? 0u : unsigned(kFrameHandler)) |
                        (std::is_same_v<decltype(&T::onLateFrame), Plain> ? 0u : unsigned(kLateFrameHandler)) |
                        (std::is_same_v<decltype(&T::onImmediateDraw), Plain> ? 0u : unsigned(kImmediateDrawHandler));
  Describe<T> d(*this, *type);
  T::describe(d);
  byType_[type->type] = type.get();
  byName_[type->name] = type.get();
  types_.push_back(std::move(type));
}

template <class V>
void Registry::staticField(std::string_view className, std::string fieldName, V* address) {
  staticClass(className).fields.push_back(
      detail::makeField<V>(std::move(fieldName), [address](Component*) -> V& { return *address; }));
}

template <class V>
void Registry::staticProperty(std::string_view className, std::string fieldName, std::function<V()> get,
                              std::function<void(V)> set) {
  staticClass(className).fields.push_back(detail::makeProperty<V>(
      std::move(fieldName), [get = std::move(get)](const Component*) { return get(); },
      [set = std::move(set)](Component*, V v) { set(std::move(v)); }));
}

}  // namespace bay
