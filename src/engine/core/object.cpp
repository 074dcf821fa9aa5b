/*
 * Keeps an object's place in the tree: its active flag, its path, its parent and its components.
 * Each object is owned by its parent's child list or by the scene's root list, so a move transfers
 * that ownership. Changes that affect activity are handed to the scene, which runs the component
 * handlers.
 */
#include "platform/object.h"

#include <cassert>

#include "engine/core/access.h"
#include "engine/core/scene_ref_resolver.h"
#include "platform/registry.h"
#include "platform/scene.h"

namespace bay {

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Object::~Object() = default;

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A detached object only stores the flag; Scene::attach applies it later.
  if (!attached_) return;
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  scene_->propagateActive(*this, parentActive && active);
}

std::string Object::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

// Takes the first child with a matching name at each level and doesn't back up to try a later one.
// An empty path gives the object itself.
Object* Object::child(std::string_view path) const {
  const Object* at = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    const Object* next = nullptr;
    for (auto& c : at->children_)
      if (c->name_ == head) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

void Object::setParent(Object* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (Object* p = parent; p; p = p->parent_) assert(p != this && "an object can't be its own ancestor");
  // The world pose has to be read while the old parent is still linked.
  Vec3 worldPos = transform_.position();
  Quat worldRot = transform_.rotation();

  std::vector<std::unique_ptr<Object>>& from = parent_ ? parent_->children_ : scene_->roots_;
  std::unique_ptr<Object> self;
  for (auto it = from.begin(); it != from.end(); ++it)
    if (it->get() == this) {
      self = std::move(*it);
      from.erase(it);
      break;
    }
  if (!self) {  // detached: only the parent link changes
    parent_ = parent;
    return;
  }
  ++scene_->structureVersion_;
  parent_ = parent;
  (parent ? parent->children_ : scene_->roots_).push_back(std::move(self));
  // markDirty returns early on a dirty transform, so the flag is cleared to make it walk the
  // children.
  transform_.dirty_ = false;
  transform_.markDirty();
  // Only position and rotation are restored; the local scale stays, so the world size follows the
  // new parent.
  if (keepWorld) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
  }
  if (attached_) {
    bool parentActive = parent ? parent->activeInHierarchy_ : true;
    scene_->propagateActive(*this, parentActive && activeSelf_);
  }
}

Component* Object::addComponent(std::type_index type) {
  Registry* registry = scene_->services().registry;
  assert(registry);
  const ComponentType* info = registry->find(type);
  assert(info && "addComponent: type not registered");
  std::unique_ptr<Component> c = info->create();
  SceneRefResolver refs(*scene_, *registry);
  // Presets go in before the component joins the object, so onCreated already sees them. If one
  // throws, the object is unchanged.
  registry->applyPresets(*info, *c, refs);
  return SceneAccess(*scene_).addComponent(*this, std::move(c), info);
}

}  // namespace bay
