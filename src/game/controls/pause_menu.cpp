#include "controls/pause_menu.h"

#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "publisher/ad_show.h"
#include "state/scene_names.h"

namespace bay {

void PauseMenu::Pause() {
  if (resultShown) return;  // the result panel has the screen: nothing to pause
  AdShow::AdPause();
  show(pauseObje, true);
  owner().audio().setPaused(true);
  owner().time().setTimeScale(0.0f);
  show(control, false);
}

void PauseMenu::pause_function() {
  if (!pauseObje) return;
  show(pauseObje, false);
  owner().audio().setPaused(false);
  owner().time().setTimeScale(1.0f);
  pause_degeri = false;
  show(control, !resultShown);
}

// The time scale and the audio pause outlive a scene load: the pause ends before leaving.
void PauseMenu::Restart_Pause() {
  pause_function();
  Restart();
}

void PauseMenu::Ana_Menu_Pause() {
  pause_function();
  AdShow::AdHome();
  owner().scene().load(scenes::kMenu);
}

void PauseMenu::Garaj_Pause() {
  pause_function();
  Garaj();
}

void PauseMenu::Restart() { owner().scene().load(owner().scene().name()); }

void PauseMenu::Ana_Menu() {
  AdShow::AdHome();
  owner().scene().load(scenes::kMenu);
}

void PauseMenu::Garaj() { owner().scene().load(scenes::kLevelCp); }

void PauseMenu::TogglePause() {
  if (resultShown) return;
  const bool was = pause_degeri;
  pause_degeri = !pause_degeri;
  owner().time().setTimeScale(was ? 1.0f : 0.0f);
}

}  // namespace bay
