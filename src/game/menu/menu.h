// The main menu: its panels and how they slide, the settings it stores, the quit and logout
// flows, and the mode list that leads into the game.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace bay {

class Menu : public Component {
public:
  // The mode flags (ModeFlags, kept in state/) under the names scene data and the game's code
  // know them by.
  static bool& free;
  static bool& Drift;
  static bool& Stunt;
  static bool& Park;
  static bool& career;
  static bool& checkpoint;

  Object* ana_menu = nullptr;  // main panel
  Object* modes = nullptr;     // mode list
  Object* garage = nullptr;
  Object* settings = nullptr;
  Object* loading = nullptr;       // the loading overlay
  Object* confirmation = nullptr;  // quit confirmation
  Object* logoutConfirmation = nullptr;
  std::vector<UiRect*> konum;  // parking place left, centre, parking place right
  std::vector<UiRect*> kutu;   // the four steering-scheme places
  Object* kutu_ = nullptr;     // the frame that moves onto the chosen scheme
  Object* gearTick = nullptr;  // shown while the manual gearbox is chosen
  Slider* sound = nullptr;     // volume

  static void describe(Describe<Menu>& d);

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
  // The mode list.
  void Free();
  void Drift_Mode();
  void Stunt_Mode();
  void Parking();
  void Career();
  void Checkpoint();

  static void clearModeFlags();

private:
  void showLoading();
  void startRun(bool& modeFlag);
  void openLevelList(bool& modeFlag, const char* levelScene);
  // The slide forward (leaving panel to the left) and back (leaving panel to the right).
  void Move(Object* left, Object* center);
  void MoveBack(Object* center, Object* right);
  void slideTo(Object* panel, std::size_t place);
  void chooseScheme(int scheme);
  void moveFrameTo(int scheme);
  void showQuitConfirmation();
};

}  // namespace bay
