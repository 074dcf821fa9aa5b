// Dresses the gameplay car with the garage's choices when the level starts, and moves its
// suspension with the level's slider. It only reads the settings store.
#pragma once

#include <string>
#include <vector>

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
  std::vector<Object*> j_0, j_1, j_2, j_3, j_4, j_5, j_6, j_7, j_8, j_9, j_10;  // rim sets
  Material* mat = nullptr;                                                      // paint
  Material* mat3 = nullptr;                                                     // window glass
  Slider* slid_right = nullptr;                                                 // the level's suspension slider
  std::vector<WheelCollider*> wheelCol;                                         // the wheels it moves

  static void describe(Describe<LevelCarDresser>& d);
  void onStart() override;

  void Slider_Right();

private:
  std::vector<Object*>& rimSet(int i);
  void ResetJant();
  static void SetJant(std::vector<Object*>& j);
  static void SetColor(Material* m, Color c);
  static void SetCamColor(Material* m, Color c);
  void showChoice(std::vector<Object*>& arr, int i, const char* what);

  std::string plakaString;
  int jant_str = 0;
  int spoyler_str = 0;
  int egzoz_str = 0;
  int renk_str = 0;
  int camRenk_str = 0;
};

}  // namespace bay
