/*
 * Looks up component types, static classes and their members by name or type, and holds preset
 * field values. addPreset checks a value before storing it, and applyPresets later writes the
 * stored values into a new component. Lookups that fail return null, while a bad preset throws.
 */
#include "platform/registry.h"

#include "platform/component.h"
#include "platform/object.h"

namespace bay {

const FieldInfo* ComponentType::field(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OperationInfo* ComponentType::operation(std::string_view n) const {
  for (auto& o : operations)
    if (o.name == n) return &o;
  return nullptr;
}

std::string ComponentType::fieldNames() const {
  std::string s;
  for (auto& f : fields) s += (s.empty() ? "" : ", ") + f.name;
  return s.empty() ? "none" : s;
}

const FieldInfo* StaticClass::field(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

// Creates the entry on first use, so repeated calls with one name add to the same class. The const
// lookup in statics creates nothing.
StaticClass& Registry::staticClass(std::string_view name) {
  auto it = statics_.find(name);
  if (it == statics_.end()) it = statics_.emplace(std::string(name), StaticClass{std::string(name), {}}).first;
  return it->second;
}

const ComponentType* Registry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* Registry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const StaticClass* Registry::statics(std::string_view className) const {
  auto it = statics_.find(className);
  return it == statics_.end() ? nullptr : &it->second;
}

std::vector<std::string> Registry::componentNames() const {
  std::vector<std::string> out;
  for (auto& [name, type] : byName_) out.push_back(name);
  return out;
}

void Registry::addPreset(std::string_view typeName, std::string_view fieldName, std::string value) {
  const ComponentType* type = find(typeName);
  if (!type) throw FieldError("unknown component type \"" + std::string(typeName) + "\"");
  if (!type->field(fieldName))
    throw FieldError("component \"" + std::string(typeName) + "\" has no field \"" + std::string(fieldName) +
                     "\" (fields: " + type->fieldNames() + ")");
  // Check the value now, on a scratch instance, so a bad preset fails at its own line. References
  // are resolved only when a component is created.
  struct Unresolved {};
  struct CheckOnly final : RefResolver {
    // Whether an object exists can't be known yet, so a reference ends the check here and the
    // catch below accepts it. Other errors from setText pass through to the caller.
    Object* object(std::string_view) override { throw Unresolved{}; }
    void checkTemplate(std::string_view) override {}
    std::string typeName(std::type_index) override { return {}; }
  } check;
  std::unique_ptr<Component> scratch = type->create();
  try {
    type->field(fieldName)->setText(scratch.get(), value, check);
  } catch (const Unresolved&) {}
  // Reached only when the check didn't fail, so a rejected preset leaves nothing behind.
  presets_[std::string(typeName)].emplace_back(std::string(fieldName), std::move(value));
}

void Registry::applyPresets(const ComponentType& type, Component& c, RefResolver& refs) const {
  auto it = presets_.find(type.name);
  if (it == presets_.end()) return;
  // Presets run in the order they were added, so the later of two for one field is written last.
  // The field pointer needs no test because addPreset refuses unknown fields.
  for (auto& [field, value] : it->second) type.field(field)->setText(&c, value, refs);
}

}  // namespace bay
