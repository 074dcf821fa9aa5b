// The rewarded unlocks of Free drive, Drift and Stunt: each mode's choice in the mode list is
// covered by its lock until its video has been watched once.
// Its statics are shared across the game and outlive scene loads.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace bay {

class Reward_Free : public Component {
public:
  static inline bool izlendimi_free = false;   // Free drive unlocked
  static inline bool izlendimi_drift = false;  // Drift unlocked
  static inline bool izlendimi_stunt = false;  // Stunt unlocked

  Object* Lock_free = nullptr;
  Object* Lock_drift = nullptr;
  Object* Lock_stunt = nullptr;

  static void describe(Describe<Reward_Free>& d) {
    d.field("Lock_free", &Reward_Free::Lock_free)
        .field("Lock_drift", &Reward_Free::Lock_drift)
        .field("Lock_stunt", &Reward_Free::Lock_stunt)
        .op("RewardFree", &Reward_Free::RewardFree)
        .op("RewardDrift", &Reward_Free::RewardDrift)
        .op("RewardStunt", &Reward_Free::RewardStunt)
        .op("DestroyFreeLock", &Reward_Free::DestroyFreeLock)
        .op("ActiveFalse", &Reward_Free::ActiveFalse)
        .staticField("izlendimi_free", &izlendimi_free)
        .staticField("izlendimi_drift", &izlendimi_drift)
        .staticField("izlendimi_stunt", &izlendimi_stunt);
  }

  void onStart() override;
  void onFrame() override;

  void RewardFree();
  void RewardDrift();
  void RewardStunt();
  void DestroyFreeLock();
  void ActiveFalse();

private:
  void hideUnlocked();
};

}  // namespace bay
