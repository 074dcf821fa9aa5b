// The main menu's panels and how they slide between three places, the quit and logout
// confirmations, and the loading overlay. A part of the Menu component (menu/main_menu.h).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace bay {

class MenuPanels {
public:
  Object* ana_menu = nullptr;  // main panel
  Object* modes = nullptr;     // mode list
  Object* garage = nullptr;
  Object* settings = nullptr;
  Object* loading = nullptr;       // the loading overlay
  Object* confirmation = nullptr;  // quit confirmation
  Object* logoutConfirmation = nullptr;
  std::vector<UiRect*> konum;  // parking place left, centre, parking place right

  template <class T>
  static void describePart(Describe<T>& d) {
    d.field("ana_menu", &MenuPanels::ana_menu)
        .field("modes", &MenuPanels::modes)
        .field("garage", &MenuPanels::garage)
        .field("settings", &MenuPanels::settings)
        .field("loading", &MenuPanels::loading)
        .field("confirmation", &MenuPanels::confirmation)
        .field("logoutConfirmation", &MenuPanels::logoutConfirmation)
        .field("konum", &MenuPanels::konum)
        .op("Play", &MenuPanels::Play)
        .op("Garage", &MenuPanels::openGarage)
        .op("Settings", &MenuPanels::openSettings)
        .op("Modes_back", &MenuPanels::Modes_back)
        .op("Garage_back", &MenuPanels::Garage_back)
        .op("Settings_back", &MenuPanels::Settings_back)
        .op("OriantationQuit", &MenuPanels::OriantationQuit)
        .op("NoSelect", &MenuPanels::NoSelect)
        .op("Quit", &MenuPanels::Quit)
        .op("OriantationLogout", &MenuPanels::OriantationLogout)
        .op("LogoutNoSelect", &MenuPanels::LogoutNoSelect)
        .op("Logout", &MenuPanels::Logout);
  }

  void Play();
  void openGarage();
  void openSettings();
  void Modes_back();
  void Garage_back();
  void Settings_back();
  void OriantationQuit();
  void NoSelect();
  void Quit();
  void OriantationLogout();
  void LogoutNoSelect();
  void Logout();

  // The slide forward (leaving panel to the left) and back (leaving panel to the right).
  void Move(Object* left, Object* center);
  void MoveBack(Object* center, Object* right);
  void showLoading();
  // The back key (and Escape): the panel in the centre slides back the way it came; on the
  // main panel it asks to quit, as the Quit button does. Nothing while the loading overlay is up.
  void goBack();

protected:
  ~MenuPanels() = default;
  // The component this is part of, for its tweens.
  virtual Component& owner() = 0;
  // Closes `panel` if it is one of the garage's own panels (a colour, the rims, ...).
  virtual bool closeGaragePanel(Object* panel) = 0;

private:
  void slideTo(Object* panel, std::size_t place);
  void showQuitConfirmation();

  Object* centre_ = nullptr;  // the panel slid to the centre last (none yet: the main panel)
};

}  // namespace bay
