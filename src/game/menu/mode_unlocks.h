// The rewarded unlocks of Free drive, Drift and Stunt: each mode's choice in the mode list is
// covered by its lock until its video has been watched once.
// Its statics are shared across the game and outlive scene loads.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace bay {

class ModeUnlocks : public Component {
public:
  static inline bool izlendimi_free = false;   // Free drive unlocked
  static inline bool izlendimi_drift = false;  // Drift unlocked
  static inline bool izlendimi_stunt = false;  // Stunt unlocked

  Object* Lock_free = nullptr;
  Object* Lock_drift = nullptr;
  Object* Lock_stunt = nullptr;

  static void describe(Describe<ModeUnlocks>& d) {
    d.field("Lock_free", &ModeUnlocks::Lock_free)
        .field("Lock_drift", &ModeUnlocks::Lock_drift)
        .field("Lock_stunt", &ModeUnlocks::Lock_stunt)
        .op("RewardFree", &ModeUnlocks::RewardFree)
        .op("RewardDrift", &ModeUnlocks::RewardDrift)
        .op("RewardStunt", &ModeUnlocks::RewardStunt)
        .op("DestroyFreeLock", &ModeUnlocks::DestroyFreeLock)
        .op("ActiveFalse", &ModeUnlocks::ActiveFalse)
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
