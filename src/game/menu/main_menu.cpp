/*
 * Starts the menu from cleared choices and the stored settings, and turns Escape into goBack.
 */
#include "menu/main_menu.h"

#include "platform/input.h"
#include "platform/publisher.h"

namespace bay {

void MainMenu::onStart() {
  clearChoices();
  showStoredSettings();
  showStoredChoices();
}

void MainMenu::onFrame() {
  if (input().keyDown(Key::Escape) && !publisher().coversGame()) goBack();
}

}  // namespace bay
