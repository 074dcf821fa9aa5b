/*
 * Keeps one list entry per touching pair, and a hash index from the pair to its place in the list.
 * touch marks entries as seen while a step's contacts are read; finishStep turns the marks into
 * events and clears them for the next step, so it must run once after all of a step's touches.
 */
#include "engine/physics/contact_tracker.h"

#include <functional>

namespace bay {

std::size_t ContactTracker::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<const void*>()(k.a);
  h ^= std::hash<const void*>()(k.b) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h ^ std::size_t(k.trigger);
}

void ContactTracker::touch(Collider* a, Collider* b, bool trigger, const ContactInfo& info) {
  Key key{a, b, trigger};
  auto it = index_.find(key);
  if (it == index_.end()) {
    index_.emplace(key, pairs_.size());
    pairs_.push_back({a, b, trigger, true, true, info});
    return;
  }
  // The first touch in a step replaces the stored info, later ones only add impulse: impulses 2
  // and 3 give 5, at the first touch's point and normal.
  Pair& p = pairs_[it->second];
  if (p.seen) {
    p.info.impulse += info.impulse;
  } else {
    p.seen = true;
    p.info = info;
  }
}

void ContactTracker::finishStep(std::vector<ContactEvent>& out) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    Pair p = pairs_[i];
    if (!p.seen) {
      out.push_back({ContactPhase::Exit, p.trigger, p.a, p.b, p.info});
      continue;
    }
    out.push_back({p.fresh ? ContactPhase::Enter : ContactPhase::Stay, p.trigger, p.a, p.b, p.info});
    p.fresh = false;
    p.seen = false;
    // Kept pairs slide down over dropped ones, which preserves their order but changes their
    // places, so the index is rebuilt after a drop.
    pairs_[kept++] = p;
  }
  if (kept != pairs_.size()) {
    pairs_.resize(kept);
    reindex();
  }
}

void ContactTracker::forget(const Collider* c, std::vector<ContactEvent>& out) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    const Pair& p = pairs_[i];
    if (p.a == c || p.b == c) {
      // A pair that only began in the step just run was never entered: no exit for it.
      if (!p.fresh) out.push_back({ContactPhase::Exit, p.trigger, p.a, p.b, p.info});
      continue;
    }
    pairs_[kept++] = pairs_[i];
  }
  if (kept != pairs_.size()) {
    pairs_.resize(kept);
    reindex();
  }
}

void ContactTracker::reindex() {
  index_.clear();
  for (std::size_t i = 0; i < pairs_.size(); ++i) index_.emplace(Key{pairs_[i].a, pairs_[i].b, pairs_[i].trigger}, i);
}

}  // namespace bay
