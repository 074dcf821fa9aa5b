// The menu's garage: its seven sub-panels and the showroom car they dress (paint, window tint,
// rims, spoiler, exhaust, suspension, number plate). Each choice dresses the car first and is
// stored at once; there is no confirm step. A part of the Menu component (menu/main_menu.h).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "garage/garage_colors.h"
#include "garage/part_choices.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/wheel_collider.h"

namespace bay {

class Garage {
public:
  Object* Renk_btn = nullptr;  // paint
  Object* Cam_btn = nullptr;   // window tint
  Object* Jant_btn = nullptr;  // rims
  Object* Spoyler_btn = nullptr;
  Object* Egzoz_btn = nullptr;  // exhaust
  Object* Suspansiyon_btn = nullptr;
  Object* Plaka_btn = nullptr;   // number plate
  Material* mat = nullptr;       // the showroom car's paint
  Material* mat3 = nullptr;      // its window glass
  garage::RimSets rims;          // rim set N at N, one object a wheel
  std::vector<Object*> spoyler;  // choice N at N; 0 is none
  std::vector<Object*> egzoz;    // choice N at N; 0 is the standard one
  Slider* slid_right = nullptr;  // suspension
  std::vector<WheelCollider*> wheelCol;
  InputField* plakaField = nullptr;
  TextLabel3D* plakaText = nullptr;
  TextLabel3D* plakaText2 = nullptr;  // the other plate, showing the same text

  template <class T>
  static void describePart(Describe<T>& d) {
    d.field("Renk_btn", &Garage::Renk_btn)
        .field("Cam_btn", &Garage::Cam_btn)
        .field("Jant_btn", &Garage::Jant_btn)
        .field("Spoyler_btn", &Garage::Spoyler_btn)
        .field("Egzoz_btn", &Garage::Egzoz_btn)
        .field("Suspansiyon_btn", &Garage::Suspansiyon_btn)
        .field("Plaka_btn", &Garage::Plaka_btn)
        .field("mat", &Garage::mat)
        .field("mat3", &Garage::mat3);
    for (std::size_t i = 0; i < garage::kChoices; ++i) d.field("j_" + std::to_string(i), &Garage::rims, i);
    d.field("spoyler", &Garage::spoyler)
        .field("egzoz", &Garage::egzoz)
        .field("slid_right", &Garage::slid_right)
        .field("wheelCol", &Garage::wheelCol)
        .field("plakaField", &Garage::plakaField)
        .field("plakaText", &Garage::plakaText)
        .field("plakaText2", &Garage::plakaText2)
        .op("Renk", &Garage::Renk)
        .op("Cam", &Garage::Cam)
        .op("Jant", &Garage::Jant)
        .op("Spoyler", &Garage::Spoyler)
        .op("Egzoz", &Garage::Egzoz)
        .op("Suspansiyon", &Garage::Suspansiyon)
        .op("Plaka", &Garage::Plaka)
        .op("Renk_back", &Garage::Renk_back)
        .op("Cam_back", &Garage::Cam_back)
        .op("Jant_back", &Garage::Jant_back)
        .op("Spoyler_back", &Garage::Spoyler_back)
        .op("Egzoz_back", &Garage::Egzoz_back)
        .op("Suspansiyon_back", &Garage::Suspansiyon_back)
        .op("Plaka_back", &Garage::Plaka_back)
        .op("Slider_Right", &Garage::Slider_Right)
        .op("PlakaField", &Garage::PlakaField);
    // The rows of choice buttons: R_ paint, Cam_ tint, J_ rims, S_ spoiler, E_ exhaust.
    auto row = [&d](const char* prefix, void (Garage::*choose)(int), int count) {
      for (int i = 0; i < count; ++i) d.op(prefix + std::to_string(i), choose, i);
    };
    row("R_", &Garage::chooseColor, garage::kChoices);
    row("Cam_", &Garage::chooseTint, garage::kChoices);
    row("J_", &Garage::chooseRims, garage::kChoices);
    row("S_", &Garage::chooseSpoiler, garage::kChoices);
    row("E_", &Garage::chooseExhaust, garage::kExhausts);
    // The same choices with the index given by the event: "Menu/Menu.chooseColor 3".
    d.op("chooseColor", &Garage::chooseColor)
        .op("chooseTint", &Garage::chooseTint)
        .op("chooseRims", &Garage::chooseRims)
        .op("chooseSpoiler", &Garage::chooseSpoiler)
        .op("chooseExhaust", &Garage::chooseExhaust);
  }

  // The sub-panels, in and out.
  void Renk();
  void Cam();
  void Jant();
  void Spoyler();
  void Egzoz();
  void Suspansiyon();
  void Plaka();
  void Renk_back();
  void Cam_back();
  void Jant_back();
  void Spoyler_back();
  void Egzoz_back();
  void Suspansiyon_back();
  void Plaka_back();
  // The choices.
  void chooseColor(int i);
  void chooseTint(int i);
  void chooseRims(int i);
  void chooseSpoiler(int i);
  void chooseExhaust(int i);
  void Slider_Right();
  void PlakaField();

protected:
  ~Garage() = default;
  // The component this is part of, for its store and log.
  virtual Component& owner() = 0;
  // The menu's slides: the garage panel leaves to the left and `panel` comes to the centre, and
  // back again, the garage to the centre and `panel` to the right.
  virtual void slideInSubPanel(Object* panel) = 0;
  virtual void slideOutSubPanel(Object* panel) = 0;
  // Dresses the showroom car as stored, when the menu starts.
  void showStoredChoices();
  // Slides `panel` back out if it is one of the garage's own panels; false if it is not.
  bool closeSubPanelIfOurs(Object* panel);

private:
  void openSubPanel(Object* panel);
  void closeSubPanel(Object* panel);
  void restoreShowroomCar();
  void showPlate();
  bool isChoice(int i, int count, const char* what);
  void SetColor(int i, Material* m, Color c);
  void SetCamColor(int i, Material* m, Color c);

  int renk_str = 0;
  int camRenk_str = 0;
  int jant_str = 0;
  int spoyler_str = 0;
  int egzoz_str = 0;
  // While the menu's start shows the stored suspension: a missing key stays missing, so the
  // gameplay car keeps its own default.
  bool restoringSuspension_ = false;
};

}  // namespace bay
