#include "menu/main_menu.h"

namespace bay {

void MainMenu::onStart() {
  clearChoices();
  showStoredSettings();
  showStoredChoices();
}

}  // namespace bay
