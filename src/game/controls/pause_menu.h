// The pause menu, and the way out of a run that it shares with the result panels: Restart, the
// garage and the main menu, each also in a variant for the pause menu that ends the pause first.
// Pausing stops the game's clock and every sound and hides the on-screen controls; nothing
// pauses once the level has a result.
#pragma once

#include "controls/panel_part.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace bay {

class PauseMenu : public PanelPart {
public:
  Object* control = nullptr;    // the on-screen controls, hidden while paused
  Object* pauseObje = nullptr;  // the pause menu
  bool pause_degeri = false;

  void Pause();
  void Continue() { pause_function(); }
  void pause_function();
  void Restart_Pause();
  void Ana_Menu_Pause();
  void Garaj_Pause();
  void Restart();
  void Ana_Menu();
  void Garaj();
  void TogglePause();

protected:
  template <class T>
  static void describePart(Describe<T>& d) {
    d.field("control", &PauseMenu::control)
        .field("pauseObje", &PauseMenu::pauseObje)
        .field("pause_degeri", &PauseMenu::pause_degeri);
    d.op("Pause", &PauseMenu::Pause)
        .op("Continue", &PauseMenu::Continue)
        .op("pause_function", &PauseMenu::pause_function)
        .op("Restart_Pause", &PauseMenu::Restart_Pause)
        .op("Ana_Menu_Pause", &PauseMenu::Ana_Menu_Pause)
        .op("Garaj_Pause", &PauseMenu::Garaj_Pause)
        .op("Restart", &PauseMenu::Restart)
        .op("Ana_Menu", &PauseMenu::Ana_Menu)
        .op("Garaj", &PauseMenu::Garaj)
        .op("TogglePause", &PauseMenu::TogglePause);
  }
};

}  // namespace bay
