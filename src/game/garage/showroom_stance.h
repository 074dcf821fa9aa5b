// Shows the showroom car's suspension: the body rises and sinks over its wheels, which stay on
// the turntable, as the wheels' suspension distance moves away from where the car was modelled.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/wheel_collider.h"

namespace bay {

class ShowroomStance : public Component {
public:
  std::vector<WheelCollider*> wheels;  // the showroom car's, set by the garage's slider
  Object* car = nullptr;               // raised and lowered
  std::vector<Object*> models;         // the wheel models, kept on the deck
  float modelledAt = 0.2f;             // the suspension distance the car's model stands at
  float lift = 0.6f;                   // metres of body movement per metre of suspension

  static void describe(Describe<ShowroomStance>& d) {
    d.field("wheels", &ShowroomStance::wheels)
        .field("car", &ShowroomStance::car)
        .field("models", &ShowroomStance::models)
        .field("modelledAt", &ShowroomStance::modelledAt)
        .field("lift", &ShowroomStance::lift);
  }

  void onStart() override {
    if (car) carRest_ = car->transform().localPosition();
    for (Object* m : models) modelRest_.push_back(m ? m->transform().localPosition() : Vec3(0.0f));
  }

  void onLateFrame() override {
    if (wheels.empty() || !car) return;
    float sum = 0.0f;
    int n = 0;
    for (WheelCollider* w : wheels)
      if (w) sum += w->suspensionDistance, ++n;
    if (n == 0) return;
    const float rise = (sum / float(n) - modelledAt) * lift;
    car->transform().setLocalPosition(carRest_ + Vec3(0.0f, rise, 0.0f));
    for (std::size_t i = 0; i < models.size() && i < modelRest_.size(); ++i)
      if (models[i]) models[i]->transform().setLocalPosition(modelRest_[i] - Vec3(0.0f, rise, 0.0f));
  }

  float rise() const { return car ? car->transform().localPosition().y - carRest_.y : 0.0f; }

private:
  Vec3 carRest_{0.0f};
  std::vector<Vec3> modelRest_;
};

}  // namespace bay
