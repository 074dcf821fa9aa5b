/*
 * Runs the main menu: slides its panels between three places, stores the settings, and starts a
 * mode by setting its flag and loading a scene. Panel changes go through Move() or MoveBack() to
 * slideTo(), which starts the tweens; no member records which panel is in the centre. The mode
 * flags are shared through references, so a flag set here outlives the menu. onStart() clears
 * them, then brings ticks, sliders, steering frame and showroom car back from the store, the same
 * store the setting buttons write to.
 */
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

// These bind to the ModeFlags variables rather than copy them: setting `Menu::Stunt` sets
// ModeFlags::stunt, and a change made there shows here.
bool& Menu::free = ModeFlags::free;
bool& Menu::Drift = ModeFlags::drift;
bool& Menu::Stunt = ModeFlags::stunt;
bool& Menu::Park = ModeFlags::park;
bool& Menu::career = ModeFlags::career;
bool& Menu::checkpoint = ModeFlags::checkpoint;

// The operations bound here take no argument, so a garage choice is bound through its numbered
// method: Cam_7 passes 7 on to chooseTint().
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
      .field("autoScaleTick", &Menu::autoScaleTick)
      .field("sound", &Menu::sound)
      .field("Renk_btn", &Menu::Renk_btn)
      .field("Cam_btn", &Menu::Cam_btn)
      .field("Jant_btn", &Menu::Jant_btn)
      .field("Spoyler_btn", &Menu::Spoyler_btn)
      .field("Egzoz_btn", &Menu::Egzoz_btn)
      .field("Suspansiyon_btn", &Menu::Suspansiyon_btn)
      .field("Plaka_btn", &Menu::Plaka_btn)
      .field("mat", &Menu::mat)
      .field("mat3", &Menu::mat3)
      .field("j_0", &Menu::j_0)
      .field("j_1", &Menu::j_1)
      .field("j_2", &Menu::j_2)
      .field("j_3", &Menu::j_3)
      .field("j_4", &Menu::j_4)
      .field("j_5", &Menu::j_5)
      .field("j_6", &Menu::j_6)
      .field("j_7", &Menu::j_7)
      .field("j_8", &Menu::j_8)
      .field("j_9", &Menu::j_9)
      .field("j_10", &Menu::j_10)
      .field("spoyler", &Menu::spoyler)
      .field("egzoz", &Menu::egzoz)
      .field("slid_right", &Menu::slid_right)
      .field("wheelCol", &Menu::wheelCol)
      .field("plakaField", &Menu::plakaField)
      .field("plakaText", &Menu::plakaText)
      .field("plakaText2", &Menu::plakaText2)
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
      .op("AutoScale", &Menu::AutoScale)
      .op("Renk", &Menu::Renk)
      .op("Cam", &Menu::Cam)
      .op("Jant", &Menu::Jant)
      .op("Spoyler", &Menu::Spoyler)
      .op("Egzoz", &Menu::Egzoz)
      .op("Suspansiyon", &Menu::Suspansiyon)
      .op("Plaka", &Menu::Plaka)
      .op("Renk_back", &Menu::Renk_back)
      .op("Cam_back", &Menu::Cam_back)
      .op("Jant_back", &Menu::Jant_back)
      .op("Spoyler_back", &Menu::Spoyler_back)
      .op("Egzoz_back", &Menu::Egzoz_back)
      .op("Suspansiyon_back", &Menu::Suspansiyon_back)
      .op("Plaka_back", &Menu::Plaka_back)
      .op("Slider_Right", &Menu::Slider_Right)
      .op("PlakaField", &Menu::PlakaField)
      .op("Free", &Menu::Free)
      .op("Drift_Mode", &Menu::Drift_Mode)
      .op("Stunt_Mode", &Menu::Stunt_Mode)
      .op("Parking", &Menu::Parking)
      .op("Career", &Menu::Career)
      .op("Checkpoint", &Menu::Checkpoint)
      .op("R_0", &Menu::R_0)
      .op("R_1", &Menu::R_1)
      .op("R_2", &Menu::R_2)
      .op("R_3", &Menu::R_3)
      .op("R_4", &Menu::R_4)
      .op("R_5", &Menu::R_5)
      .op("R_6", &Menu::R_6)
      .op("R_7", &Menu::R_7)
      .op("R_8", &Menu::R_8)
      .op("R_9", &Menu::R_9)
      .op("R_10", &Menu::R_10)
      .op("Cam_0", &Menu::Cam_0)
      .op("Cam_1", &Menu::Cam_1)
      .op("Cam_2", &Menu::Cam_2)
      .op("Cam_3", &Menu::Cam_3)
      .op("Cam_4", &Menu::Cam_4)
      .op("Cam_5", &Menu::Cam_5)
      .op("Cam_6", &Menu::Cam_6)
      .op("Cam_7", &Menu::Cam_7)
      .op("Cam_8", &Menu::Cam_8)
      .op("Cam_9", &Menu::Cam_9)
      .op("Cam_10", &Menu::Cam_10)
      .op("J_0", &Menu::J_0)
      .op("J_1", &Menu::J_1)
      .op("J_2", &Menu::J_2)
      .op("J_3", &Menu::J_3)
      .op("J_4", &Menu::J_4)
      .op("J_5", &Menu::J_5)
      .op("J_6", &Menu::J_6)
      .op("J_7", &Menu::J_7)
      .op("J_8", &Menu::J_8)
      .op("J_9", &Menu::J_9)
      .op("J_10", &Menu::J_10)
      .op("S_0", &Menu::S_0)
      .op("S_1", &Menu::S_1)
      .op("S_2", &Menu::S_2)
      .op("S_3", &Menu::S_3)
      .op("S_4", &Menu::S_4)
      .op("S_5", &Menu::S_5)
      .op("S_6", &Menu::S_6)
      .op("S_7", &Menu::S_7)
      .op("S_8", &Menu::S_8)
      .op("S_9", &Menu::S_9)
      .op("S_10", &Menu::S_10)
      .op("E_0", &Menu::E_0)
      .op("E_1", &Menu::E_1)
      .op("E_2", &Menu::E_2)
      .op("E_3", &Menu::E_3)
      .op("E_4", &Menu::E_4)
      .staticField("free", &Menu::free)
      .staticField("Drift", &Menu::Drift)
      .staticField("Stunt", &Menu::Stunt)
      .staticField("Park", &Menu::Park)
      .staticField("career", &Menu::career)
      .staticField("checkpoint", &Menu::checkpoint);
}

void Menu::clearModeFlags() { ModeFlags::clear(); }

void Menu::onStart() {
  // Starting a mode only sets its own flag to true, so without this the flag of the previous run
  // would stay set beside the new one.
  clearModeFlags();
  // Any stored value other than 0 counts as on; ManuelGear() tests it the same way, so tick and
  // setting agree.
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
  // These selections live outside the menu object and outlast it, so a level picked earlier would
  // otherwise still be selected on return.
  Level_Cp::selectedLeveL_cp = -1;
  Level_Park::selectedLeveL_park = -1;
  Level_Career::selectedLeveL_career = -1;
}

// A missing panel or place ends only this half of a slide; the other panel still moves. `place` is
// unsigned, so the one comparison with the size covers its whole range.
void Menu::slideTo(Object* panel, std::size_t place) {
  if (!panel || place >= konum.size() || !konum[place]) return;
  Vec3 at = konum[place]->transform().localPosition();
  TweenOptions slide;
  slide.duration = kSlideSeconds;
  slide.ease = Ease::ExpoInOut;
  // Only x and y come from the place; the target's z is 0 whatever the place holds.
  tweens().moveTo(*panel, Vec3(at.x, at.y, 0.0f), slide);
}

// Brings one panel in while the other leaves: Play() sends ana_menu to konum[0] and modes to
// konum[1].
void Menu::Move(Object* left, Object* center) {
  slideTo(left, 0);
  slideTo(center, 1);
}

// The reverse trip: Modes_back() brings ana_menu from place 0 to 1 and sends modes from 1 to 2,
// where the next Play() picks it up.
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
// Uses Move(), not MoveBack(), so the confirmation leaves to place 0 and the next time comes in
// from there, not from place 2.
void Menu::NoSelect() {
  AdShow::AdHome();
  Move(confirmation, ana_menu);
}
void Menu::Quit() { AdShow::AdQuit(); }
// Opens its panel at once, where quitting first waits for the service's decision.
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
  // After the range check above, the cast cannot turn a negative scheme into a huge index. `kutu`
  // may still hold fewer than four places, and then the frame stays where it is.
  if (!kutu_ || std::size_t(scheme) >= kutu.size() || !kutu[std::size_t(scheme)]) return;
  Vec3 at = kutu[std::size_t(scheme)]->transform().localPosition();
  TweenOptions move;  // the default second and easing
  tweens().moveTo(*kutu_, Vec3(at.x, at.y, 0.0f), move);
}

// The choice is stored even when the frame or its place is missing, because the write comes before
// moveFrameTo() and its checks.
void Menu::chooseScheme(int scheme) {
  keys::control.write(store(), scheme);
  moveFrameTo(scheme);
}
// The number is both the stored value and the place in `kutu`, so changing one of these four would
// give saved choices a different meaning.
void Menu::SteeringLeft() { chooseScheme(0); }
void Menu::SteeringRight() { chooseScheme(1); }
void Menu::Ok() { chooseScheme(2); }
void Menu::Tilt() { chooseScheme(3); }

void Menu::Slider_sound() {
  if (!sound) return;
  keys::sound.write(store(), sound->value());
  // The volume is read back from the store, not taken from the slider, so what is heard is what
  // the next start restores.
  audio().setMasterVolume(keys::sound.read(store()));
}

void Menu::ManuelGear() {
  const bool manual = keys::manuelGear.read(store()) != 0;
  keys::manuelGear.write(store(), manual ? 0 : 1);
  // The tick follows the value just written, not the one read: a stored 1 makes `manual` true, 0
  // is written and the tick is hidden.
  if (gearTick) gearTick->setActive(!manual);
}

void Menu::AutoScale() {
  const bool on = keys::autoRenderScale.read(store()) != 0;
  keys::autoRenderScale.write(store(), on ? 0 : 1);
  if (autoScaleTick) autoScaleTick->setActive(!on);
}

void Menu::showLoading() {
  // Both callers go on to load a scene, and nothing here switches the overlay off again.
  if (loading) loading->setActive(true);
}

// Free, Drift and Stunt go straight to the gameplay scene.
void Menu::startRun(bool& modeFlag) {
  AdShow::AdLoad();
  showLoading();
  // Set before the load is asked for, so the flag is already true when the new scene starts.
  modeFlag = true;
  scene().load(scenes::kGameplay);
  AdShow::AdLoadEnd();
}

// Park, Career and Checkpoint go to their level list first.
void Menu::openLevelList(bool& modeFlag, const char* levelScene) {
  AdShow::AdLevelChoose();
  showLoading();
  // The mode is fixed here, before a level is chosen; a return to the menu clears it again in
  // onStart().
  modeFlag = true;
  scene().load(levelScene);
}

// The flag goes by reference: Free() passes `free`, so startRun() sets ModeFlags::free itself, not
// a copy.
void Menu::Free() { startRun(free); }
void Menu::Drift_Mode() { startRun(Drift); }
void Menu::Stunt_Mode() { startRun(Stunt); }
void Menu::Parking() { openLevelList(Park, scenes::kLevelPark); }
void Menu::Career() { openLevelList(career, scenes::kLevelCareer); }
void Menu::Checkpoint() { openLevelList(checkpoint, scenes::kLevelCp); }

}  // namespace bay
