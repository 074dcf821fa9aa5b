// The control panel: pedals into the drive statics, the steering scheme and the gearbox chosen
// in the menu, the aids, the turn signals and the pause menu.
#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "controls/arrow_steering.h"
#include "controls/control_panel.h"
#include "controls/steering_wheel.h"
#include "controls/vehicle_input.h"
#include "driving/gear_box.h"
#include "engine/core/access.h"
#include "game_registry.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "support/shipped_game.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

// Exercises the panel in a small scene where lamps, menus and steering schemes are bare named
// objects, so most checks only ask whether an object is shown or what a drive static holds.
// start() stores the menu's choices, loads the scene afresh and finds its panel; a test then calls
// operations directly, or feeds keys and steps frames of a sixtieth of a second. The drive and
// steering values are statics that outlive a scene, so tests release what they press or rely on
// the next load to clear it. The last two tests work without this scene, on the registry and on a
// layout of their own.
constexpr const char* kPanelScene = R"({"objects": [
  {"name": "Car", "components": [{"type": "Rigidbody", "mass": 1200}, {"type": "BoxCollider", "size": [1.8, 1.4, 4.1]},
    {"type": "CarController"}, {"type": "GearBox", "enabled": false}],
   "children": [{"name": "Stop", "active": false}, {"name": "LampR", "active": false}, {"name": "LampL", "active": false}]},
  {"name": "Control"},
  {"name": "PauseMenu", "active": false},
  {"name": "WheelLeft", "components": [{"type": "steer"}]}, {"name": "WheelRight"}, {"name": "Arrows"}, {"name": "Tilt"},
  {"name": "D", "tag": "vitesd"}, {"name": "R", "tag": "vitesr"}, {"name": "Lever", "tag": "manuelGear"},
  {"name": "ImgR", "active": false}, {"name": "ImgL", "active": false}, {"name": "ImgAll", "active": false},
  {"name": "Interior", "active": false},
  {"name": "Ticker", "components": [{"type": "AudioSource", "clip": "signal", "loop": true}]},
  {"name": "Panel", "components": [{"type": "DesktopControls"}, {"type": "button_ic", "control": "Control", "pauseObje": "PauseMenu",
    "steer_left": "WheelLeft", "steer_right": "WheelRight", "ok": "Arrows", "tilt": "Tilt", "stop": "Car/Stop",
    "signalSource": "Ticker", "rightSignal": "Car/LampR", "leftSignal": "Car/LampL", "signalRightImg": "ImgR",
    "signalLeftImg": "ImgL", "signalAllImg": "ImgAll", "signalAllInterior": "Interior"}]}]})";

class ControlPanelTest : public ShippedGame {
protected:
  // "free" holds the panel; the empty "menu" gives the operations that leave the run a scene to
  // arrive in.
  ControlPanelTest() : ShippedGame({.ownScenes = true}) {
    world.writeScene("free", kPanelScene);
    world.writeScene("menu", R"({"objects": []})");
  }
  // The pause test ends with the clock stopped, so time is set running again here.
  ~ControlPanelTest() override { world.engine->time().setTimeScale(1.0f); }
  // The choices go into the store before the load, because the panel sets itself up from them as
  // the scene starts. The panel is looked up anew each time, since every load builds new objects.
  void start(int control = 0, int manuelGear = 0) {
    world.store->setInt("control", control);
    world.store->setInt("manuelGear", manuelGear);
    ASSERT_TRUE(world.engine->loadScene("free"));
    world.frames(1);
    panel = world.scene().find("Panel")->getComponent<ControlPanel>();
  }
  // True only if the object and all its parents are active. The path must exist, as the result is
  // used unchecked.
  bool shown(const char* path) { return world.scene().findPath(path)->activeInHierarchy(); }
  ControlPanel* panel = nullptr;
};

// In manual the lever decides: neutral gives nothing, -1 goes to fren and any forward gear to gaz.
// In automatic, reverse goes to fren and drive to gaz.
TEST_F(ControlPanelTest, TheDrivePedalGoesWhereTheGearSaysWhenItGoesDown) {
  struct Case {
    bool manual;
    int gear;      // manual: the lever's gear
    bool reverse;  // automatic: R engaged
    int gaz, fren;
  } cases[] = {
      {true, 0, false, 0, 0}, {true, -1, false, 0, 1}, {true, 1, false, 1, 0},
      {true, 5, false, 1, 0}, {false, 0, true, 0, 1},  {false, 0, false, 1, 0},
  };
  for (const Case& c : cases) {
    start(0, c.manual ? 1 : 0);
    // Set after start() so that the case's gear is the one in force when the pedal goes down.
    GearBox::manuelGear = c.gear;
    // The operations are named for the gear being left: Vites_D hides D, shows R and engages
    // reverse, and Vites_R goes back to drive. In the manual cases the call makes no difference to
    // the expected result.
    c.reverse ? panel->Vites_D() : panel->Vites_R();
    panel->Gaz();
    EXPECT_EQ(VehicleInput::gaz, c.gaz) << (c.manual ? "manual gear " : "automatic, reverse ")
                                        << (c.manual ? c.gear : c.reverse);
    EXPECT_EQ(VehicleInput::fren, c.fren)
        << (c.manual ? "manual gear " : "automatic, reverse ") << (c.manual ? c.gear : c.reverse);
    panel->Gaz_Cek();
    // One sum covers both demands, as the release must clear whichever of them the press chose.
    EXPECT_EQ(VehicleInput::gaz + VehicleInput::fren, 0);
  }

  // Shifting with the pedal held keeps the demand where it went until the pedal comes up.
  start();
  panel->Gaz();
  panel->Vites_D();
  EXPECT_EQ(VehicleInput::gaz, 1);
  EXPECT_EQ(VehicleInput::fren, 0);
  EXPECT_FALSE(shown("D"));
  EXPECT_TRUE(shown("R"));
  // The gear now says reverse, yet the release has to clear gaz, which was set when the pedal went
  // down in drive.
  panel->Gaz_Cek();
  EXPECT_EQ(VehicleInput::gaz + VehicleInput::fren, 0);
}

TEST_F(ControlPanelTest, BrakeHandbrakeAndAids) {
  start();
  panel->Fren();
  // A frame runs before the brake and its lamp are read; the handbrake further down is read
  // straight after its call.
  world.frames(1);
  EXPECT_EQ(VehicleInput::brake, 1);
  EXPECT_TRUE(shown("Car/Stop")) << "brake lights";
  panel->Fren_Cek();
  world.frames(1);
  EXPECT_EQ(VehicleInput::brake, 0);
  EXPECT_FALSE(shown("Car/Stop"));
  panel->El_Fren();
  EXPECT_EQ(VehicleInput::elFreni, 1);
  panel->El_Fren_Cek();
  EXPECT_EQ(VehicleInput::elFreni, 0);

  VehicleController* car = panel->vehicleController;
  // The scene gives the panel no vehicleController, so a pointer here means the panel found the
  // car itself.
  ASSERT_NE(car, nullptr);
  panel->ESPoff();
  panel->TCSoff();
  panel->ABSoff();
  // Four aids joined by "or": the check fails if even one is still on.
  EXPECT_FALSE(car->steeringLimit || car->steeringAssist || car->tractionControl || car->brakeAssist);
  panel->ESPon();
  EXPECT_TRUE(car->steeringLimit && car->steeringAssist);
  // Each switch touches only its own aids: ESP has the steering limit and assist, TCS the traction
  // control and ABS the brake assist.
  EXPECT_FALSE(car->tractionControl);
  panel->TCSon();
  panel->ABSon();
  EXPECT_TRUE(car->tractionControl && car->brakeAssist);

  panel->Sol();
  EXPECT_TRUE(ArrowSteering::sol_deger);
  panel->Sol_Cek();
  EXPECT_FALSE(ArrowSteering::sol_deger);
  // Letting go does more than clear the held flag: it raises a second one that marks the release.
  EXPECT_TRUE(ArrowSteering::sol_deger2);
  // Nothing in this test lowers the release flag, and as a static it would carry over into the
  // next one.
  ArrowSteering::sol_deger2 = false;
}

// Values outside the menu's choices count too: controls 7 and -1 fall back to the left wheel, and
// a manuelGear of 2 means manual just as 1 does.
TEST_F(ControlPanelTest, ShowsTheChosenSteeringAndGearbox) {
  struct Case {
    int control, manuelGear;
    const char* shown;
    bool lever;
  } cases[] = {{0, 0, "WheelLeft", false}, {1, 0, "WheelRight", false}, {2, 1, "Arrows", true},
               {3, 0, "Tilt", false},      {7, 2, "WheelLeft", true},   {-1, 0, "WheelLeft", false}};
  for (const Case& c : cases) {
    start(c.control, c.manuelGear);
    for (const char* scheme : {"WheelLeft", "WheelRight", "Arrows", "Tilt"})
      EXPECT_EQ(shown(scheme), std::string(scheme) == c.shown) << "control " << c.control << ": " << scheme;
    EXPECT_EQ(shown("Lever"), c.lever) << "manuelGear " << c.manuelGear;
    // D and the lever exclude each other, while R is hidden at the start with either gearbox, as a
    // run begins in drive.
    EXPECT_EQ(shown("D"), !c.lever);
    EXPECT_FALSE(shown("R"));
    EXPECT_EQ(panel->isManuel, c.lever);
    // The scene has the gear box switched off, so only the panel can have enabled it in the manual
    // cases.
    EXPECT_EQ(world.scene().find("Car")->getComponent<GearBox>()->enabled(), c.lever);
  }
}

TEST_F(ControlPanelTest, SignalsBlinkToggleAndSwitchSides) {
  start();
  panel->SignalRight();
  // Checked with no frame in between: the press itself does the first switch, and the scene starts
  // with the lamps hidden.
  EXPECT_TRUE(shown("Car/LampR") && shown("ImgR")) << "a hidden lamp lights at once";
  EXPECT_TRUE(world.scene().find("Ticker")->getComponent<AudioSource>()->isPlaying());
  world.frames(24);  // 0.4 s
  EXPECT_FALSE(shown("Car/LampR") || shown("ImgR"));
  // Another 0.4 s completes the cycle, so the lamp is lit again 48 frames after the press.
  world.frames(24);
  EXPECT_TRUE(shown("Car/LampR"));

  // Pressing the other side while one blinks must put out the first lamp and light the second at
  // once, with no frame between.
  panel->SignalLeft();
  EXPECT_FALSE(panel->buttonPressedRight);
  EXPECT_TRUE(panel->buttonPressedLeft);
  EXPECT_FALSE(shown("Car/LampR"));
  EXPECT_TRUE(shown("Car/LampL") && shown("ImgL"));

  panel->SignalLeft();
  // A second press on the same side ends the blinking. 60 frames is 1 s, more than two half
  // periods, so a blink still running would have switched a lamp again by now.
  world.frames(60);
  for (const char* o : {"Car/LampR", "Car/LampL", "ImgR", "ImgL", "ImgAll", "Interior"}) EXPECT_FALSE(shown(o)) << o;
  EXPECT_FALSE(world.scene().find("Ticker")->getComponent<AudioSource>()->isPlaying());

  // Hazard: both lamps in phase, the interior light steady; frozen while paused.
  panel->SignalAll();
  // Reads the lamps at the start of each half period: lit, dark, lit, dark. The interior light
  // must be on in all four.
  for (int half = 0; half < 4; ++half) {
    EXPECT_EQ(shown("Car/LampR"), half % 2 == 0) << "half period " << half;
    EXPECT_EQ(shown("Car/LampL"), shown("Car/LampR"));
    EXPECT_EQ(shown("ImgAll"), shown("Car/LampR"));
    EXPECT_TRUE(shown("Interior"));
    world.frames(24);
  }
  const bool lit = shown("Car/LampR");
  panel->TogglePause();
  // 120 frames would be five half periods of 24. The number is odd, so a blink that ignored the
  // pause would end in the opposite state and be caught.
  world.frames(120);
  EXPECT_EQ(shown("Car/LampR"), lit) << "blinking waits in game time";
  panel->TogglePause();
  // With the clock running again, one half period switches the lamps exactly once.
  world.frames(24);
  EXPECT_NE(shown("Car/LampR"), lit);
}

TEST_F(ControlPanelTest, PauseMenuStopsTimeAndSoundAndEndsBeforeLeaving) {
  start();
  Time& time = world.engine->time();
  // A full pause does four things together: it stops the clock, pauses the audio, shows the menu
  // and hides the controls. Continue has to undo all four.
  panel->Pause();
  EXPECT_EQ(time.timeScale(), 0.0f);
  EXPECT_TRUE(world.engine->audio().paused());
  EXPECT_TRUE(shown("PauseMenu"));
  EXPECT_FALSE(shown("Control"));
  panel->Continue();
  EXPECT_EQ(time.timeScale(), 1.0f);
  EXPECT_FALSE(world.engine->audio().paused());
  EXPECT_FALSE(shown("PauseMenu"));
  EXPECT_TRUE(shown("Control"));

  // TogglePause flips only the clock.
  panel->TogglePause();
  EXPECT_EQ(time.timeScale(), 0.0f);
  EXPECT_TRUE(shown("Control"));
  EXPECT_FALSE(world.engine->audio().paused());
  panel->TogglePause();
  EXPECT_EQ(time.timeScale(), 1.0f);

  panel->Pause();
  // This variant ends the pause before it leaves, so the menu scene comes up with time and sound
  // running.
  panel->Ana_Menu_Pause();
  // The new scene is in place after a frame, and from then on `panel` belongs to the old one;
  // start() has to run before it is used again.
  world.frames(1);
  EXPECT_EQ(world.scene().name(), "menu");
  EXPECT_EQ(time.timeScale(), 1.0f);
  EXPECT_FALSE(world.engine->audio().paused());

  // The plain variant leaves the pause as it is.
  start();
  panel->Pause();
  panel->Ana_Menu();
  world.frames(1);
  EXPECT_EQ(world.scene().name(), "menu");
  EXPECT_EQ(time.timeScale(), 0.0f);
  EXPECT_TRUE(world.engine->audio().paused());
  auto r = world.requests();
  // The requests add up over the whole test, across scene loads: Pause was called three times, and
  // the two TogglePause calls must add none.
  EXPECT_EQ(std::count(r.begin(), r.end(), "ADShowNative 101"), 3) << "AdPause by every Pause";
  EXPECT_EQ(std::count(r.begin(), r.end(), "ADShowNative 106"), 2) << "AdHome by both menu variants";
}

TEST_F(ControlPanelTest, DesktopKeysPressTheSameControls) {
  start();
  Input& keys = world.engine->input();
  // Sets one key and runs a frame, so that the panel sees the change before the next check.
  auto frameWith = [&](Key k, bool held) {
    InputFeed(keys).setKey(k, held);
    world.frames(1);
  };
  frameWith(Key::W, true);
  EXPECT_EQ(VehicleInput::gaz, 1);
  frameWith(Key::Up, true);
  // W and Up work the same pedal, which comes up only when neither is held any longer.
  frameWith(Key::W, false);
  EXPECT_EQ(VehicleInput::gaz, 1) << "still held by the other key";
  frameWith(Key::Up, false);
  EXPECT_EQ(VehicleInput::gaz, 0);

  frameWith(Key::Q, true);
  frameWith(Key::Q, false);
  EXPECT_TRUE(panel->vitesDurumu) << "Q engages reverse";
  frameWith(Key::S, true);
  EXPECT_EQ(VehicleInput::brake, 1);
  frameWith(Key::S, false);

  // The keys steer with the wheel scheme too, and let go the wheel springs back.
  SteeringWheel::wheelAngle = 0.0f;
  InputFeed(keys).setKey(Key::A, true);
  world.frames(40);
  // Compared as equal, not as "at least": the angle must stop at 500 within the 40 frames, and on
  // release come to rest at 0 without passing it.
  EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 500.0f);
  frameWith(Key::A, false);
  world.frames(40);
  EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 0.0f);

  frameWith(Key::Escape, true);
  // The key is let go before the second press, since a key held throughout would give no new press
  // to close the menu with.
  frameWith(Key::Escape, false);
  EXPECT_TRUE(shown("PauseMenu"));
  frameWith(Key::W, true);
  EXPECT_EQ(VehicleInput::gaz, 0) << "the pedals wait while the pause menu is up";
  frameWith(Key::W, false);
  frameWith(Key::Escape, true);
  EXPECT_FALSE(shown("PauseMenu"));
  EXPECT_EQ(world.engine->time().timeScale(), 1.0f);
}

TEST_F(ControlPanelTest, AfterAResultNothingDrivesPausesOrBringsTheControlsBack) {
  start();
  Input& keys = world.engine->input();
  // Brake and steering are held by keys as the result arrives, and the keys stay down until after
  // the first checks, so the panel itself must let go of the controls.
  InputFeed(keys).setKey(Key::S, true);
  InputFeed(keys).setKey(Key::D, true);
  world.frames(10);
  ASSERT_EQ(VehicleInput::brake, 1);
  ASSERT_TRUE(ArrowSteering::sag_deger);

  // The mode manager's result step: it zeroes the wheel and hides the controls, then tells the panel.
  SteeringWheel::wheelAngle = 0.0f;
  world.scene().find("Control")->setActive(false);
  ControlPanel::ShowResult();
  world.frames(10);
  EXPECT_EQ(VehicleInput::brake, 0) << "the keys let go of what they held";
  EXPECT_FALSE(ArrowSteering::sag_deger);
  EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 0.0f);

  // The old keys come up first, then both ways in are tried: fresh key presses, and direct calls
  // as the on-screen buttons would make them.
  InputFeed(keys).setKey(Key::S, false);
  InputFeed(keys).setKey(Key::D, false);
  for (Key k : {Key::W, Key::Space, Key::A, Key::Escape}) InputFeed(keys).setKey(k, true);
  world.frames(10);
  panel->Gaz();
  panel->El_Fren();
  panel->Sag();
  panel->Pause();
  panel->TogglePause();
  world.frames(10);
  // A sum of 0 shows that neither the keys nor the calls got through to any of the four pedal
  // values.
  EXPECT_EQ(VehicleInput::gaz + VehicleInput::fren + VehicleInput::elFreni + VehicleInput::brake, 0);
  EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 0.0f);
  EXPECT_FALSE(shown("PauseMenu"));
  EXPECT_EQ(world.engine->time().timeScale(), 1.0f);
  // Continue normally shows the controls again; after a result it must leave them hidden.
  panel->Continue();
  EXPECT_FALSE(shown("Control"));
  auto r = world.requests();
  EXPECT_EQ(std::count(r.begin(), r.end(), "ADShowNative 101"), 0) << "no AdPause";
  // Released before the next start, so that the new run does not begin with keys still down.
  for (Key k : {Key::W, Key::Space, Key::A, Key::Escape}) InputFeed(keys).setKey(k, false);

  // The next run drives again.
  start();
  // resultShown is a static, so loading the scene has to clear it, or the next run would refuse
  // every control.
  EXPECT_FALSE(ControlPanel::resultShown);
  panel->Gaz();
  EXPECT_EQ(VehicleInput::gaz, 1);
  panel->Gaz_Cek();
}

// Every static is first set as if held when the last run ended, the wheel turned to 500. Loading
// must clear them in each of the four schemes, including those that do not use the wheel or the
// arrows.
TEST_F(ControlPanelTest, EveryHeldInputStartsReleasedInEveryScheme) {
  for (int control : {0, 1, 2, 3}) {
    VehicleInput::gaz = VehicleInput::fren = VehicleInput::elFreni = VehicleInput::brake = 1;
    ArrowSteering::sol_deger = ArrowSteering::sag_deger = ArrowSteering::sol_deger2 = ArrowSteering::sag_deger2 = true;
    SteeringWheel::wheelAngle = 500.0f;
    start(control);
    // Further frames give anything that works per frame the chance to bring an old value back.
    world.frames(5);
    EXPECT_EQ(VehicleInput::gaz + VehicleInput::fren + VehicleInput::elFreni + VehicleInput::brake, 0)
        << "control " << control;
    EXPECT_FALSE(ArrowSteering::steering()) << "control " << control;
    EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 0.0f) << "control " << control;
  }
}

// The panel is assembled from parts, but scenes and scenarios name one component: every part's
// fields, operations and statics stay on "button_ic", each once, under the names content uses.
TEST(ControlPanelContent, OneComponentWithEveryPartsNames) {
  // clang-format off
  const char* const kFields[] = {
      "vehicleController", "control", "pauseObje", "steer_left", "steer_right", "ok", "tilt", "vites_d", "vites_r",
      "gearManuel", "stop", "Horn", "HornClip", "signalSource", "rightSignal", "leftSignal", "signalRightImg",
      "signalLeftImg", "signalAllImg", "signalAllInterior", "buttonPressedRight", "buttonPressedLeft",
      "buttonPressedAll", "vitesDurumu", "pause_degeri", "isManuel"};
  const char* const kOperations[] = {
      "Gaz", "Gaz_Cek", "Fren", "Fren_Cek", "El_Fren", "El_Fren_Cek", "Vites_D", "Vites_R", "Sol", "Sol_Cek", "Sag",
      "Sag_Cek", "CarHorn", "TCSon", "TCSoff", "ABSon", "ABSoff", "ESPon", "ESPoff", "SignalRight", "SignalLeft",
      "SignalAll", "StopCoroutines", "Pause", "Continue", "pause_function", "Restart_Pause", "Ana_Menu_Pause",
      "Garaj_Pause", "Restart", "Ana_Menu", "Garaj", "TogglePause"};
  const char* const kStatics[] = {"frenDurumu", "resultShown"};
  // clang-format on

  Registry r;
  registerGame(r);
  const ComponentType* type = r.find("button_ic");
  ASSERT_NE(type, nullptr);
  // Looking the component up by its class and by its content name must lead to the same entry.
  EXPECT_EQ(r.find(typeid(ControlPanel)), type);
  // Comparing sets catches a name that is missing or one too many, whatever the order of
  // registration.
  std::set<std::string> fields, ops, statics;
  for (const FieldInfo& f : type->fields) fields.insert(f.name);
  for (const OperationInfo& o : type->operations) ops.insert(o.name);
  for (const FieldInfo& f : r.statics("button_ic")->fields) statics.insert(f.name);
  EXPECT_EQ(fields, std::set<std::string>(std::begin(kFields), std::end(kFields)));
  EXPECT_EQ(ops, std::set<std::string>(std::begin(kOperations), std::end(kOperations)));
  EXPECT_EQ(statics, std::set<std::string>(std::begin(kStatics), std::end(kStatics)));
  // A set swallows duplicates, so a name registered twice shows only in the length of the list.
  EXPECT_EQ(type->fields.size(), std::size(kFields)) << "a field registered twice";
  EXPECT_EQ(type->operations.size(), std::size(kOperations)) << "an operation registered twice";
}

TEST(RightWheelLayout, PedalsMoveToTheLeftWhenTheWheelIsOnTheRight) {
  TestWorld world([](Registry& r) { registerGame(r); }, true);
  world.writeScene("s", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Gas", "position": [-50, 40, 0], "components": [{"type": "RightWheelMirror"},
      {"type": "UiRect", "anchorMin": [0.9, 0], "anchorMax": [1, 0], "pivot": [0.8, 0]}]}]}]})");
  // Only control 1, the right-hand wheel, mirrors the pedal; the left wheel and the arrows leave
  // it where the scene puts it.
  for (auto [control, mirrored] : {std::pair{0, false}, {1, true}, {2, false}}) {
    world.store->setInt("control", control);
    // Each case loads the scene again, so mirroring starts from the written values and not from an
    // earlier case's result.
    ASSERT_TRUE(world.engine->loadScene("s"));
    Object* gas = world.scene().find("Canvas/Gas");
    auto* r = gas->getComponent<UiRect>();
    // Mirroring takes each x from 1 and swaps the anchors: 0.9 to 1 becomes 0 to 0.1, and the
    // pivot goes from 0.8 to 0.2.
    EXPECT_EQ(r->anchorMin, mirrored ? Vec2(0, 0) : Vec2(0.9f, 0)) << "control " << control;
    EXPECT_NEAR(r->anchorMax.x, mirrored ? 0.1f : 1.0f, 1e-6f);
    EXPECT_NEAR(r->pivot.x, mirrored ? 0.2f : 0.8f, 1e-6f);
    // The offset from the anchor changes sign in x, while the height of 40 stays.
    EXPECT_EQ(gas->transform().localPosition(), Vec3(mirrored ? 50.0f : -50.0f, 40, 0));
  }
}

}  // namespace
}  // namespace bay::test
