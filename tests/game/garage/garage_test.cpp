// The garage on the shipped menu and the dressed car in the shipped gameplay scene: every choice
// shown on the car and stored at once, the start-up restore, and the level car that only reads.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/ui_system.h"
#include "garage/garage_colors.h"
#include "garage/level_car_dresser.h"
#include "garage/showroom_camera.h"
#include "garage/showroom_stance.h"
#include "menu/main_menu.h"
#include "platform/render.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "platform/wheel_collider.h"
#include "support/shipped_game.h"

namespace bay::test {
namespace {

// These names serve two kinds of parent: the car models, where a wheel holds its Rim_ children,
// and the suspension roots, where it holds a WheelCollider. rimsShown and suspensions list their
// results in this order, so reordering it changes which wheel each field stands for.
const char* const kWheels[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

// Alpha is on the same 0 to 255 scale as the colours, so a tint written with alpha 50 is about
// 0.196 opaque.
Color rgba(int r, int g, int b, int a) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }

// Stored values are read when a scene loads, so a test writes the store first and opens the scene
// after. The store outlives the scene, which lets a second openMenu() in the same test stand for a
// restart of the game.
class Garage : public ShippedGame {
protected:
  // The setup is passed through so that a derived fixture can ask for more parts of the game, as
  // GarageMarks does for the UI.
  explicit Garage(GameSetup setup = {}) : ShippedGame(std::move(setup)) {}
  Store& store() { return *world.store; }
  // Each load builds a new scene, so the menu pointer is fetched again here; one kept from before
  // the load would belong to the old scene.
  void openMenu() {
    ASSERT_TRUE(world.engine->loadScene("menu"));
    world.frames(2);
    menu = world.scene().find("Menu")->getComponent<MainMenu>();
    ASSERT_NE(menu, nullptr);
  }
  // The session has to be filled in before the load, because the gameplay scene builds its level
  // from it. The scene is named "free" even though the mode asked for is Park.
  void openLevel() {
    session.mode = GameMode::Park;
    session.levels.park = 0;
    ASSERT_TRUE(world.engine->loadScene("free"));
    world.frames(2);
  }
  // A wrong path fails the test with the path in the message, and null is still returned, which
  // markedTile tests for.
  Object* at(const std::string& path) {
    Object* o = world.scene().findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  // What a tap on the button does: its click event, as the scene binds it.
  void click(const std::string& path) {
    auto* b = at(path)->getComponent<Button>();
    ASSERT_NE(b, nullptr) << path;
    // The event is invoked directly, with no pointer position or hit test, so a button can be
    // clicked while its panel is still off the screen. The paint, tint and rim tests rely on this:
    // they never slide their panel in first.
    b->onClick.invoke(*b);
  }
  // Slot 0 carries the paint (key renk) and slot 1 the window tint (key renkCam); the level car's
  // body uses the same two slots.
  Material& showroomMaterial(int slot) {
    return at("Turntable/ShowroomCar/Body")->getComponent<MeshRenderer>()->material(slot);
  }
  Material& levelMaterial(int slot) { return at("Car_0/Model/Body")->getComponent<MeshRenderer>()->material(slot); }
  // Which rim styles show, one list a wheel: "5,5,5,5" when style 5 stands on all four.
  std::string rimsShown(const std::string& car) {
    std::string out;
    // Styles left on together are joined with a plus sign, so a wheel that failed to hide its old
    // rim reads "3+5". Comparing with "5,5,5,5" therefore also proves that the other styles are
    // hidden.
    for (const char* w : kWheels) {
      std::string shown;
      for (int s = 0; s < garage::kChoices; ++s)
        if (at(car + "/" + w + "/Rim_" + std::to_string(s))->activeSelf())
          shown += (shown.empty() ? "" : "+") + std::to_string(s);
      out += (out.empty() ? "" : ",") + shown;
    }
    return out;
  }
  // Indices come out in ascending order, so two parts showing at once would read "0,4" and fail a
  // comparison with a single number. The count must match the parts in the scene: one too many
  // fails on a missing path, one too few leaves the last part unchecked.
  std::string shownOf(const std::string& folder, const char* prefix, int count) {
    std::string shown;
    for (int i = 0; i < count; ++i)
      if (at(folder + "/" + prefix + std::to_string(i))->activeSelf())
        shown += (shown.empty() ? "" : ",") + std::to_string(i);
    return shown;
  }
  // The rear plate comes first, then the front, so a plate reading BAY 17 on both ends gives "BAY
  // 17|BAY 17".
  std::string plates(const std::string& car) {
    return at(car + "/PlateRear")->getComponent<TextLabel3D>()->text + "|" +
           at(car + "/PlateFront")->getComponent<TextLabel3D>()->text;
  }
  std::string suspensions(const std::string& root) {
    std::string out;
    for (const char* w : kWheels) {
      char buf[32];
      // Three decimals hide float noise, so a distance of 0.2f reads "0.200" and the four wheels
      // can be compared as one string.
      std::snprintf(buf, sizeof buf, "%.3f", at(root + "/" + w)->getComponent<WheelCollider>()->suspensionDistance);
      out += (out.empty() ? "" : ",") + std::string(buf);
    }
    return out;
  }

  // Null until openMenu() has run, and then the menu of the latest load.
  MainMenu* menu = nullptr;
};

// On a first run the paint, tint and rim indices are written back as 0, while the spoiler,
// exhaust, plate and suspension are shown at their defaults with no key created.
TEST_F(Garage, AnEmptyStoreShowsTheDefaultsAndStoresThreeKeys) {
  openMenu();
  EXPECT_EQ(showroomMaterial(0).color(), rgba(255, 255, 255, 255));
  EXPECT_EQ(showroomMaterial(1).color(), rgba(255, 255, 255, 50));
  EXPECT_EQ(rimsShown("Turntable/ShowroomCar"), "0,0,0,0");
  EXPECT_EQ(shownOf("Turntable/ShowroomCar/Spoilers", "S_", 11), "0");
  EXPECT_EQ(shownOf("Turntable/ShowroomCar/Exhausts", "E_", 5), "0");
  EXPECT_EQ(plates("Turntable/ShowroomCar"), "-------|-------");
  EXPECT_FLOAT_EQ(at("Canvas/Suspension/Card/Slider")->getComponent<Slider>()->value(), 0.2f);
  EXPECT_EQ(suspensions("ShowroomSuspension"), "0.200,0.200,0.200,0.200");
  for (const char* key : {"renk", "renkCam", "jant"}) {
    EXPECT_TRUE(store().hasKey(key)) << key;
    // The fallback of -7 is no valid index, so a 0 here can come only from the store.
    EXPECT_EQ(store().getInt(key, -7), 0) << key;
  }
  for (const char* key : {"spoyler", "egzoz", "plaka"}) EXPECT_FALSE(store().hasKey(key)) << key;
  // The slider shows the menu's default without storing it, so the gameplay car keeps its own.
  EXPECT_FALSE(store().hasKey("sus_arka"));
  openLevel();
  EXPECT_EQ(suspensions("Car_0"), "0.150,0.150,0.150,0.150");
}

// The expected colours come from the garage's own tables, so this ties button i to entry i and to
// stored index i; retuning a colour in a table does not break it.
TEST_F(Garage, EveryPaintAndTintButtonColoursTheCarAndStoresItsIndex) {
  openMenu();
  for (int i = 0; i < garage::kChoices; ++i) {
    const std::string n = std::to_string(i);
    click("Canvas/Paint/Card/" + n);
    click("Canvas/Tint/Card/" + n);
    const auto p = garage::kPaint[std::size_t(i)], t = garage::kGarageTint[std::size_t(i)];
    EXPECT_EQ(showroomMaterial(0).color(), rgba(p.r, p.g, p.b, p.a)) << "R_" << i;
    EXPECT_EQ(showroomMaterial(1).color(), rgba(t.r, t.g, t.b, t.a)) << "Cam_" << i;
    EXPECT_EQ(store().getInt("renk", -1), i);
    EXPECT_EQ(store().getInt("renkCam", -1), i);
  }
}

// The same stored index gives two colours: 7 is (255, 69, 0, 60) when tapped and (255, 48, 48,
// 100) once the menu is loaded again. The stored number stays 7 throughout, so the difference lies
// in how the index is turned into a colour.
TEST_F(Garage, ATintComesBackDenserFromSixOnAfterARestart) {
  openMenu();
  click("Canvas/Tint/Card/7");
  EXPECT_EQ(showroomMaterial(1).color(), rgba(255, 69, 0, 60));
  openMenu();
  EXPECT_EQ(showroomMaterial(1).color(), rgba(255, 48, 48, 100));
  EXPECT_EQ(store().getInt("renkCam", -1), 7);
  click("Canvas/Tint/Card/3");  // indices below 6 come back the same
  openMenu();
  EXPECT_EQ(showroomMaterial(1).color(), rgba(255, 255, 130, 50));
}

TEST_F(Garage, StoredIndicesOutsideTheTablesShowTheFirstChoice) {
  // The first two values sit just past either end of the eleven choices, 0 to 10, and 99 is far
  // outside. All three are outside the five exhausts as well.
  for (int stored : {11, -1, 99}) {
    store().setInt("renk", stored);
    store().setInt("renkCam", stored);
    store().setInt("jant", stored);
    store().setInt("spoyler", stored);
    store().setInt("egzoz", stored);
    openMenu();
    EXPECT_EQ(showroomMaterial(0).color(), rgba(255, 255, 255, 255)) << stored;
    EXPECT_EQ(showroomMaterial(1).color(), rgba(255, 255, 255, 50)) << stored;
    EXPECT_EQ(rimsShown("Turntable/ShowroomCar"), "0,0,0,0") << stored;
    EXPECT_EQ(shownOf("Turntable/ShowroomCar/Spoilers", "S_", 11), "0") << stored;
    EXPECT_EQ(shownOf("Turntable/ShowroomCar/Exhausts", "E_", 5), "0") << stored;
    for (const char* key : {"renk", "renkCam", "jant"}) EXPECT_EQ(store().getInt(key, -7), 0) << key << stored;
    // The start-up writes only the three it always wrote back.
    EXPECT_EQ(store().getInt("spoyler", -7), stored);
    EXPECT_EQ(store().getInt("egzoz", -7), stored);
    // The number in the message ties it to this pass of the loop, so a line logged for an earlier
    // value cannot satisfy the check.
    EXPECT_TRUE(world.logged("stored spoiler " + std::to_string(stored)));
  }
}

// Two rims are tapped in a row so that the second has to hide the first. The exhaust taps end on
// 1, which differs from the default 0, so finding 1 after the reload shows that it came from the
// store.
TEST_F(Garage, RimSpoilerAndExhaustButtonsLeaveOnlyTheirChoiceShowing) {
  openMenu();
  click("Canvas/Rims/Card/3");
  click("Canvas/Rims/Card/5");
  EXPECT_EQ(rimsShown("Turntable/ShowroomCar"), "5,5,5,5");
  EXPECT_EQ(store().getInt("jant", -1), 5);
  for (int i : {4, 10, 0}) {
    click("Canvas/Spoiler/Card/" + std::to_string(i));
    EXPECT_EQ(shownOf("Turntable/ShowroomCar/Spoilers", "S_", 11), std::to_string(i));
    EXPECT_EQ(store().getInt("spoyler", -1), i);
  }
  for (int i : {2, 4, 1}) {
    click("Canvas/Exhaust/Card/" + std::to_string(i));
    EXPECT_EQ(shownOf("Turntable/ShowroomCar/Exhausts", "E_", 5), std::to_string(i));
    EXPECT_EQ(store().getInt("egzoz", -1), i);
  }
  openMenu();  // and they come back
  EXPECT_EQ(rimsShown("Turntable/ShowroomCar"), "5,5,5,5");
  EXPECT_EQ(shownOf("Turntable/ShowroomCar/Spoilers", "S_", 11), "0");
  EXPECT_EQ(shownOf("Turntable/ShowroomCar/Exhausts", "E_", 5), "1");
}

// Setting the slider in code has the effect of a drag: the wheels and the stored sus_arka follow
// it. The lift is checked against a loose bound of 0.05, for a move from the default 0.2 to 0.3,
// and not against an exact height.
TEST_F(Garage, TheSuspensionSliderMovesAllFourWheelsAndRaisesTheBody) {
  openMenu();
  auto* stance = world.scene().find("ShowroomSuspension")->getComponent<ShowroomStance>();
  at("Canvas/Suspension/Card/Slider")->getComponent<Slider>()->setValue(0.3f);
  world.frames(1);
  EXPECT_EQ(suspensions("ShowroomSuspension"), "0.300,0.300,0.300,0.300");
  EXPECT_FLOAT_EQ(store().getFloat("sus_arka", -1), 0.3f);
  EXPECT_GT(stance->rise(), 0.05f);
  openMenu();  // the restored slider sets the wheels through its change event
  EXPECT_EQ(suspensions("ShowroomSuspension"), "0.300,0.300,0.300,0.300");
}

TEST_F(Garage, ThePlateIsStoredAndShownOnBothPlatesAtOnce) {
  openMenu();
  auto* field = at("Canvas/Plate/Card/Field")->getComponent<InputField>();
  for (std::string text : {"BAY 17", "沪A 8888", ""}) {
    field->setText(text);
    // The fallback text differs from everything typed here, so a key that was not written cannot
    // pass for a stored plate.
    EXPECT_EQ(store().getString("plaka", "absent"), text);
    EXPECT_EQ(plates("Turntable/ShowroomCar"), text + "|" + text);
  }
  // Twelve digits are cut to eight. The limit counts characters and not bytes: the Chinese plate
  // above is seven characters but nine bytes in UTF-8, and it is kept whole.
  field->setText("123456789012");  // the scene's limit
  EXPECT_EQ(store().getString("plaka", "absent"), "12345678");
}

TEST_F(Garage, SubPanelsSlideInAndBackOutReportingTheirEvent) {
  openMenu();
  click("Canvas/Main/Garage");
  world.frames(80);
  // Panels move along x alone: 0 is in view, the garage list leaves to -3000, and the part panels
  // wait at 3000. The exact comparisons below need a finished slide, hence the 80 frames after
  // each click.
  auto x = [&](const std::string& p) { return at(p)->transform().localPosition().x; };
  const std::pair<const char*, const char*> panels[] = {{"Renk", "Paint"},    {"Cam", "Tint"},
                                                        {"Jant", "Rims"},     {"Spoyler", "Spoiler"},
                                                        {"Egzoz", "Exhaust"}, {"Suspansiyon", "Suspension"},
                                                        {"Plaka", "Plate"}};
  for (auto [op, panel] : panels) {
    const std::string p = std::string("Canvas/") + panel;
    // The request list keeps growing, so its size before the click is the index of the first
    // request the click makes, and the one after it belongs to the Back button.
    const std::size_t before = world.requests().size();
    click(std::string("Canvas/Garage/Card/") + op);
    EXPECT_EQ(world.requests().at(before), "ADShowNative 101") << op;
    world.frames(80);
    EXPECT_FLOAT_EQ(x("Canvas/Garage"), -3000.0f) << op;
    EXPECT_FLOAT_EQ(x(p), 0.0f) << op;
    click(p + "/Back");
    EXPECT_EQ(world.requests().at(before + 1), "ADShowNative 101") << op;
    world.frames(80);
    EXPECT_FLOAT_EQ(x("Canvas/Garage"), 0.0f) << op;
    EXPECT_FLOAT_EQ(x(p), 3000.0f) << op;
  }
}

TEST_F(Garage, TheCameraFramesThePartBeingChangedWithTheTurntableAtRest) {
  openMenu();
  auto* cam = at("Camera")->getComponent<ShowroomCamera>();
  struct Case {
    const char* button;
    Vec3 at;
    float heading;
  };
  // The expected views are read from the camera component itself, so moving a view in the scene
  // needs no change here. The spoiler and the exhaust share the rear view.
  const Case cases[] = {{"Jant", cam->wheelsAt, cam->wheelsHeading},
                        {"Spoyler", cam->rearAt, cam->rearHeading},
                        {"Egzoz", cam->rearAt, cam->rearHeading},
                        {"Plaka", cam->plateAt, cam->plateHeading}};
  for (const Case& c : cases) {
    click(std::string("Canvas/Garage/Card/") + c.button);
    world.frames(240);
    EXPECT_LT(glm::length(at("Camera")->transform().position() - c.at), 0.01f) << c.button;
    const float heading = at("Turntable")->transform().localEulerAngles().y;
    // Headings wrap at 360, so the difference is folded into -180 to 180 first: 359.8 against 0.2
    // counts as 0.4 degrees apart, not 359.6.
    EXPECT_NEAR(std::remainder(heading - c.heading, 360.0f), 0.0f, 0.5f) << c.button;
  }
  // Back in the garage the car turns again.
  click("Canvas/Plate/Back");
  world.frames(2);
  const float before = at("Turntable")->transform().localEulerAngles().y;
  world.frames(30);
  // The absolute value accepts a turn in either direction; more than 3 degrees within 30 frames
  // tells real turning from the last of the easing.
  EXPECT_GT(std::fabs(std::remainder(at("Turntable")->transform().localEulerAngles().y - before, 360.0f)), 3.0f);
}

// The suspension key is left out on purpose: the wheels must keep the level car's own 0.150, and
// the load must not create the key.
TEST_F(Garage, TheLevelCarWearsTheStoredChoicesAndNeverWrites) {
  store().setInt("renk", 4);
  store().setInt("renkCam", 2);
  store().setInt("jant", 7);
  store().setInt("spoyler", 3);
  store().setInt("egzoz", 2);
  store().setString("plaka", "");
  openLevel();
  EXPECT_EQ(levelMaterial(0).color(), rgba(0, 120, 200, 255));
  EXPECT_EQ(levelMaterial(1).color(), rgba(0, 0, 0, 80));
  EXPECT_EQ(rimsShown("Car_0/Model"), "7,7,7,7");
  EXPECT_EQ(shownOf("Car_0/Model/Spoilers", "S_", 11), "3");
  EXPECT_EQ(shownOf("Car_0/Model/Exhausts", "E_", 5), "2");
  EXPECT_EQ(plates("Car_0/Model"), "|");
  EXPECT_EQ(suspensions("Car_0"), "0.150,0.150,0.150,0.150");
  EXPECT_FALSE(store().hasKey("sus_arka"));
}

// Index 2 is the one exception. The level car takes red, green and blue from the garage's table
// but replaces the alpha, so index 7 is (255, 69, 0, 20) here against 60 when tapped in the menu.
TEST_F(Garage, EveryOtherTintIsLightOnTheLevelCar) {
  for (int i = 0; i < garage::kChoices; ++i) {
    store().setInt("renkCam", i);
    openLevel();
    const auto t = garage::kGarageTint[std::size_t(i)];
    EXPECT_EQ(levelMaterial(1).color(), rgba(t.r, t.g, t.b, i == 2 ? 80 : 20)) << i;
  }
}

// Each index lies outside its table, 5 being one past the last exhaust. The menu would overwrite a
// bad renk with 0; the level car shows the first choice and leaves the 11 stored.
TEST_F(Garage, TheLevelCarFallsBackWithoutWritingAndItsSliderStoresNothing) {
  store().setInt("renk", 11);
  store().setInt("jant", -1);
  store().setInt("spoyler", 12);
  store().setInt("egzoz", 5);
  store().setFloat("sus_arka", 0.25f);
  openLevel();
  EXPECT_EQ(levelMaterial(0).color(), rgba(255, 255, 255, 255));
  EXPECT_EQ(rimsShown("Car_0/Model"), "0,0,0,0");
  EXPECT_EQ(shownOf("Car_0/Model/Spoilers", "S_", 11), "0");
  EXPECT_EQ(shownOf("Car_0/Model/Exhausts", "E_", 5), "0");
  EXPECT_TRUE(world.logged("Modifiye: stored spoiler 12"));
  EXPECT_EQ(store().getInt("renk", 0), 11);
  EXPECT_EQ(store().getInt("spoyler", 0), 12);
  EXPECT_EQ(suspensions("Car_0"), "0.250,0.250,0.250,0.250");
  // The pause menu's suspension slider moves the four wheels for this run only.
  auto* modifiye = at("Car_0")->getComponent<LevelCarDresser>();
  ASSERT_NE(modifiye->slid_right, nullptr);
  // The slider has to start at the stored distance, which is also where the wheels stand, or the
  // first touch would make the car jump.
  EXPECT_FLOAT_EQ(modifiye->slid_right->value(), 0.25f);
  modifiye->slid_right->setValue(0.1f);
  EXPECT_EQ(suspensions("Car_0"), "0.100,0.100,0.100,0.100");
  EXPECT_FLOAT_EQ(store().getFloat("sus_arka", -1), 0.25f);
}

// Each row's mark stands round the tile of the stored choice as the screen lays it out: the one
// stored before the menu opened, the one a tap chooses, one written to the store from elsewhere,
// and, for a stored choice outside the row, the first tile, which is what the car shows.
class GarageMarks : public Garage {
protected:
  // The marks are compared by their place on the screen, which needs the UI part that the plain
  // Garage fixture does not ask for.
  GarageMarks() : Garage({.parts = {.ui = true}}) {}
};

TEST_F(GarageMarks, EachRowMarksTheStoredChoice) {
  struct Row {
    const char* panel;
    const char* key;
    int count;
  } rows[] = {{"Paint", "renk", 11}, {"Tint", "renkCam", 11}, {"Rims", "jant", 11}, {"Spoiler", "spoyler", 11},
              {"Exhaust", "egzoz", 5}};
  for (const Row& r : rows) store().setInt(r.key, 2);
  openMenu();
  // Gives the index of the tile whose centre lies within half a pixel of the mark's centre, or -1
  // when the mark is hidden or stands on no tile. The frame must run before the layout, so that
  // the mark has followed the store by the time the rectangles are computed.
  auto markedTile = [&](const Row& r) {
    world.frames(1);
    world.subsystems->ui()->layoutNow();
    const Object* mark = at(std::string("Canvas/") + r.panel + "/Card/Selected");
    if (!mark || !mark->activeSelf()) return -1;
    const Vec2 c = mark->getComponent<UiRect>()->screenRect().center();
    int found = -1;
    for (int i = 0; i < r.count; ++i)
      if (glm::distance(at(std::string("Canvas/") + r.panel + "/Card/" + std::to_string(i))
                            ->getComponent<UiRect>()
                            ->screenRect()
                            .center(),
                        c) < 0.5f)
        found = i;
    return found;
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.panel);
    EXPECT_EQ(markedTile(r), 2) << "as stored before the menu opened";
    click(std::string("Canvas/") + r.panel + "/Card/" + std::to_string(r.count - 1));
    EXPECT_EQ(store().getInt(r.key), r.count - 1);
    EXPECT_EQ(markedTile(r), r.count - 1) << "the tapped one";
    // No button event goes with this write, so the mark can follow it only by looking at the store
    // again while the menu runs.
    store().setInt(r.key, 1);
    EXPECT_EQ(markedTile(r), 1) << "written from elsewhere";
    store().setInt(r.key, 99);
    EXPECT_EQ(markedTile(r), 0) << "outside the row: the first, as the car shows";
  }
}

}  // namespace
}  // namespace bay::test
