#include "menu/menu.h"

#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/tween.h"
#include "services/ad_show.h"
#include "state/level_selection.h"
#include "state/mode_flags.h"
#include "state/persistent_keys.h"
#include "state/scene_names.h"

namespace bay {

namespace {
constexpr float kSlideSeconds = 1.0f;
}

bool& Menu::free = ModeFlags::free;
bool& Menu::Drift = ModeFlags::drift;
bool& Menu::Stunt = ModeFlags::stunt;
bool& Menu::Park = ModeFlags::park;
bool& Menu::career = ModeFlags::career;
bool& Menu::checkpoint = ModeFlags::checkpoint;

void Menu::describe(Describe<Menu>& d) {
  d.field("ana_menu", &Menu::ana_menu)
      .field("modes", &Menu::modes)
      .field("garage", &Menu::garage)
      .field("settings", &Menu::settings)
      .field("loading", &Menu::loading)
      .field("confirmation", &Menu::confirmation)
      .field("logoutConfirmation", &Menu::logoutConfirmation)
      .field("konum", &Menu::konum)
      .field("kutu", &Menu::kutu)
      .field("kutu_", &Menu::kutu_)
      .field("gearTick", &Menu::gearTick)
      .field("sound", &Menu::sound)
      .op("Play", &Menu::Play)
      .op("Garage", &Menu::Garage)
      .op("Settings", &Menu::Settings)
      .op("Modes_back", &Menu::Modes_back)
      .op("Garage_back", &Menu::Garage_back)
      .op("Settings_back", &Menu::Settings_back)
      .op("OriantationQuit", &Menu::OriantationQuit)
      .op("NoSelect", &Menu::NoSelect)
      .op("Quit", &Menu::Quit)
      .op("OriantationLogout", &Menu::OriantationLogout)
      .op("LogoutNoSelect", &Menu::LogoutNoSelect)
      .op("Logout", &Menu::Logout)
      .op("SteeringLeft", &Menu::SteeringLeft)
      .op("SteeringRight", &Menu::SteeringRight)
      .op("Ok", &Menu::Ok)
      .op("Tilt", &Menu::Tilt)
      .op("Slider_sound", &Menu::Slider_sound)
      .op("ManuelGear", &Menu::ManuelGear)
      .op("Free", &Menu::Free)
      .op("Drift_Mode", &Menu::Drift_Mode)
      .op("Stunt_Mode", &Menu::Stunt_Mode)
      .op("Parking", &Menu::Parking)
      .op("Career", &Menu::Career)
      .op("Checkpoint", &Menu::Checkpoint)
      .staticField("free", &Menu::free)
      .staticField("Drift", &Menu::Drift)
      .staticField("Stunt", &Menu::Stunt)
      .staticField("Park", &Menu::Park)
      .staticField("career", &Menu::career)
      .staticField("checkpoint", &Menu::checkpoint);
}

void Menu::clearModeFlags() { ModeFlags::clear(); }

void Menu::onStart() {
  clearModeFlags();
  if (gearTick) gearTick->setActive(keys::manuelGear.read(store()) != 0);
  // The slider reports the restored value to its change handler, which sets the listener volume.
  if (sound) sound->setValue(keys::sound.read(store()));
  moveFrameTo(keys::control.read(store()));
  Level_Cp::selectedLeveL_cp = -1;
  Level_Park::selectedLeveL_park = -1;
  Level_Career::selectedLeveL_career = -1;
}

void Menu::slideTo(Object* panel, std::size_t place) {
  if (!panel || place >= konum.size() || !konum[place]) return;
  Vec3 at = konum[place]->transform().localPosition();
  TweenOptions slide;
  slide.duration = kSlideSeconds;
  slide.ease = Ease::ExpoInOut;
  tweens().moveTo(*panel, Vec3(at.x, at.y, 0.0f), slide);
}

void Menu::Move(Object* left, Object* center) {
  slideTo(left, 0);
  slideTo(center, 1);
}

void Menu::MoveBack(Object* center, Object* right) {
  slideTo(center, 1);
  slideTo(right, 2);
}

void Menu::Play() {
  AdShow::AdLevelChoose();
  Move(ana_menu, modes);
}
void Menu::Garage() {
  AdShow::AdCom();
  Move(ana_menu, garage);
}
void Menu::Settings() {
  AdShow::AdCom();
  Move(ana_menu, settings);
}
void Menu::Modes_back() {
  AdShow::AdHome();
  MoveBack(ana_menu, modes);
}
void Menu::Garage_back() {
  AdShow::AdHome();
  MoveBack(ana_menu, garage);
}
void Menu::Settings_back() {
  AdShow::AdHome();
  MoveBack(ana_menu, settings);
}

void Menu::showQuitConfirmation() {
  AdShow::AdCom();
  Move(ana_menu, confirmation);
}

void Menu::OriantationQuit() {
  // The service decides: the game's own confirmation, or the service's quit dialog. Its answer
  // may come after the menu is gone: the waiting callback is dropped when this scene unloads.
  AdShow::AdQuitFrom([this] { showQuitConfirmation(); });
}
void Menu::NoSelect() {
  AdShow::AdHome();
  Move(confirmation, ana_menu);
}
void Menu::Quit() { AdShow::AdQuit(); }
void Menu::OriantationLogout() {
  AdShow::AdCom();
  Move(ana_menu, logoutConfirmation);
}
void Menu::LogoutNoSelect() {
  AdShow::AdHome();
  Move(logoutConfirmation, ana_menu);
}
void Menu::Logout() { AdShow::AdLogout(); }

void Menu::moveFrameTo(int scheme) {
  // A stored scheme outside the four places shows the first one, as the levels read it.
  if (scheme < 0 || scheme > 3) scheme = 0;
  if (!kutu_ || std::size_t(scheme) >= kutu.size() || !kutu[std::size_t(scheme)]) return;
  Vec3 at = kutu[std::size_t(scheme)]->transform().localPosition();
  TweenOptions move;  // the default second and easing
  tweens().moveTo(*kutu_, Vec3(at.x, at.y, 0.0f), move);
}

void Menu::chooseScheme(int scheme) {
  keys::control.write(store(), scheme);
  moveFrameTo(scheme);
}
void Menu::SteeringLeft() { chooseScheme(0); }
void Menu::SteeringRight() { chooseScheme(1); }
void Menu::Ok() { chooseScheme(2); }
void Menu::Tilt() { chooseScheme(3); }

void Menu::Slider_sound() {
  if (!sound) return;
  keys::sound.write(store(), sound->value());
  audio().setMasterVolume(keys::sound.read(store()));
}

void Menu::ManuelGear() {
  const bool manual = keys::manuelGear.read(store()) != 0;
  keys::manuelGear.write(store(), manual ? 0 : 1);
  if (gearTick) gearTick->setActive(!manual);
}

void Menu::showLoading() {
  if (loading) loading->setActive(true);
}

// Free, Drift and Stunt go straight to the gameplay scene.
void Menu::startRun(bool& modeFlag) {
  AdShow::AdLoad();
  showLoading();
  modeFlag = true;
  scene().load(scenes::kGameplay);
  AdShow::AdLoadEnd();
}

// Park, Career and Checkpoint go to their level list first.
void Menu::openLevelList(bool& modeFlag, const char* levelScene) {
  AdShow::AdLevelChoose();
  showLoading();
  modeFlag = true;
  scene().load(levelScene);
}

void Menu::Free() { startRun(free); }
void Menu::Drift_Mode() { startRun(Drift); }
void Menu::Stunt_Mode() { startRun(Stunt); }
void Menu::Parking() { openLevelList(Park, scenes::kLevelPark); }
void Menu::Career() { openLevelList(career, scenes::kLevelCareer); }
void Menu::Checkpoint() { openLevelList(checkpoint, scenes::kLevelCp); }

}  // namespace bay
