// The main menu: its panels and how they slide, the settings it stores, the quit and logout
// flows, and the mode list that leads into the game.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/wheel_collider.h"
#include "state/run_session.h"

namespace bay {

class MainMenu : public Component {
public:
  Object* ana_menu = nullptr;  // main panel
  Object* modes = nullptr;     // mode list
  Object* garage = nullptr;
  Object* settings = nullptr;
  Object* loading = nullptr;       // the loading overlay
  Object* confirmation = nullptr;  // quit confirmation
  Object* logoutConfirmation = nullptr;
  std::vector<UiRect*> konum;       // parking place left, centre, parking place right
  std::vector<UiRect*> kutu;        // the four steering-scheme places
  Object* kutu_ = nullptr;          // the frame that moves onto the chosen scheme
  Object* gearTick = nullptr;       // shown while the manual gearbox is chosen
  Object* autoScaleTick = nullptr;  // shown while the automatic resolution is on
  Slider* sound = nullptr;          // volume

  // The garage: its seven sub-panels and the showroom car.
  Object* Renk_btn = nullptr;  // paint
  Object* Cam_btn = nullptr;   // window tint
  Object* Jant_btn = nullptr;  // rims
  Object* Spoyler_btn = nullptr;
  Object* Egzoz_btn = nullptr;  // exhaust
  Object* Suspansiyon_btn = nullptr;
  Object* Plaka_btn = nullptr;                                                  // number plate
  Material* mat = nullptr;                                                      // the showroom car's paint
  Material* mat3 = nullptr;                                                     // its window glass
  std::vector<Object*> j_0, j_1, j_2, j_3, j_4, j_5, j_6, j_7, j_8, j_9, j_10;  // rim sets, one object a wheel
  std::vector<Object*> spoyler;                                                 // choice N at N; 0 is none
  std::vector<Object*> egzoz;                                                   // choice N at N; 0 is the standard one
  Slider* slid_right = nullptr;                                                 // suspension
  std::vector<WheelCollider*> wheelCol;
  InputField* plakaField = nullptr;
  TextLabel3D* plakaText = nullptr;
  TextLabel3D* plakaText2 = nullptr;  // the other plate, showing the same text

  static void describe(Describe<MainMenu>& d);

  void onStart() override;

  // Panels.
  void Play();
  void Garage();
  void Settings();
  void Modes_back();
  void Garage_back();
  void Settings_back();
  void OriantationQuit();
  void NoSelect();
  void Quit();
  void OriantationLogout();
  void LogoutNoSelect();
  void Logout();
  // Settings.
  void SteeringLeft();
  void SteeringRight();
  void Ok();
  void Tilt();
  void Slider_sound();
  void ManuelGear();
  void AutoScale();
  // The garage.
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
  void chooseColor(int i);    // R_i
  void chooseTint(int i);     // Cam_i
  void chooseRims(int i);     // J_i
  void chooseSpoiler(int i);  // S_i
  void chooseExhaust(int i);  // E_i
  // The choice buttons: R_ paint, Cam_ tint, J_ rims, S_ spoiler, E_ exhaust.
  void R_0() { chooseColor(0); }
  void R_1() { chooseColor(1); }
  void R_2() { chooseColor(2); }
  void R_3() { chooseColor(3); }
  void R_4() { chooseColor(4); }
  void R_5() { chooseColor(5); }
  void R_6() { chooseColor(6); }
  void R_7() { chooseColor(7); }
  void R_8() { chooseColor(8); }
  void R_9() { chooseColor(9); }
  void R_10() { chooseColor(10); }
  void Cam_0() { chooseTint(0); }
  void Cam_1() { chooseTint(1); }
  void Cam_2() { chooseTint(2); }
  void Cam_3() { chooseTint(3); }
  void Cam_4() { chooseTint(4); }
  void Cam_5() { chooseTint(5); }
  void Cam_6() { chooseTint(6); }
  void Cam_7() { chooseTint(7); }
  void Cam_8() { chooseTint(8); }
  void Cam_9() { chooseTint(9); }
  void Cam_10() { chooseTint(10); }
  void J_0() { chooseRims(0); }
  void J_1() { chooseRims(1); }
  void J_2() { chooseRims(2); }
  void J_3() { chooseRims(3); }
  void J_4() { chooseRims(4); }
  void J_5() { chooseRims(5); }
  void J_6() { chooseRims(6); }
  void J_7() { chooseRims(7); }
  void J_8() { chooseRims(8); }
  void J_9() { chooseRims(9); }
  void J_10() { chooseRims(10); }
  void S_0() { chooseSpoiler(0); }
  void S_1() { chooseSpoiler(1); }
  void S_2() { chooseSpoiler(2); }
  void S_3() { chooseSpoiler(3); }
  void S_4() { chooseSpoiler(4); }
  void S_5() { chooseSpoiler(5); }
  void S_6() { chooseSpoiler(6); }
  void S_7() { chooseSpoiler(7); }
  void S_8() { chooseSpoiler(8); }
  void S_9() { chooseSpoiler(9); }
  void S_10() { chooseSpoiler(10); }
  void E_0() { chooseExhaust(0); }
  void E_1() { chooseExhaust(1); }
  void E_2() { chooseExhaust(2); }
  void E_3() { chooseExhaust(3); }
  void E_4() { chooseExhaust(4); }
  void Slider_Right();
  void PlakaField();
  // The mode list.
  void Free();
  void Drift_Mode();
  void Stunt_Mode();
  void Parking();
  void Career();
  void Checkpoint();

  static void clearModeFlags();

private:
  void restoreShowroomCar();
  void showPlate();
  std::vector<Object*>& rimSet(int i);
  void SetColor(int i, Material* m, Color c);
  void SetCamColor(int i, Material* m, Color c);
  void ResetJant();
  void SetJant(std::vector<Object*>& j, int i);
  static void ResetArray(std::vector<Object*>& arr);
  void showChoice(std::vector<Object*>& arr, int i, const char* what);

  int renk_str = 0;
  int camRenk_str = 0;
  int jant_str = 0;
  int spoyler_str = 0;
  int egzoz_str = 0;

  void showLoading();
  void startRun(GameMode mode);
  void openLevelList(GameMode mode, const char* levelScene);
  // The slide forward (leaving panel to the left) and back (leaving panel to the right).
  void Move(Object* left, Object* center);
  void MoveBack(Object* center, Object* right);
  void slideTo(Object* panel, std::size_t place);
  void chooseScheme(int scheme);
  void moveFrameTo(int scheme);
  void showQuitConfirmation();
};

}  // namespace bay
