// On the player's car in the gameplay scene: hands the car's sound the dashboard's needles,
// which live in the scene's interface while the car's sound comes with the car.
#pragma once

#include "driving/car_audio.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace bay {

class DashboardNeedles : public Component {
public:
  Object* ibre_gaz = nullptr;  // revolution gauge
  Object* ibre_hiz = nullptr;  // speed gauge
  float ibreX = 0.0f;

  static void describe(Describe<DashboardNeedles>& d) {
    d.field("ibre_gaz", &DashboardNeedles::ibre_gaz)
        .field("ibre_hiz", &DashboardNeedles::ibre_hiz)
        .field("ibreX", &DashboardNeedles::ibreX);
  }

  void onCreated() override {
    if (auto* sound = object().getComponent<CarAudio>()) {
      sound->ibre_gaz = ibre_gaz;
      sound->ibre_hiz = ibre_hiz;
      sound->ibreX = ibreX;
    }
  }
};

}  // namespace bay
