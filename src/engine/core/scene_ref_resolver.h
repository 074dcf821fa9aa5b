// Resolves references in scenario text and presets against the running scene.
#pragma once

#include "platform/field_codec.h"
#include "platform/registry.h"
#include "platform/scene.h"

namespace bay {

class SceneRefResolver final : public RefResolver {
public:
  SceneRefResolver(Scene& scene, Registry& registry) : scene_(scene), registry_(registry) {}

  Object* object(std::string_view path) override {
    Object* o = scene_.find(path);
    if (!o) o = scene_.findPath(path);
    if (!o) throw FieldError("no object \"" + std::string(path) + "\" in the scene");
    return o;
  }
  void checkTemplate(std::string_view) override {}  // checked when instantiated
  std::string typeName(std::type_index type) override {
    const ComponentType* t = registry_.find(type);
    return t ? t->name : type.name();
  }

private:
  Scene& scene_;
  Registry& registry_;
};

}  // namespace bay
