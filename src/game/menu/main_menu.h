// The main menu, registered as "Menu": one component assembled from its parts, each with its
// own fields and operations, so scene data and scenarios keep one type to name (Menu/Menu.R_3,
// Menu.Park). The parts reach the component's services and each other through the few hooks
// this class implements.
#pragma once

#include "garage/garage.h"
#include "menu/menu_panels.h"
#include "menu/mode_list.h"
#include "menu/settings_panel.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class MainMenu : public Component, public MenuPanels, public SettingsPanel, public Garage, public ModeList {
public:
  static void describe(Describe<MainMenu>& d) {
    MenuPanels::describePart(d);
    SettingsPanel::describePart(d);
    Garage::describePart(d);
    ModeList::describePart(d);
  }

  void onStart() override;
  void onFrame() override;

private:
  Component& owner() override { return *this; }
  void slideInSubPanel(Object* panel) override { Move(garage, panel); }
  void slideOutSubPanel(Object* panel) override { MoveBack(garage, panel); }
  void showLoading() override { MenuPanels::showLoading(); }
  bool closeGaragePanel(Object* panel) override { return closeSubPanelIfOurs(panel); }
};

}  // namespace bay
