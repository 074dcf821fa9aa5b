/*
 * Owns the object tree and runs the component life cycle on it. Trees are built detached, then
 * attach registers their components and propagateActive calls onCreated and onEnabled; onStart
 * follows in runPendingStarts. destroy only queues, and flushDestroys runs the closing handlers
 * before it frees memory. components_ is a flat list of attached components, in which dead ones
 * become null until compactComponents. structureVersion_ and componentsVersion_ count changes, and
 * the latter tells handling when its cached lists are stale.
 */
#include "platform/scene.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "platform/component.h"
#include "platform/log.h"
#include "platform/registry.h"

namespace bay {

namespace {
// Visits a parent before its children; true means stop. With activeOnly an inactive object hides
// its whole branch. The size is read again each round, so fn may append children.
template <class Fn>
bool visit(Object& o, bool activeOnly, Fn& fn) {
  if (activeOnly && !o.activeInHierarchy()) return false;
  if (fn(o)) return true;
  for (std::size_t i = 0; i < o.children().size(); ++i)
    if (visit(*o.children()[i], activeOnly, fn)) return true;
  return false;
}

// Calls fn on objects depth first until it returns true.
template <class Fn>
void visitAll(const std::vector<std::unique_ptr<Object>>& roots, bool activeOnly, Fn fn) {
  for (std::size_t i = 0; i < roots.size(); ++i)
    if (visit(*roots[i], activeOnly, fn)) return;
}
}  // namespace

Scene::Scene(Services services, SceneHost& host) : services_(services), host_(host) {}

Scene::~Scene() {
  // Components die with their objects; the engine has already run their handlers if it wanted to.
  roots_.clear();
}

// A plain name gives the first active match depth first. A path is resolved without regard to
// activity, and the result is dropped if it or an ancestor is switched off.
Object* Scene::find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    Object* o = findPath(nameOrPath);
    for (Object* p = o; p; p = p->parent())
      if (!p->activeSelf()) return nullptr;
    return o;
  }
  Object* found = nullptr;
  visitAll(roots_, true, [&](Object& o) {
    if (o.name() != nameOrPath) return false;
    found = &o;
    return true;
  });
  return found;
}

// The first part must name a top-level object, so "/A/B" and "A/B" both start at root A. Inactive
// objects are found too.
Object* Scene::findPath(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& r : roots_)
    if (r->name() == head) return slash == std::string_view::npos ? r.get() : r->child(path.substr(slash + 1));
  return nullptr;
}

Object* Scene::findWithTag(std::string_view tag) const {
  Object* found = nullptr;
  visitAll(roots_, true, [&](Object& o) {
    if (o.tag() != tag) return false;
    found = &o;
    return true;
  });
  return found;
}

std::vector<Object*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  visitAll(roots_, true, [&](Object& o) {
    if (o.tag() == tag) out.push_back(&o);
    return false;
  });
  return out;
}

// Unlike findAllWithTag, this includes inactive objects.
std::vector<Object*> Scene::findAll(std::string_view name) const {
  std::vector<Object*> out;
  visitAll(roots_, false, [&](Object& o) {
    if (o.name() == name) out.push_back(&o);
    return false;
  });
  return out;
}

void Scene::forEachObject(const std::function<void(Object&)>& fn) const {
  visitAll(roots_, false, [&](Object& o) {
    fn(o);
    return false;
  });
}

std::unique_ptr<Object> Scene::newDetached(std::string name) {
  return std::unique_ptr<Object>(new Object(*this, std::move(name)));
}

Object* Scene::createObject(std::string name, Object* parent) { return attach(newDetached(std::move(name)), parent); }

Component* Scene::addComponent(Object& o, std::unique_ptr<Component> component, const ComponentType* type) {
  Component* c = component.get();
  c->object_ = &o;
  c->type_ = type;
  o.components_.push_back(std::move(component));
  // On a detached object the component is only stored; registerTree lists it and propagateActive
  // runs its handlers once the tree is attached.
  if (!o.attached_) return c;
  ++structureVersion_;
  ++componentsVersion_;
  c->sceneIndex_ = components_.size();
  components_.push_back(c);
  if (o.activeInHierarchy_) {
    // Set before the call, so an activation from inside onCreated doesn't call it again. On an
    // inactive object creation waits for the first activation.
    c->created_ = true;
    c->onCreated();
    // onCreated may have disabled the component or deactivated its object, so the state is read
    // afresh.
    if (c->enabled_ && o.activeInHierarchy_ && !c->destroyed_) makeLive(*c);
  }
  return c;
}

void Scene::registerTree(Object& o) {
  o.attached_ = true;
  // A matrix cached while the tree was detached may not include the new parent.
  o.transform_.dirty_ = true;
  ++componentsVersion_;
  for (auto& c : o.components_) {
    c->sceneIndex_ = components_.size();
    components_.push_back(c.get());
  }
  for (auto& ch : o.children_) registerTree(*ch);
}

Object* Scene::attach(std::unique_ptr<Object> tree, Object* parent) {
  Object* raw = tree.get();
  raw->parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(std::move(tree));
  if (parent && !parent->attached_) return raw;  // building a detached tree
  // The whole tree is registered before any handler runs, so handlers can already find each part
  // of it.
  registerTree(*raw);
  ++structureVersion_;
  bool parentActive = parent ? parent->activeInHierarchy_ : true;
  propagateActive(*raw, parentActive && raw->activeSelf_);
  return raw;
}

Object* Scene::instantiate(const Template& t, Vec3 position, Quat rotation, Object* parent) {
  std::unique_ptr<Object> tree = host_.buildTemplate(*this, t);
  if (!tree) return nullptr;
  // Position and rotation are world values; set them before the handlers see the object.
  tree->transform().setLocalPosition(parent ? parent->transform().inverseTransformPoint(position) : position);
  tree->transform().setLocalRotation(parent ? glm::inverse(parent->transform().rotation()) * rotation : rotation);
  return attach(std::move(tree), parent);
}

// An object whose state doesn't change ends the walk, as its children depend on it alone. An
// object's own components are handled before its children.
void Scene::propagateActive(Object& o, bool active) {
  if (o.activeInHierarchy_ == active) return;
  o.activeInHierarchy_ = active;
  ++structureVersion_;
  if (active) {
    // A handler may add components or deactivate the object, so both size and state are tested
    // each round.
    for (std::size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) {
      Component& c = *o.components_[i];
      if (c.destroyed_) continue;
      if (!c.created_) {
        c.created_ = true;
        c.onCreated();
      }
      if (c.enabled_ && o.activeInHierarchy_ && !c.live_ && !c.destroyed_) makeLive(c);
    }
  } else {
    for (auto& c : o.components_) {
      host_.stopRoutines(*c);
      if (c->live_) makeUnlive(*c);
    }
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) {
    Object& ch = *o.children_[i];
    // Uses the current state rather than the argument, since a handler above may have changed it.
    propagateActive(ch, o.activeInHierarchy_ && ch.activeSelf_);
  }
}

void Scene::makeLive(Component& c) {
  ++structureVersion_;
  c.live_ = true;
  c.onEnabled();
  // Queued even if onEnabled has just disabled the component; runPendingStarts skips it, and the
  // next makeLive queues it again.
  if (!c.started_) pendingStart_.push_back(&c);
}

void Scene::makeUnlive(Component& c) {
  ++structureVersion_;
  c.live_ = false;
  c.onDisabled();
}

void Scene::runPendingStarts() {
  // Starts may enable or instantiate more components; those start in this same call.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    // A component switched off and on before its start is in the queue twice; started_ stops the
    // second entry.
    if (c->started_ || !c->live_) continue;
    c->started_ = true;
    c->onStart();
  }
  pendingStart_.clear();
}

// The object stays usable until flushDestroys. The whole subtree is marked now, so later calls for
// the object or its children do nothing.
void Scene::destroy(Object* object) {
  if (!object || object->destroyPending_) return;
  std::function<void(Object&)> mark = [&](Object& o) {
    o.destroyPending_ = true;
    for (auto& ch : o.children_) mark(*ch);
  };
  mark(*object);
  destroyQueue_.push_back(object);
}

void Scene::keepAcrossLoads(Object* object) {
  if (!object) return;
  // clearForLoad tests the flag on root objects only, so it would have no effect on a child.
  if (object->parent_) {
    if (services_.log) services_.log->warn("only top-level objects can be kept across loads: " + object->path());
    return;
  }
  object->keepAcrossLoads_ = true;
}

void Scene::destroyTree(Object& o) {
  ++structureVersion_;
  for (auto& c : o.components_) {
    Component& comp = *c;
    if (comp.destroyed_) continue;
    host_.stopRoutines(comp);
    if (comp.live_) makeUnlive(comp);
    // onDestroyed pairs with onCreated: a component on an object that was never active gets
    // neither.
    if (comp.created_) comp.onDestroyed();
    comp.destroyed_ = true;
    if (o.attached_ && comp.sceneIndex_ < components_.size() && components_[comp.sceneIndex_] == &comp) {
      // The slot is nulled, not erased, so the sceneIndex_ of the others stays right.
      components_[comp.sceneIndex_] = nullptr;
      ++nullComponents_;
      ++componentsVersion_;
    }
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) destroyTree(*o.children_[i]);
  // Comes after the recursion, so the host hears of children before their parent, while their
  // memory is still valid.
  host_.objectDestroyed(o);
}

void Scene::detachFromParent(Object& o, std::vector<std::unique_ptr<Object>>& out) {
  auto& from = o.parent_ ? o.parent_->children_ : roots_;
  for (auto it = from.begin(); it != from.end(); ++it)
    if (it->get() == &o) {
      out.push_back(std::move(*it));
      from.erase(it);
      ++structureVersion_;
      return;
    }
}

void Scene::flushDestroys() {
  // Handlers may call destroy again, and those requests are taken in another round.
  while (!destroyQueue_.empty()) {
    // Only the top of each doomed tree is destroyed directly; its children go with it. Decide
    // that before anything is freed, as queued children would otherwise dangle.
    std::vector<Object*> tops;
    for (Object* o : destroyQueue_)
      if (!(o->parent_ && o->parent_->destroyPending_)) tops.push_back(o);
    destroyQueue_.clear();
    for (Object* o : tops) destroyTree(*o);
    // Pointers to dead components have to leave the start queue before their memory is freed.
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    std::vector<std::unique_ptr<Object>> doomed;
    for (Object* o : tops) detachFromParent(*o, doomed);
    doomed.clear();  // frees the trees
  }
}

void Scene::clearForLoad(std::string newName) {
  flushDestroys();
  for (auto& r : roots_)
    if (!r->keepAcrossLoads_) destroy(r.get());
  flushDestroys();
  // Renamed last, so handlers that run during the teardown still see the old name.
  name_ = std::move(newName);
}

void Scene::compactComponents() {
  if (nullComponents_ == 0) return;
  std::erase(components_, nullptr);
  // After [A, null, C] becomes [A, C], the index of C has to go from 2 to 1 for destroyTree to
  // find its slot.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
  nullComponents_ = 0;
  ++componentsVersion_;
}

// Expects a single handler bit; 4, for example, uses slot 2. The list also holds components that
// aren't live, so callers must test for that.
const std::vector<Component*>& Scene::handling(unsigned handler) {
  Handling& h = handling_[std::countr_zero(handler) % kFrameHandlerCount];
  if (h.version != componentsVersion_) {
    h.version = componentsVersion_;
    h.components.clear();
    // A component made without a registered type may handle anything.
    for (Component* c : components_)
      if (c && (!c->type_ || (c->type_->frameHandlers & handler))) h.components.push_back(c);
  }
  return h.components;
}

}  // namespace bay
