// Puts a car that can no longer drive back on its wheels: one lying on its side or roof for
// `stuckTime` seconds, or one that fell below the map, is set down upright, still, at the last
// place where it stood level on all four wheels. So is one held fast: its body still says it
// moves at speed while it stays put for `stuckTime` (above 15 m/s the physics sweeps the car's
// body against what it moves into and can hold it there). The screen dips to a colour and back over
// `fadeTime`, and the car moves while it is covered.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "platform/vehicle_controller.h"

namespace bay {

class VehicleRespawn : public Component {
public:
  Object* car = nullptr;      // the player's car ("Car_0" when none is set)
  Image* fade = nullptr;      // a full-screen image, its alpha raised while the car moves
  float stuckTime = 2.0f;     // seconds on its side or roof before it is put back
  float fallHeight = -20.0f;  // below this world height the car has left the map
  float fadeTime = 0.4f;      // the whole dip, seconds; the car moves at its middle
  float lift = 0.5f;          // set down this far above where it stood
  float uprightCos = 0.5f;    // the car's up below this (about 60 degrees of lean) is not driving
  float levelCos = 0.9f;      // a place is kept only where the car leans less than ~25 degrees
  float heldSpeed = 5.0f;     // m/s its body must claim while it stays within `heldRadius`
  float heldRadius = 0.5f;    // metres

  static void describe(Describe<VehicleRespawn>& d);

  void onStart() override;
  void onFixedStep() override;
  void onFrame() override;

  // Where the car goes back to, and its heading there.
  Vec3 safePosition() const { return safePos_; }
  float safeHeading() const { return safeHeading_; }
  int respawns() const { return respawns_; }
  bool fading() const { return fadeClock_ >= 0.0f; }

private:
  void respawnNow();
  void setFade(float alpha);

  VehicleController* controller_ = nullptr;
  Vec3 safePos_{0.0f};
  float safeHeading_ = 0.0f;
  float stuckClock_ = 0.0f;
  Vec3 heldAt_{0.0f};  // where the car was when it last seemed to move
  float heldClock_ = 0.0f;
  float fadeClock_ = -1.0f;  // < 0: no dip under way
  bool moved_ = false;       // the car was moved in this dip
  int respawns_ = 0;
};

}  // namespace bay
