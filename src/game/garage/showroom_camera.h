// The showroom's camera: the whole car turning on its turntable, or the turntable brought to rest
// with the camera close on the part being changed (the wheels, the rear, the plate).
#pragma once

#include <cmath>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/time.h"

namespace bay {

class ShowroomCamera : public Component {
public:
  Object* turntable = nullptr;
  float spinDegreesPerSecond = 14.0f;  // the overview's slow turn
  float follow = 3.0f;                 // how quickly the camera and turntable reach a view, per second
  // Each view: where the camera stands, the point it looks at (world), and the heading the
  // turntable comes to rest at (the overview keeps it turning).
  Vec3 overviewAt{0.0f}, overviewLook{0.0f};
  Vec3 showcaseAt{0.0f}, showcaseLook{0.0f};  // the garage's: the car in the middle, still turning
  Vec3 wheelsAt{0.0f}, wheelsLook{0.0f};
  float wheelsHeading = 0.0f;
  Vec3 rearAt{0.0f}, rearLook{0.0f};
  float rearHeading = 0.0f;
  Vec3 plateAt{0.0f}, plateLook{0.0f};
  float plateHeading = 0.0f;

  static void describe(Describe<ShowroomCamera>& d) {
    d.field("turntable", &ShowroomCamera::turntable)
        .field("spinDegreesPerSecond", &ShowroomCamera::spinDegreesPerSecond)
        .field("follow", &ShowroomCamera::follow)
        .field("overviewAt", &ShowroomCamera::overviewAt)
        .field("overviewLook", &ShowroomCamera::overviewLook)
        .field("showcaseAt", &ShowroomCamera::showcaseAt)
        .field("showcaseLook", &ShowroomCamera::showcaseLook)
        .field("wheelsAt", &ShowroomCamera::wheelsAt)
        .field("wheelsLook", &ShowroomCamera::wheelsLook)
        .field("wheelsHeading", &ShowroomCamera::wheelsHeading)
        .field("rearAt", &ShowroomCamera::rearAt)
        .field("rearLook", &ShowroomCamera::rearLook)
        .field("rearHeading", &ShowroomCamera::rearHeading)
        .field("plateAt", &ShowroomCamera::plateAt)
        .field("plateLook", &ShowroomCamera::plateLook)
        .field("plateHeading", &ShowroomCamera::plateHeading)
        .op("Overview", &ShowroomCamera::Overview)
        .op("Showcase", &ShowroomCamera::Showcase)
        .op("Wheels", &ShowroomCamera::Wheels)
        .op("Rear", &ShowroomCamera::Rear)
        .op("Plate", &ShowroomCamera::Plate);
  }

  enum class View { Overview, Showcase, Wheels, Rear, Plate };
  void Overview() { current_ = View::Overview; }
  void Showcase() { current_ = View::Showcase; }
  void Wheels() { current_ = View::Wheels; }
  void Rear() { current_ = View::Rear; }
  void Plate() { current_ = View::Plate; }
  View current() const { return current_; }

  void onStart() override {
    if (turntable) heading_ = turntable->transform().localEulerAngles().y;
    Transform& t = object().transform();
    t.setPosition(at());
    t.setRotation(facing());
  }

  void onFrame() override {
    const float dt = time().frameTime();
    const float k = 1.0f - std::exp(-follow * dt);
    if (current_ == View::Overview || current_ == View::Showcase)
      heading_ = std::fmod(heading_ + spinDegreesPerSecond * dt, 360.0f);
    else
      heading_ = lerpAngle(heading_, restHeading(), k);
    if (turntable) turntable->transform().setLocalRotation(headingRotation(heading_));
    Transform& t = object().transform();
    t.setPosition(glm::mix(t.position(), at(), k));
    t.setRotation(glm::slerp(t.rotation(), facing(), k));
  }

private:
  Vec3 at() const {
    switch (current_) {
      case View::Showcase: return showcaseAt;
      case View::Wheels: return wheelsAt;
      case View::Rear: return rearAt;
      case View::Plate: return plateAt;
      default: return overviewAt;
    }
  }
  Vec3 look() const {
    switch (current_) {
      case View::Showcase: return showcaseLook;
      case View::Wheels: return wheelsLook;
      case View::Rear: return rearLook;
      case View::Plate: return plateLook;
      default: return overviewLook;
    }
  }
  float restHeading() const {
    switch (current_) {
      case View::Wheels: return wheelsHeading;
      case View::Rear: return rearHeading;
      default: return plateHeading;
    }
  }
  Quat facing() const {
    Vec3 dir = look() - at();
    if (glm::length(dir) < 1e-4f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::quatLookAtLH(glm::normalize(dir), Vec3(0.0f, 1.0f, 0.0f));
  }
  View current_ = View::Overview;
  float heading_ = 0.0f;
};

}  // namespace bay
