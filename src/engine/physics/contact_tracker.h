// Turns what touches after each step into enter, stay and exit events per pair of colliders.
// Pairs keep the order in which they began, so events come out in the same order every run.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math.h"

namespace bay {

class Collider;

enum class ContactPhase { Enter, Stay, Exit };

struct ContactInfo {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};  // from b towards a
  float impulse = 0.0f;
};

struct ContactEvent {
  ContactPhase phase;
  bool trigger;
  Collider* a;  // for a trigger pair, the trigger
  Collider* b;
  ContactInfo info;
};

class ContactTracker {
public:
  // Records that a and b touch (or overlap) in this step. The caller orders each pair the same
  // way every step; impulses of several touches of one pair add up.
  void touch(Collider* a, Collider* b, bool trigger, const ContactInfo& info);
  // Appends the step's events: enter for new pairs, stay for the others seen, exit for the
  // pairs not seen again.
  void finishStep(std::vector<ContactEvent>& out);
  // Appends an exit for every pair with c and forgets them.
  void forget(const Collider* c, std::vector<ContactEvent>& out);
  std::size_t size() const { return pairs_.size(); }

private:
  struct Pair {
    Collider* a;
    Collider* b;
    bool trigger;
    bool fresh;  // began this step
    bool seen;   // touched this step
    ContactInfo info;
  };
  struct Key {
    const Collider* a;
    const Collider* b;
    bool trigger;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  void reindex();

  std::vector<Pair> pairs_;
  std::unordered_map<Key, std::size_t, KeyHash> index_;
};

}  // namespace bay
