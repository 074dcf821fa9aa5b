// Dresses the gameplay car with the garage's choices when the level starts, and moves its
// suspension with the level's slider. It only reads the settings store.
#pragma once

#include <string>
#include <vector>

#include "garage/part_choices.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/wheel_collider.h"

namespace bay {

class LevelCarDresser : public Component {
public:
  TextLabel3D* plaka = nullptr;  // the two plates
  TextLabel3D* plaka2 = nullptr;
  std::vector<WheelCollider*> wc;  // set from the store at start
  std::vector<Object*> spoyler;    // choice N at N, all inactive in the scene
  std::vector<Object*> egzoz;
  garage::RimSets rims;                  // j_0 .. j_10 in content
  Material* mat = nullptr;               // paint
  Material* mat3 = nullptr;              // window glass
  Slider* slid_right = nullptr;          // the level's suspension slider
  std::vector<WheelCollider*> wheelCol;  // the wheels it moves

  static void describe(Describe<LevelCarDresser>& d);
  void onStart() override;

  void Slider_Right();

private:
  static void setColour(Material* m, Color c);  // the paint or the glass; a car without it keeps its own

  std::string plakaString;
  int jant_str = 0;
  int spoyler_str = 0;
  int egzoz_str = 0;
  int renk_str = 0;
  int camRenk_str = 0;
};

}  // namespace bay
