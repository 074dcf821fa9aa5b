#include "menu/main_menu.h"

#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/tween.h"
#include "publisher/ad_show.h"
#include "state/level_buttons.h"
#include "state/mode_flags.h"
#include "state/persistent_keys.h"
#include "state/scene_names.h"

namespace bay {

namespace {
constexpr float kSlideSeconds = 1.0f;
}

void MainMenu::describe(Describe<MainMenu>& d) {
  d.field("ana_menu", &MainMenu::ana_menu)
      .field("modes", &MainMenu::modes)
      .field("garage", &MainMenu::garage)
      .field("settings", &MainMenu::settings)
      .field("loading", &MainMenu::loading)
      .field("confirmation", &MainMenu::confirmation)
      .field("logoutConfirmation", &MainMenu::logoutConfirmation)
      .field("konum", &MainMenu::konum)
      .field("kutu", &MainMenu::kutu)
      .field("kutu_", &MainMenu::kutu_)
      .field("gearTick", &MainMenu::gearTick)
      .field("autoScaleTick", &MainMenu::autoScaleTick)
      .field("sound", &MainMenu::sound)
      .field("Renk_btn", &MainMenu::Renk_btn)
      .field("Cam_btn", &MainMenu::Cam_btn)
      .field("Jant_btn", &MainMenu::Jant_btn)
      .field("Spoyler_btn", &MainMenu::Spoyler_btn)
      .field("Egzoz_btn", &MainMenu::Egzoz_btn)
      .field("Suspansiyon_btn", &MainMenu::Suspansiyon_btn)
      .field("Plaka_btn", &MainMenu::Plaka_btn)
      .field("mat", &MainMenu::mat)
      .field("mat3", &MainMenu::mat3)
      .field("j_0", &MainMenu::j_0)
      .field("j_1", &MainMenu::j_1)
      .field("j_2", &MainMenu::j_2)
      .field("j_3", &MainMenu::j_3)
      .field("j_4", &MainMenu::j_4)
      .field("j_5", &MainMenu::j_5)
      .field("j_6", &MainMenu::j_6)
      .field("j_7", &MainMenu::j_7)
      .field("j_8", &MainMenu::j_8)
      .field("j_9", &MainMenu::j_9)
      .field("j_10", &MainMenu::j_10)
      .field("spoyler", &MainMenu::spoyler)
      .field("egzoz", &MainMenu::egzoz)
      .field("slid_right", &MainMenu::slid_right)
      .field("wheelCol", &MainMenu::wheelCol)
      .field("plakaField", &MainMenu::plakaField)
      .field("plakaText", &MainMenu::plakaText)
      .field("plakaText2", &MainMenu::plakaText2)
      .op("Play", &MainMenu::Play)
      .op("Garage", &MainMenu::Garage)
      .op("Settings", &MainMenu::Settings)
      .op("Modes_back", &MainMenu::Modes_back)
      .op("Garage_back", &MainMenu::Garage_back)
      .op("Settings_back", &MainMenu::Settings_back)
      .op("OriantationQuit", &MainMenu::OriantationQuit)
      .op("NoSelect", &MainMenu::NoSelect)
      .op("Quit", &MainMenu::Quit)
      .op("OriantationLogout", &MainMenu::OriantationLogout)
      .op("LogoutNoSelect", &MainMenu::LogoutNoSelect)
      .op("Logout", &MainMenu::Logout)
      .op("SteeringLeft", &MainMenu::SteeringLeft)
      .op("SteeringRight", &MainMenu::SteeringRight)
      .op("Ok", &MainMenu::Ok)
      .op("Tilt", &MainMenu::Tilt)
      .op("Slider_sound", &MainMenu::Slider_sound)
      .op("ManuelGear", &MainMenu::ManuelGear)
      .op("AutoScale", &MainMenu::AutoScale)
      .op("Renk", &MainMenu::Renk)
      .op("Cam", &MainMenu::Cam)
      .op("Jant", &MainMenu::Jant)
      .op("Spoyler", &MainMenu::Spoyler)
      .op("Egzoz", &MainMenu::Egzoz)
      .op("Suspansiyon", &MainMenu::Suspansiyon)
      .op("Plaka", &MainMenu::Plaka)
      .op("Renk_back", &MainMenu::Renk_back)
      .op("Cam_back", &MainMenu::Cam_back)
      .op("Jant_back", &MainMenu::Jant_back)
      .op("Spoyler_back", &MainMenu::Spoyler_back)
      .op("Egzoz_back", &MainMenu::Egzoz_back)
      .op("Suspansiyon_back", &MainMenu::Suspansiyon_back)
      .op("Plaka_back", &MainMenu::Plaka_back)
      .op("Slider_Right", &MainMenu::Slider_Right)
      .op("PlakaField", &MainMenu::PlakaField)
      .op("Free", &MainMenu::Free)
      .op("Drift_Mode", &MainMenu::Drift_Mode)
      .op("Stunt_Mode", &MainMenu::Stunt_Mode)
      .op("Parking", &MainMenu::Parking)
      .op("Career", &MainMenu::Career)
      .op("Checkpoint", &MainMenu::Checkpoint)
      .op("R_0", &MainMenu::R_0)
      .op("R_1", &MainMenu::R_1)
      .op("R_2", &MainMenu::R_2)
      .op("R_3", &MainMenu::R_3)
      .op("R_4", &MainMenu::R_4)
      .op("R_5", &MainMenu::R_5)
      .op("R_6", &MainMenu::R_6)
      .op("R_7", &MainMenu::R_7)
      .op("R_8", &MainMenu::R_8)
      .op("R_9", &MainMenu::R_9)
      .op("R_10", &MainMenu::R_10)
      .op("Cam_0", &MainMenu::Cam_0)
      .op("Cam_1", &MainMenu::Cam_1)
      .op("Cam_2", &MainMenu::Cam_2)
      .op("Cam_3", &MainMenu::Cam_3)
      .op("Cam_4", &MainMenu::Cam_4)
      .op("Cam_5", &MainMenu::Cam_5)
      .op("Cam_6", &MainMenu::Cam_6)
      .op("Cam_7", &MainMenu::Cam_7)
      .op("Cam_8", &MainMenu::Cam_8)
      .op("Cam_9", &MainMenu::Cam_9)
      .op("Cam_10", &MainMenu::Cam_10)
      .op("J_0", &MainMenu::J_0)
      .op("J_1", &MainMenu::J_1)
      .op("J_2", &MainMenu::J_2)
      .op("J_3", &MainMenu::J_3)
      .op("J_4", &MainMenu::J_4)
      .op("J_5", &MainMenu::J_5)
      .op("J_6", &MainMenu::J_6)
      .op("J_7", &MainMenu::J_7)
      .op("J_8", &MainMenu::J_8)
      .op("J_9", &MainMenu::J_9)
      .op("J_10", &MainMenu::J_10)
      .op("S_0", &MainMenu::S_0)
      .op("S_1", &MainMenu::S_1)
      .op("S_2", &MainMenu::S_2)
      .op("S_3", &MainMenu::S_3)
      .op("S_4", &MainMenu::S_4)
      .op("S_5", &MainMenu::S_5)
      .op("S_6", &MainMenu::S_6)
      .op("S_7", &MainMenu::S_7)
      .op("S_8", &MainMenu::S_8)
      .op("S_9", &MainMenu::S_9)
      .op("S_10", &MainMenu::S_10)
      .op("E_0", &MainMenu::E_0)
      .op("E_1", &MainMenu::E_1)
      .op("E_2", &MainMenu::E_2)
      .op("E_3", &MainMenu::E_3)
      .op("E_4", &MainMenu::E_4);
  describeModeFlags(d);
}

void MainMenu::clearModeFlags() { session.mode = GameMode::None; }

void MainMenu::onStart() {
  clearModeFlags();
  if (gearTick) gearTick->setActive(keys::manuelGear.read(store()) != 0);
  if (autoScaleTick) autoScaleTick->setActive(keys::autoRenderScale.read(store()) != 0);
  showPlate();
  renk_str = keys::renk.read(store());
  camRenk_str = keys::renkCam.read(store());
  jant_str = keys::jant.read(store());
  spoyler_str = keys::spoyler.read(store());
  egzoz_str = keys::egzoz.read(store());
  // The slider reports the restored value to its change handler, which sets the wheels.
  if (slid_right) slid_right->setValue(keys::susArkaMenu.read(store()));
  // The slider reports the restored value to its change handler, which sets the listener volume.
  if (sound) sound->setValue(keys::sound.read(store()));
  moveFrameTo(keys::control.read(store()));
  restoreShowroomCar();
  CheckpointLevelButton::selectedLeveL_cp = -1;
  ParkLevelButton::selectedLeveL_park = -1;
  CareerLevelButton::selectedLeveL_career = -1;
}

void MainMenu::slideTo(Object* panel, std::size_t place) {
  if (!panel || place >= konum.size() || !konum[place]) return;
  Vec3 at = konum[place]->transform().localPosition();
  TweenOptions slide;
  slide.duration = kSlideSeconds;
  slide.ease = Ease::ExpoInOut;
  tweens().moveTo(*panel, Vec3(at.x, at.y, 0.0f), slide);
}

void MainMenu::Move(Object* left, Object* center) {
  slideTo(left, 0);
  slideTo(center, 1);
}

void MainMenu::MoveBack(Object* center, Object* right) {
  slideTo(center, 1);
  slideTo(right, 2);
}

void MainMenu::Play() {
  AdShow::AdLevelChoose();
  Move(ana_menu, modes);
}
void MainMenu::Garage() {
  AdShow::AdCom();
  Move(ana_menu, garage);
}
void MainMenu::Settings() {
  AdShow::AdCom();
  Move(ana_menu, settings);
}
void MainMenu::Modes_back() {
  AdShow::AdHome();
  MoveBack(ana_menu, modes);
}
void MainMenu::Garage_back() {
  AdShow::AdHome();
  MoveBack(ana_menu, garage);
}
void MainMenu::Settings_back() {
  AdShow::AdHome();
  MoveBack(ana_menu, settings);
}

void MainMenu::showQuitConfirmation() {
  AdShow::AdCom();
  Move(ana_menu, confirmation);
}

void MainMenu::OriantationQuit() {
  // The service decides: the game's own confirmation, or the service's quit dialog. Its answer
  // may come after the menu is gone: the waiting callback is dropped when this scene unloads.
  AdShow::AdQuitFrom([this] { showQuitConfirmation(); });
}
void MainMenu::NoSelect() {
  AdShow::AdHome();
  Move(confirmation, ana_menu);
}
void MainMenu::Quit() { AdShow::AdQuit(); }
void MainMenu::OriantationLogout() {
  AdShow::AdCom();
  Move(ana_menu, logoutConfirmation);
}
void MainMenu::LogoutNoSelect() {
  AdShow::AdHome();
  Move(logoutConfirmation, ana_menu);
}
void MainMenu::Logout() { AdShow::AdLogout(); }

void MainMenu::moveFrameTo(int scheme) {
  // A stored scheme outside the four places shows the first one, as the levels read it.
  if (scheme < 0 || scheme > 3) scheme = 0;
  if (!kutu_ || std::size_t(scheme) >= kutu.size() || !kutu[std::size_t(scheme)]) return;
  Vec3 at = kutu[std::size_t(scheme)]->transform().localPosition();
  TweenOptions move;  // the default second and easing
  tweens().moveTo(*kutu_, Vec3(at.x, at.y, 0.0f), move);
}

void MainMenu::chooseScheme(int scheme) {
  keys::control.write(store(), scheme);
  moveFrameTo(scheme);
}
void MainMenu::SteeringLeft() { chooseScheme(0); }
void MainMenu::SteeringRight() { chooseScheme(1); }
void MainMenu::Ok() { chooseScheme(2); }
void MainMenu::Tilt() { chooseScheme(3); }

void MainMenu::Slider_sound() {
  if (!sound) return;
  keys::sound.write(store(), sound->value());
  audio().setMasterVolume(keys::sound.read(store()));
}

void MainMenu::ManuelGear() {
  const bool manual = keys::manuelGear.read(store()) != 0;
  keys::manuelGear.write(store(), manual ? 0 : 1);
  if (gearTick) gearTick->setActive(!manual);
}

void MainMenu::AutoScale() {
  const bool on = keys::autoRenderScale.read(store()) != 0;
  keys::autoRenderScale.write(store(), on ? 0 : 1);
  if (autoScaleTick) autoScaleTick->setActive(!on);
}

void MainMenu::showLoading() {
  if (loading) loading->setActive(true);
}

// Free, Drift and Stunt go straight to the gameplay scene.
void MainMenu::startRun(GameMode mode) {
  AdShow::AdLoad();
  showLoading();
  session.mode = mode;
  scene().load(scenes::kGameplay);
  AdShow::AdLoadEnd();
}

// Park, Career and Checkpoint go to their level list first.
void MainMenu::openLevelList(GameMode mode, const char* levelScene) {
  AdShow::AdLevelChoose();
  showLoading();
  session.mode = mode;
  scene().load(levelScene);
}

void MainMenu::Free() { startRun(GameMode::Free); }
void MainMenu::Drift_Mode() { startRun(GameMode::Drift); }
void MainMenu::Stunt_Mode() { startRun(GameMode::Stunt); }
void MainMenu::Parking() { openLevelList(GameMode::Park, scenes::kLevelPark); }
void MainMenu::Career() { openLevelList(GameMode::Career, scenes::kLevelCareer); }
void MainMenu::Checkpoint() { openLevelList(GameMode::Checkpoint, scenes::kLevelCp); }

}  // namespace bay
