/*
 * Slides the menu's panels between three places and remembers which one is in the centre. Opening
 * or closing a panel reports to AdShow, then calls Move or MoveBack, which start the tweens and
 * set centre_. goBack reads centre_ to pick the matching way back, and hands panels it does not
 * know to closeGaragePanel.
 */
#include "menu/menu_panels.h"

#include "platform/tween.h"
#include "publisher/ad_show.h"

namespace bay {

namespace {
constexpr float kSlideSeconds = 1.0f;
}

void MenuPanels::slideTo(Object* panel, std::size_t place) {
  // A missing panel or place skips this slide only; the caller still slides the other panel and
  // updates centre_.
  if (!panel || place >= konum.size() || !konum[place]) return;
  Vec3 at = konum[place]->transform().localPosition();
  TweenOptions slide;
  slide.duration = kSlideSeconds;
  slide.ease = Ease::ExpoInOut;
  owner().tweens().moveTo(*panel, Vec3(at.x, at.y, 0.0f), slide);
}

void MenuPanels::Move(Object* left, Object* center) {
  slideTo(left, 0);
  slideTo(center, 1);
  // Set at once, not when the tween ends, so a back key pressed during the one-second slide
  // already acts on the arriving panel.
  centre_ = center;
}

void MenuPanels::MoveBack(Object* center, Object* right) {
  slideTo(center, 1);
  slideTo(right, 2);
  centre_ = center;
}

void MenuPanels::goBack() {
  if (loading && loading->activeSelf()) return;
  Object* at = centre_ ? centre_ : ana_menu;
  if (at == ana_menu)
    OriantationQuit();
  else if (at == modes)
    Modes_back();
  else if (at == garage)
    Garage_back();
  else if (at == settings)
    Settings_back();
  else if (at == confirmation)
    NoSelect();
  else if (at == logoutConfirmation)
    LogoutNoSelect();
  else
    closeGaragePanel(at);
}

void MenuPanels::Play() {
  AdShow::AdLevelChoose();
  Move(ana_menu, modes);
}
void MenuPanels::openGarage() {
  AdShow::AdCom();
  Move(ana_menu, garage);
}
void MenuPanels::openSettings() {
  AdShow::AdCom();
  Move(ana_menu, settings);
}
void MenuPanels::Modes_back() {
  AdShow::AdHome();
  MoveBack(ana_menu, modes);
}
void MenuPanels::Garage_back() {
  AdShow::AdHome();
  MoveBack(ana_menu, garage);
}
void MenuPanels::Settings_back() {
  AdShow::AdHome();
  MoveBack(ana_menu, settings);
}

void MenuPanels::showQuitConfirmation() {
  AdShow::AdCom();
  Move(ana_menu, confirmation);
}

void MenuPanels::OriantationQuit() {
  // The service decides: the game's own confirmation, or the service's quit dialog. Its answer
  // may come after the menu is gone: the waiting callback is dropped when this scene unloads.
  AdShow::AdQuitFrom([this] { showQuitConfirmation(); });
}
// Uses Move, not MoveBack: the confirmation leaves to the left place, where opening it had parked
// the main panel.
void MenuPanels::NoSelect() {
  AdShow::AdHome();
  Move(confirmation, ana_menu);
}
void MenuPanels::Quit() { AdShow::AdQuit(); }
void MenuPanels::OriantationLogout() {
  AdShow::AdCom();
  Move(ana_menu, logoutConfirmation);
}
void MenuPanels::LogoutNoSelect() {
  AdShow::AdHome();
  Move(logoutConfirmation, ana_menu);
}
void MenuPanels::Logout() { AdShow::AdLogout(); }

// While the overlay is active, goBack returns without doing anything.
void MenuPanels::showLoading() {
  if (loading) loading->setActive(true);
}

}  // namespace bay
