// A scene object: name, one tag, an active flag, a transform, components and children.
// An object is active in the scene when it and all its ancestors are active.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/transform.h"

namespace bay {

class Component;
class Scene;
struct ComponentType;

class Object {
public:
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Immediate: handlers (created, enabled or disabled) run during the call; deactivating stops
  // the routines of the object and its children.
  void setActive(bool active);
  // True once destroy() was asked for; the object goes at the end of the current phase.
  bool destroyPending() const { return destroyPending_; }
  bool keptAcrossLoads() const { return keepAcrossLoads_; }
  // "A/B": names from the top of the scene down to this object.
  std::string path() const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  // A descendant by relative path "A/B", active or not; nullptr if there is none.
  Object* child(std::string_view path) const;
  // Moves the object under `parent` (nullptr: to the top of the scene). keepWorld keeps its world
  // position and rotation.
  void setParent(Object* parent, bool keepWorld = true);

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  // This object's or an active descendant's first component of type T.
  template <class T>
  T* getComponentInChildren() const;
  // Adds a registered component type; created and enabled run now if the object is active.
  template <class T>
  T* addComponent() {
    return static_cast<T*>(addComponent(typeid(T)));
  }
  Component* addComponent(std::type_index type);

private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  Object(Scene& scene, std::string name);

  Scene* scene_;
  Object* parent_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the object joins the scene
  bool destroyPending_ = false;
  bool keepAcrossLoads_ = false;
  bool attached_ = false;  // in the scene's tree (handlers run)
  Transform transform_{this};
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Object>> children_;
};

}  // namespace bay

#include "platform/component.h"

namespace bay {

template <class T>
T* Object::getComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* Object::getComponentInChildren() const {
  if (!activeInHierarchy_) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (auto& ch : children_)
    if (T* t = ch->getComponentInChildren<T>()) return t;
  return nullptr;
}

}  // namespace bay
