// The loaded scene: a tree of objects, lookups, instantiation, destruction and scene loads.
// Exactly one scene is loaded at a time; loading another destroys every object except those
// kept across loads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/services.h"
#include "platform/template_ref.h"

namespace bay {

class Scene;

// What the engine supplies to a scene: templates and routine bookkeeping.
class SceneHost {
public:
  virtual ~SceneHost() = default;
  // Builds the template's objects, detached and inactive, ready for Scene::attach; nullptr (and
  // a logged error) if it can't.
  virtual std::unique_ptr<Object> buildTemplate(Scene& scene, const Template& t) = 0;
  virtual RoutineHandle startRoutine(Component& owner, Routine routine) = 0;
  virtual void stopRoutine(RoutineHandle handle) = 0;
  virtual void stopRoutines(const Component& owner) = 0;
  // Called before an object's memory goes, after its handlers ran.
  virtual void objectDestroyed(Object& object) = 0;
};

class Scene {
public:
  Scene(Services services, SceneHost& host);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Name of the loaded scene ("" before the first load).
  const std::string& name() const { return name_; }
  const Services& services() const { return services_; }

  // Lookups among active objects. A name may be a path "A/B" (B under a top-level A).
  Object* find(std::string_view nameOrPath) const;
  Object* findWithTag(std::string_view tag) const;
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findComponent() const;  // the first one on an active object
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const;
  // Every object with this name, inactive ones included.
  std::vector<Object*> findAll(std::string_view name) const;
  // The object at a path from the top, active or not.
  Object* findPath(std::string_view path) const;

  // A new empty object, active, under `parent` or at the top.
  Object* createObject(std::string name, Object* parent = nullptr);
  // Builds a template's objects at a world position and rotation; created and enabled run for
  // their components during the call. Returns the template's root, or nullptr (logged).
  Object* instantiate(const Template& t, Vec3 position = Vec3(0.0f), Quat rotation = Quat(1, 0, 0, 0),
                      Object* parent = nullptr);
  // Deferred to the end of the current phase; its children go with it.
  void destroy(Object* object);
  // Keeps a top-level object (and its children) through scene loads.
  void keepAcrossLoads(Object* object);
  // Asks for a scene load by name; it happens at the end of the frame. The last request wins.
  void load(std::string sceneName) { pendingLoad_ = std::move(sceneName); }
  const std::string& pendingLoad() const { return pendingLoad_; }

  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  // Grows whenever the tree's shape changes: an object joins, leaves, moves or turns on or off,
  // a component is added, enabled or disabled. Caches of what the tree holds compare it.
  std::uint64_t structureVersion() const { return structureVersion_; }
  // Calls fn for every object, depth first in file order, inactive ones included.
  void forEachObject(const std::function<void(Object&)>& fn) const;

private:
  friend class Object;
  friend class Component;
  friend class SceneAccess;  // the engine's side: building, starting, destroying, loading
  std::unique_ptr<Object> newDetached(std::string name);
  Component* addComponent(Object& object, std::unique_ptr<Component> component, const ComponentType* type);
  Object* attach(std::unique_ptr<Object> tree, Object* parent = nullptr);
  void runPendingStarts();
  void flushDestroys();
  void clearForLoad(std::string newName);
  void compactComponents();
  const std::vector<Component*>& handling(unsigned handler);
  void propagateActive(Object& o, bool active);
  void makeLive(Component& c);
  void makeUnlive(Component& c);
  void registerTree(Object& o);
  void destroyTree(Object& o);
  void detachFromParent(Object& o, std::vector<std::unique_ptr<Object>>& out);

  Services services_;
  SceneHost& host_;
  std::string name_;
  std::string pendingLoad_;
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<Component*> components_;
  std::vector<Component*> pendingStart_;
  std::vector<Object*> destroyQueue_;
  std::size_t nullComponents_ = 0;
  std::uint64_t structureVersion_ = 0;
  // The components whose type has each frame handler, in the order of components_; found again
  // when components_ has changed since.
  std::uint64_t componentsVersion_ = 0;
  struct Handling {
    std::uint64_t version = ~std::uint64_t(0);
    std::vector<Component*> components;
  };
  Handling handling_[4];  // one per FrameHandler
};

template <class T>
T* Scene::findComponent() const {
  for (Component* c : components_)
    if (c && c->object().activeInHierarchy())
      if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Scene::findComponents(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : components_)
    if (c && (includeInactive || c->object().activeInHierarchy()))
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

}  // namespace bay
