// UI widgets: layout on the scaled canvas, touches routed to widgets, events calling bound
// operations, text fields, the gamepad, and what the widgets draw.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "engine/automation/script_runner.h"
#include "engine/core/access.h"
#include "engine/core/scene_ref_resolver.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget_drawing.h"
#include "platform/ui.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

// Operations for widgets to call; every call is written down.
class Panel : public Component {
public:
  // Static because the scene loader makes the Panel, so a test never holds the instance. It
  // outlives a test as well, which is why the fixture's constructor empties it.
  static std::vector<std::string> calls;
  static void describe(Describe<Panel>& d) {
    // The names given here are what the scene text binds to, as in "Logic/Panel.Gaz". Their order
    // matters too: the unknown-operation message in EventsThatNameWhatDoesNotExistFailTheLoad
    // lists them as registered, with R_0 to R_2 last, so adding, renaming or moving one changes
    // that expected text.
    d.op("Gaz", &Panel::Gaz)
        .op("Gaz_Cek", &Panel::Gaz_Cek)
        .op("Click", &Panel::Click)
        .op("Volume", &Panel::Volume)
        .op("Plate", &Panel::Plate)
        .op("Flag", &Panel::Flag)
        .op("Paint", &Panel::Paint);
    // Three names for one method, with the number fixed at registration: R_2 calls Paint(2) and is
    // recorded as "Paint 2". Since the argument is already taken, a binding such as
    // "Logic/Panel.R_1 3" is refused at load.
    for (int i = 0; i <= 2; ++i) d.op("R_" + std::to_string(i), &Panel::Paint, i);
  }
  void Gaz() { calls.push_back("Gaz"); }
  void Gaz_Cek() { calls.push_back("Gaz_Cek"); }
  void Click() { calls.push_back("Click"); }
  // The expected strings depend on how formatNumber writes a float: 0.25 gives "Volume 0.25" and
  // 1.0 gives "Volume 1", without trailing zeros.
  void Volume(float v) { calls.push_back("Volume " + detail::formatNumber(v)); }
  void Plate(std::string s) { calls.push_back("Plate " + s); }
  void Flag(bool on) { calls.push_back(std::string("Flag ") + (on ? "on" : "off")); }
  void Paint(int colour) { calls.push_back("Paint " + std::to_string(colour)); }
};
std::vector<std::string> Panel::calls;

// Reads the raw touch list every frame, as the steering wheel does.
class TouchWatcher : public Component {
public:
  // One entry is added per frame by the watcher on the Logic object, so a test can count back from
  // the end to reach a given frame.
  static std::vector<std::vector<Touch>> seen;
  static void describe(Describe<TouchWatcher>&) {}
  void onFrame() override { seen.push_back(input().touches()); }
};
std::vector<std::vector<Touch>> TouchWatcher::seen;

void registerTypes(Registry& r) {
  r.component<Panel>("Panel");
  r.component<TouchWatcher>("TouchWatcher");
}

// A widget object: name, UiRect placed by anchor, pivot, position and size, and components.
std::string widget(const std::string& name, const std::string& anchor, const std::string& pos, const std::string& size,
                   const std::string& components, const std::string& children = "") {
  // The anchor text is used three times, as anchorMin, anchorMax and pivot, so the position is
  // measured from a corner or edge of the parent to the same corner or edge of the widget. With
  // "1, 0" and "-40, 40" the widget's bottom right corner sits 40 units in and 40 up. The z of 0
  // is appended here, so pos must hold exactly two numbers. Empty components or children leave out
  // their comma too, which keeps the JSON valid.
  return R"({"name": ")" + name + R"(", "position": [)" + pos +
         R"(, 0], "components": [{"type": "UiRect", "anchorMin": [)" + anchor + R"(], "anchorMax": [)" + anchor +
         R"(], "pivot": [)" + anchor + R"(], "size": [)" + size + "]}" + (components.empty() ? "" : ", " + components) +
         "]" + (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

std::string canvasScene(const std::string& widgets) {
  // Logic comes with each canvas made here, so bindings written as "Logic/Panel.X" find their
  // object. The widgets are pasted between the brackets of a list, so the caller joins several of
  // them with commas.
  return R"({"objects": [{"name": "Logic", "components": [{"type": "Panel"}, {"type": "TouchWatcher"}]},
                          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
         widgets + "]}]}";
}

// The driving controls of the game, on the reference canvas: the drive pedal bottom right, a
// bar across the top, a slider, a text field, a toggle and a button that is switched off.
const std::string kControls = canvasScene(
    widget(
        "Pedal", "1, 0", "-40, 40", "160, 300",
        R"({"type": "Image", "color": "#2E9BFF"}, {"type": "Button", "onPointerDown": "Logic/Panel.Gaz", "onPointerUp": "Logic/Panel.Gaz_Cek", "onClick": "Logic/Panel.Click"})") +
    "," +
    R"({"name": "Bar", "components": [{"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [-200, 80]}, {"type": "Image", "fillMethod": "horizontal", "fillAmount": 0.5}]})" +
    "," +
    widget("Volume", "0.5, 0.5", "0, 0", "400, 60",
           R"({"type": "Slider", "value": 0.5, "onValueChanged": "Logic/Panel.Volume"})") +
    "," +
    widget(
        "Plate", "0.5, 0.5", "0, 200", "400, 100",
        R"({"type": "Image"}, {"type": "InputField", "characterLimit": 7, "onValueChanged": "Logic/Panel.Plate", "onEndEdit": ["Logic/Panel.Plate", "Logic/Panel.Click"]})") +
    "," +
    widget(
        "Tick", "0, 0.5", "100, 0", "120, 120",
        R"({"type": "Image"}, {"type": "Toggle", "graphic": "Canvas/Tick/Mark", "onValueChanged": "Logic/Panel.Flag"})",
        R"({"name": "Mark", "active": false, "components": [{"type": "Image"}]})") +
    "," +
    widget(
        "Off", "0, 0", "40, 40", "150, 150",
        R"({"type": "Image"}, {"type": "Button", "interactable": false, "onClick": "Logic/Panel.Click", "onPointerDown": "Logic/Panel.Gaz"})"));

// Fixture that owns a world with the UI subsystem switched on. The usual path is load() to write
// and open a scene, touch() or run() to act on it, and takeCalls() to see which operations the
// widgets called.
class UiTest : public ::testing::Test {
protected:
  UiTest() {
    Panel::calls.clear();
    TouchWatcher::seen.clear();
  }
  void load(const std::string& json, Vec2 screen = {1920, 1080}) {
    // The screen size goes in before the load, so the first frame already lays out for it. The
    // scene is written under the fixed name "ui", and the loader keeps files it has read: a test
    // that needs a second, different scene has to give it a name of its own. A failed assertion
    // here leaves load() but not the test that called it.
    InputFeed(world.engine->input()).setScreenSize(screen);
    world.writeScene("ui", json);
    ASSERT_TRUE(world.engine->loadScene("ui"));
    world.frames(1);
  }
  Vec2 centre(const std::string& name) {
    // Lays out first, so that the rectangle follows changes made since the last frame. The result
    // is in screen pixels with the origin at the bottom left, the same space touches are given in.
    // The named object must exist and have a UiRect, as neither is checked.
    ui.layoutNow();
    return world.scene().find(name)->getComponent<UiRect>()->screenRect().center();
  }
  void touch(int finger, TouchPhase phase, Vec2 at, int frames = 1) {
    // The feed is set once and then the frames run, so one call puts one phase through the UI
    // pass. Two fingers that must change in the same frame cannot go through this helper one after
    // the other; they are fed directly and share one frame.
    InputFeed(world.engine->input()).setTouch({finger, phase, at});
    world.frames(frames);
  }
  // Hands over the recorded calls and leaves the list empty, so each expectation sees just what
  // was called since the previous one.
  std::vector<std::string> takeCalls() { return std::exchange(Panel::calls, {}); }
  int run(const std::string& script) {
    // Both streams are emptied before a run, so that a test can compare the whole output of its
    // last script. The name passed to run() is what error messages begin with, as in "ui.scn:1:".
    out.str(""), err.str("");
    ScriptRunner runner(*world.engine, out, err);
    return runner.run(script, "ui.scn");
  }

  // Must stay above ui, which is bound to a system inside this world while the members are built
  // in their order of declaration.
  TestWorld world{registerTypes, false, Subsystems::Options{.ui = true}};
  UiSystem& ui = *world.subsystems->ui();
  std::ostringstream out, err;
};

using Calls = std::vector<std::string>;

TEST_F(UiTest, TheSameLayoutFitsEveryScreen) {
  struct Screen {
    Vec2 size;
    // The smaller of width / 1920 and height / 1080 in these cases. At 1280 x 720 both are 2/3, so
    // the pedal's left edge is 1280 - (40 + 160) * 2/3 = 1146.667. At 2400 x 1080 the height
    // decides (1.0) and the pedal moves right to 2200. At 2048 x 1536 the width decides (1.0667,
    // against 1.4222 by height).
    float scale;
    Rect pedal;  // pixels, origin bottom left
  };
  // 16:9 desktop and phone, a 20:9 phone, a 4:3 tablet.
  const Screen screens[] = {{{1920, 1080}, 1.0f, {1720, 40, 160, 300}},
                            {{1280, 720}, 2.0f / 3.0f, {1146.667f, 26.667f, 106.667f, 200}},
                            {{2400, 1080}, 1.0f, {2200, 40, 160, 300}},
                            {{2048, 1536}, 1.06667f, {1834.667f, 42.667f, 170.667f, 320}}};
  for (const Screen& s : screens) {
    SCOPED_TRACE(testing::Message() << s.size.x << "x" << s.size.y);
    load(kControls, s.size);
    ui.layoutNow();
    EXPECT_NEAR(world.scene().find("Canvas")->getComponent<Canvas>()->scale(), s.scale, 1e-4);
    Rect pedal = world.scene().find("Canvas/Pedal")->getComponent<UiRect>()->screenRect();
    EXPECT_NEAR(pedal.x, s.pedal.x, 0.01);
    EXPECT_NEAR(pedal.y, s.pedal.y, 0.01);
    EXPECT_NEAR(pedal.w, s.pedal.w, 0.01);
    EXPECT_NEAR(pedal.h, s.pedal.h, 0.01);
    Rect bar = world.scene().find("Canvas/Bar")->getComponent<UiRect>()->screenRect();
    EXPECT_NEAR(bar.y + bar.h, s.size.y, 0.01) << "stuck to the top";
    // The bar's anchors span the full width and its size is -200, so it is 200 units narrower than
    // the canvas, shared equally by the centred pivot. At 1280 pixels wide that is 66.667 on
    // either side.
    EXPECT_NEAR(bar.x, 100 * s.scale, 0.01);
    EXPECT_NEAR(bar.x + bar.w, s.size.x - 100 * s.scale, 0.01) << "stretched across, 100 units from each side";
  }
}

// A phone's cutout and bars: the canvas lays out in the safe area as on a screen of its size, a
// backdrop that fills it still covers the whole screen (and takes every touch there), and what
// the backdrop holds keeps to the safe area.
TEST_F(UiTest, TheSafeAreaHoldsEveryWidgetWhileBackdropsCoverTheScreen) {
  const std::string shade =
      R"({"name": "Shade", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
          {"type": "Image", "color": "#00000080"}], "children": [)" +
      widget("Close", "0, 1", "20, -20", "100, 100",
             R"({"type": "Image"}, {"type": "Button", "onClick": "Logic/Panel.Click"})") +
      "]}";
  // 120 pixels are taken off the left and the right, 60 off the bottom and none off the top. They
  // are set before the load so that its first frame already has them.
  InputFeed(world.engine->input()).setSafeAreaInsets({120, 0, 120, 60});
  load(canvasScene(widget("Pedal", "1, 0", "-40, 40", "160, 300", R"({"type": "Image"})") + "," + shade), {2400, 1080});
  ui.layoutNow();
  // The safe area is 2160 x 1020 from (120, 60): the canvas scale is 1020 / 1080.
  const float s = 1020.0f / 1080.0f;
  EXPECT_NEAR(world.scene().find("Canvas")->getComponent<Canvas>()->scale(), s, 1e-4);
  Rect pedal = world.scene().find("Canvas/Pedal")->getComponent<UiRect>()->screenRect();
  // The inset is in pixels and stays as it is, while the widget's own 40 units are scaled: 2400 -
  // 120 - 40 * 0.9444 = 2242.22.
  EXPECT_NEAR(pedal.x + pedal.w, 2400 - 120 - 40 * s, 0.01);
  EXPECT_NEAR(pedal.y, 60 + 40 * s, 0.01);
  // Anchors from 0 to 1 with size 0 mean "fill the canvas". Such a rectangle grows to the whole
  // screen, insets included, and not just to the 2160 x 1020 of the safe area.
  EXPECT_EQ(world.scene().find("Canvas/Shade")->getComponent<UiRect>()->screenRect(), (Rect{0, 0, 2400, 1080}));
  Rect close = world.scene().find("Canvas/Shade/Close")->getComponent<UiRect>()->screenRect();
  // Close is a child of Shade, yet its left edge is 120 + 18.89 and not 18.89: it is placed
  // against the safe area and not against the enlarged rectangle of its parent. The top has no
  // inset, so there only the scaled 20 units count.
  EXPECT_NEAR(close.x, 120 + 20 * s, 0.01);
  EXPECT_NEAR(close.y + close.h, 1080 - 20 * s, 0.01);
  touch(1, TouchPhase::Began, close.center());
  touch(1, TouchPhase::Ended, close.center());
  EXPECT_EQ(takeCalls(), Calls{"Click"});
}

TEST_F(UiTest, ScaleOfAParentScalesItsChildrenAboutItsPivot) {
  load(canvasScene(R"({"name": "Box", "scale": [0.5, 0.5, 1], "components": [{"type": "UiRect", "size": [400, 200]}],
      "children": [)" +
                   widget("Corner", "1, 1", "0, 0", "100, 100", "") + "]}"));
  ui.layoutNow();
  Rect box = world.scene().find("Canvas/Box")->getComponent<UiRect>()->rect();
  Rect corner = world.scene().find("Canvas/Box/Corner")->getComponent<UiRect>()->rect();
  // Box is centred on (960, 540) and halved from 400 x 200 about that point, which puts its left
  // bottom corner at (860, 490). Corner hangs from the top right of the scaled box, at (1060,
  // 590), and is itself halved to 50 x 50, so it begins at (1010, 540).
  EXPECT_EQ(box, (Rect{860, 490, 200, 100}));
  EXPECT_EQ(corner, (Rect{1010, 540, 50, 50}));
}

TEST_F(UiTest, ScriptedTouchOnAButtonClicksOnceAndPointerEventsComeOnTheirOwn) {
  load(kControls);
  std::string at =
      detail::formatNumber(centre("Canvas/Pedal").x) + " " + detail::formatNumber(centre("Canvas/Pedal").y);
  // Only the pointer-down event may have come by now; the click has to wait until the finger
  // lifts. The extra frame in the script lets the UI pass see the touch before the calls are read.
  ASSERT_EQ(run("touch 3 began " + at + "\nframes 1\n"), ScriptRunner::Passed) << err.str();
  EXPECT_EQ(takeCalls(), (Calls{"Gaz"}));
  EXPECT_TRUE(world.scene().find("Canvas/Pedal")->getComponent<Button>()->isPressed());
  // Ten frames of holding add no further call. On lifting, the release is reported before the
  // click.
  ASSERT_EQ(run("frames 10\ntouch 3 ended " + at + "\nframes 2\n"), ScriptRunner::Passed) << err.str();
  EXPECT_EQ(takeCalls(), (Calls{"Gaz_Cek", "Click"}));

  // Slid off before lifting: the pedal lets go, but it was no click.
  Vec2 c = centre("Canvas/Pedal");
  // The pedal is 160 pixels wide here, so 400 to the left of its centre is well outside it.
  touch(0, TouchPhase::Began, c);
  touch(0, TouchPhase::Moved, c - Vec2(400, 0));
  touch(0, TouchPhase::Ended, c - Vec2(400, 0));
  EXPECT_EQ(takeCalls(), (Calls{"Gaz", "Gaz_Cek"}));
  // Began elsewhere and lifted on it: nothing.
  touch(0, TouchPhase::Began, c - Vec2(400, 0));
  touch(0, TouchPhase::Moved, c);
  touch(0, TouchPhase::Ended, c);
  EXPECT_EQ(takeCalls(), Calls{});
  // A finger that vanishes without Ended still lets go.
  touch(1, TouchPhase::Began, c);
  // The input frame is closed by hand before the world runs its next one, so the finger is taken
  // away without an Ended phase being fed. The pedal must still get its release, or it would stay
  // held down; a Click is not expected.
  InputFeed(world.engine->input()).setTouch({1, TouchPhase::Canceled, c});
  InputFeed(world.engine->input()).endFrame();
  world.frames(1);
  EXPECT_EQ(takeCalls(), (Calls{"Gaz", "Gaz_Cek"}));
}

TEST_F(UiTest, ScenarioTapsPressesAndReadsWidgets) {
  load(kControls);
  world.writeScene(
      "labels",
      canvasScene(
          widget("Title", "0.5, 1", "0, -40", "800, 80", R"({"type": "Text", "text": "Park 停车"})") + "," +
          widget(
              "Pedal", "1, 0", "-40, 40", "160, 300",
              R"({"type": "Button", "onPointerDown": "Logic/Panel.Gaz", "onPointerUp": "Logic/Panel.Gaz_Cek", "onClick": "Logic/Panel.Click"})")));
  ASSERT_TRUE(world.engine->loadScene("labels"));
  // A tap gives down, up and click within one script step, while press and release split the same
  // three calls around the five frames between them. That is why the expected list holds the same
  // sequence twice.
  ASSERT_EQ(run("tap Canvas/Pedal\npress Canvas/Pedal\nframes 5\nrelease Canvas/Pedal\n"
                "expect text Canvas/Title \"Park 停车\"\nprint text Canvas/Title\n"),
            ScriptRunner::Passed)
      << err.str();
  EXPECT_EQ(takeCalls(), (Calls{"Gaz", "Gaz_Cek", "Click", "Gaz", "Gaz_Cek", "Click"}));
  EXPECT_EQ(out.str(), "Canvas/Title text \"Park 停车\"\n");

  struct Case {
    const char* script;
    // The whole of the error stream apart from its newline: script name, line, the step as
    // written, then the reason. The scripts are one line long, hence the 1.
    const char* error;
  };
  const Case cases[] = {
      {"expect text Canvas/Title \"Park\"", "ui.scn:1: expect text Canvas/Title \"Park\": text is \"Park 停车\""},
      {"release Canvas/Pedal", "ui.scn:1: release Canvas/Pedal: \"Canvas/Pedal\" is not pressed"},
      {"tap Logic", "ui.scn:1: tap Logic: \"Logic\" is not on a canvas"},
      {"tap Canvas/Nothing", "ui.scn:1: tap Canvas/Nothing: no active object \"Canvas/Nothing\""},
      {"print text Canvas/Pedal", "ui.scn:1: print text Canvas/Pedal: \"Canvas/Pedal\" has no Text or InputField"},
  };
  for (const Case& c : cases) {
    // Failed is the result of a well-formed step that could not be carried out or did not hold. A
    // step whose argument is refused gives BadScript instead, as at the end of
    // AnArgumentInTheDataIsPassedInsteadOfTheWidgetsValue.
    EXPECT_EQ(run(c.script), ScriptRunner::Failed) << c.script;
    EXPECT_EQ(err.str(), std::string(c.error) + "\n");
  }
}

TEST_F(UiTest, AButtonThatIsNotInteractableCallsNothingAndStillBlocksTheTouch) {
  load(kControls);
  // Off is bound to both pointer-down and click, so the empty list covers both events. The second
  // half, after switching it on, shows that the bindings themselves work; no pointer-up is bound,
  // so just two calls come.
  Vec2 c = centre("Canvas/Off");
  touch(0, TouchPhase::Began, c);
  touch(0, TouchPhase::Ended, c);
  EXPECT_EQ(takeCalls(), Calls{});
  // Switched on by the game, it works.
  world.scene().find("Canvas/Off")->getComponent<Button>()->interactable = true;
  touch(0, TouchPhase::Began, c);
  touch(0, TouchPhase::Ended, c);
  EXPECT_EQ(takeCalls(), (Calls{"Gaz", "Click"}));
}

TEST_F(UiTest, APedalHeldByOneFingerAndADragByAnotherBothWork) {
  load(kControls);
  Vec2 pedal = centre("Canvas/Pedal");
  // Both fingers are fed before a single frame so that they begin together; touch() would run a
  // frame between them. The second finger starts on an empty spot of the canvas.
  InputFeed(world.engine->input()).setTouch({0, TouchPhase::Began, pedal});
  InputFeed(world.engine->input()).setTouch({1, TouchPhase::Began, Vec2(300, 200)});
  world.frames(1);
  for (int i = 1; i <= 3; ++i) touch(1, TouchPhase::Moved, Vec2(300 + 40 * i, 200 + 10 * i));
  EXPECT_EQ(takeCalls(), (Calls{"Gaz"})) << "the drag elsewhere does not touch the pedal";
  EXPECT_TRUE(world.scene().find("Canvas/Pedal")->getComponent<Button>()->isPressed());
  touch(1, TouchPhase::Ended, Vec2(420, 230));
  touch(0, TouchPhase::Ended, pedal);
  EXPECT_EQ(takeCalls(), (Calls{"Gaz_Cek", "Click"}));

  // Every component saw both fingers, each with its own identifier and phase.
  auto& seen = TouchWatcher::seen;
  ASSERT_GE(seen.size(), 6u);
  // Six frames have run since then: both began, three moves, finger 1 lifted, finger 0 lifted. So
  // first + 2 is the second move, first + 4 the lift of finger 1 and first + 5 the lift of finger
  // 0. An extra frame in the steps above would shift all of these.
  std::size_t first = seen.size() - 6;  // the frame both began
  // Gives -1 when the finger is not in that frame's list. The last check relies on it: finger 1 is
  // Ended in one frame and gone from the list in the next.
  auto phaseOf = [&](std::size_t frame, int finger) {
    for (const Touch& t : seen[frame])
      if (t.fingerId == finger) return int(t.phase);
    return -1;
  };
  EXPECT_EQ(phaseOf(first, 0), int(TouchPhase::Began));
  EXPECT_EQ(phaseOf(first, 1), int(TouchPhase::Began));
  EXPECT_EQ(phaseOf(first + 2, 0), int(TouchPhase::Stationary));
  EXPECT_EQ(phaseOf(first + 2, 1), int(TouchPhase::Moved));
  EXPECT_EQ(phaseOf(first + 4, 1), int(TouchPhase::Ended));
  EXPECT_EQ(phaseOf(first + 4, 0), int(TouchPhase::Stationary));
  EXPECT_EQ(phaseOf(first + 5, 0), int(TouchPhase::Ended));
  EXPECT_EQ(phaseOf(first + 5, 1), -1);
}

TEST_F(UiTest, SliderDeliversItsNewValue) {
  load(kControls);
  Rect r = world.scene().find("Canvas/Volume")->getComponent<UiRect>()->screenRect();
  auto& slider = *world.scene().find("Canvas/Volume")->getComponent<Slider>();
  // The value follows the touch's place along the width: a quarter of the way in gives 0.25, as
  // soon as the finger lands. Twice the width is held to the maximum of 1, and lifting at the same
  // place changes nothing, so four touches make three calls.
  touch(0, TouchPhase::Began, Vec2(r.x + r.w * 0.25f, r.center().y));
  touch(0, TouchPhase::Moved, Vec2(r.x + r.w * 0.75f, r.y - 300));  // drags may leave it
  touch(0, TouchPhase::Moved, Vec2(r.x + r.w * 2, r.center().y));
  touch(0, TouchPhase::Ended, Vec2(r.x + r.w * 2, r.center().y));
  EXPECT_EQ(takeCalls(), (Calls{"Volume 0.25", "Volume 0.75", "Volume 1"}));
  EXPECT_EQ(slider.value(), 1.0f);

  // The slider stands at 1 here. The first call reports 0.4, the second changes nothing and is
  // silent, and -3 is held to the minimum and reported as 0.
  slider.setValue(0.4f);
  slider.setValue(0.4f);
  slider.setValue(-3.0f);
  EXPECT_EQ(takeCalls(), (Calls{"Volume 0.4", "Volume 0"})) << "set from code: reported at once, only on change";
  // The maximum has to be raised first, otherwise 6.6 would be held to 1; with whole numbers on it
  // is rounded to 7.
  slider.wholeNumbers = true;
  slider.maxValue = 10;
  slider.setValue(6.6f);
  EXPECT_EQ(takeCalls(), (Calls{"Volume 7"}));
  // The script writes the field itself and does not go through setValue(), so the event waits for
  // the UI pass. Without the frame in the script there would be no call to read yet.
  ASSERT_EQ(run("set Canvas/Volume Slider.value 3\nframes 1\n"), ScriptRunner::Passed) << err.str();
  EXPECT_EQ(takeCalls(), (Calls{"Volume 3"})) << "a scenario's set is reported in the next UI pass";
}

TEST_F(UiTest, TextFieldTakesTypedChineseWithinItsLimitAndReportsTheEdit) {
  load(kControls);
  Input& input = world.engine->input();
  auto& field = *world.scene().find("Canvas/Plate")->getComponent<InputField>();
  Vec2 c = centre("Canvas/Plate");
  touch(0, TouchPhase::Began, c);
  touch(0, TouchPhase::Ended, c);
  EXPECT_TRUE(field.isFocused());
  world.frames(1);
  EXPECT_TRUE(input.textInputRequested()) << "the keyboard and input method come up";
  Rect area = input.textInputArea();
  // The field's centre is at y = 740 from the bottom and it is 100 high at scale 1, so its top is
  // at 790. Measured from the top of the screen that is 1080 - 790 = 290.
  EXPECT_NEAR(area.y, 1080 - (c.y + 50), 0.01) << "where the field is, origin top left";

  InputFeed(input).setComposition("yue");
  world.frames(1);
  EXPECT_EQ(takeCalls(), Calls{}) << "a composition is not text yet";
  bool composing = false;
  // Looks for a command whose text is exactly the composition, which works because the field holds
  // no text of its own yet.
  for (auto& cmd : ui.drawList()) composing = composing || cmd.text == "yue";
  EXPECT_TRUE(composing) << "but it is shown";
  // The composition is cleared and the finished characters are fed within the same frame, so the
  // field goes straight from showing "yue" to holding the text.
  InputFeed(input).setComposition("");
  InputFeed(input).addTypedText("粤B");
  world.frames(1);
  // Two of the seven places are taken, so five of the nine digits fit and the rest are dropped.
  // Counted in UTF-8 bytes the result would be nine long, as the Chinese character takes three.
  InputFeed(input).addTypedText("123456789");
  world.frames(1);
  EXPECT_EQ(field.text(), "粤B12345") << "seven characters, not bytes";
  InputFeed(input).eraseChars(2);
  world.frames(1);
  InputFeed(input).setKey(Key::Return, true);
  world.frames(1);
  InputFeed(input).setKey(Key::Return, false);
  EXPECT_FALSE(field.isFocused());
  world.frames(1);
  EXPECT_FALSE(input.textInputRequested());
  // The first three calls are changes of the value: typing, typing up to the limit, erasing two
  // characters. The last two come from Return, which fires onEndEdit with its two targets: Plate
  // gets the final text once more, and Click, which takes no argument, is called without it.
  EXPECT_EQ(takeCalls(), (Calls{"Plate 粤B", "Plate 粤B12345", "Plate 粤B123", "Plate 粤B123", "Click"}));

  // Typed while nothing is focused: ignored.
  InputFeed(input).addTypedText("X");
  world.frames(1);
  EXPECT_EQ(field.text(), "粤B123");
  // Setting the text from code is held to the same limit of seven characters as typing.
  field.setText("0123456789");
  EXPECT_EQ(field.text(), "0123456");
}

TEST_F(UiTest, ToggleFlipsAndShowsItsGraphic) {
  load(kControls);
  Vec2 c = centre("Canvas/Tick");
  touch(0, TouchPhase::Began, c);
  touch(0, TouchPhase::Ended, c);
  EXPECT_EQ(takeCalls(), (Calls{"Flag on"}));
  // Mark starts inactive in the scene and the toggle starts off, so the first click turns both on.
  // The lookup has to return Mark even while it is inactive, which the last check of this test
  // needs.
  EXPECT_TRUE(world.scene().findPath("Canvas/Tick/Mark")->activeSelf());
  touch(0, TouchPhase::Began, c);
  touch(0, TouchPhase::Ended, c);
  EXPECT_EQ(takeCalls(), (Calls{"Flag off"}));
  EXPECT_FALSE(world.scene().findPath("Canvas/Tick/Mark")->activeSelf());
}

TEST_F(UiTest, GamepadMovesTheHighlightAndPressesWithoutFightingTouches) {
  load(canvasScene(widget("A", "0, 0.5", "100, 0", "200, 120",
                          R"({"type": "Image"}, {"type": "Button", "onClick": "Logic/Panel.Gaz"})") +
                   "," +
                   widget("B", "0, 0.5", "500, 0", "200, 120",
                          R"({"type": "Image"}, {"type": "Button", "onClick": "Logic/Panel.Click"})") +
                   "," +
                   widget("C", "0, 0.5", "500, -300", "200, 120",
                          R"({"type": "Image"}, {"type": "Button", "interactable": false})")));
  Input& input = world.engine->input();
  // The release is fed without a frame of its own. When the same button is pressed twice in a row,
  // up and down both arrive before the next frame, and the second press must still count as a new
  // one.
  auto press = [&](GamepadButton b) {
    InputFeed(input).setGamepadButton(b, true);
    world.frames(1);
    InputFeed(input).setGamepadButton(b, false);
  };
  Button* a = world.scene().find("Canvas/A")->getComponent<Button>();
  Button* b = world.scene().find("Canvas/B")->getComponent<Button>();
  press(GamepadButton::DPadRight);
  EXPECT_EQ(ui.gamepadFocus(), a) << "the first press shows the highlight";
  press(GamepadButton::DPadRight);
  EXPECT_EQ(ui.gamepadFocus(), b);
  // C lies straight below B, 300 units down, so it would be the natural next stop if it were
  // interactable.
  press(GamepadButton::DPadDown);
  EXPECT_EQ(ui.gamepadFocus(), b) << "a switched-off button is skipped";
  press(GamepadButton::A);
  EXPECT_EQ(takeCalls(), (Calls{"Click"}));
  // Counts the draw commands in the highlight colour: four while the highlight is shown and none
  // while it is hidden.
  auto outlined = [&] {
    int n = 0;
    for (auto& cmd : ui.drawList()) n += cmd.color == UiHighlight;
    return n;
  };
  EXPECT_EQ(outlined(), 4);

  // A touch takes over: the highlight hides, and the touch's own button is what it presses.
  Vec2 c = centre("Canvas/A");
  touch(0, TouchPhase::Began, c);
  touch(0, TouchPhase::Ended, c);
  EXPECT_EQ(takeCalls(), (Calls{"Gaz"}));
  EXPECT_EQ(outlined(), 0);
  // A lies to the left of B, so a press that moved the highlight would end on A. The first press
  // after a touch brings the highlight back and moves nothing, just as the very first press of
  // this test did.
  press(GamepadButton::DPadLeft);
  EXPECT_EQ(ui.gamepadFocus(), b) << "back on the gamepad, the highlight shows where it was";
  EXPECT_EQ(outlined(), 4);
}

TEST_F(UiTest, WidgetsDrawWhatTheyHold) {
  load(kControls, {1280, 720});
  auto& bar = *world.scene().find("Canvas/Bar")->getComponent<Image>();
  // The bar starts at 0.5, so the subtraction would give -1.5; the field itself holds the result
  // within its range on assignment.
  bar.fillAmount -= 2.0f;
  EXPECT_EQ(float(bar.fillAmount), 0.0f) << "kept within 0..1";
  bar.fillAmount = 0.25f;
  // The draw list is made during a frame, so the new fill shows up in it only after one has run.
  // At this size the bar is 1146.667 pixels wide, and a quarter of it is 286.667.
  world.frames(1);
  Rect barRect = world.scene().find("Canvas/Bar")->getComponent<UiRect>()->screenRect();
  // Points into the UI system's draw list, so it is read before the touch below runs another frame
  // and the list is made anew.
  const UiDrawCommand* drawn = nullptr;
  for (auto& cmd : ui.drawList())
    if (cmd.kind == UiDrawCommand::Kind::Fill && std::fabs(cmd.rect.y) < 0.01f &&
        std::fabs(cmd.rect.h - barRect.h) < 0.01f)
      drawn = &cmd;
  ASSERT_NE(drawn, nullptr) << "the bar at the top, origin top left";
  EXPECT_NEAR(drawn->rect.w, barRect.w * 0.25f, 0.01) << "a quarter of it, from the left";

  // A pressed control darkens and shrinks about its centre.
  Vec2 c = centre("Canvas/Pedal");
  touch(0, TouchPhase::Began, c);
  const UiDrawCommand* pedal = nullptr;
  for (auto& cmd : ui.drawList())
    if (glm::distance(cmd.color, Color(46 / 255.0f * 0.78f, 155 / 255.0f * 0.78f, 0.78f, 1.0f)) < 1e-4f) pedal = &cmd;
  ASSERT_NE(pedal, nullptr);
  // The command keeps the unshrunk rectangle and the pressed look is in its transform, so the
  // corner has to be mapped before it is compared. With a width of 106.667 it lies 106.667 * 0.95
  // / 2 = 50.667 pixels left of the centre.
  Vec3 corner = pedal->transform * Vec3(pedal->rect.x, pedal->rect.y, 1.0f);
  // The widget's centre is counted from the bottom of the screen and draw commands from the top,
  // so y is turned over with the screen height of 720.
  Vec2 mid(c.x, 720 - c.y);
  EXPECT_NEAR(corner.x, mid.x - pedal->rect.w * 0.95f / 2, 0.01);
  EXPECT_NEAR(corner.y, mid.y - pedal->rect.h * 0.95f / 2, 0.01);
}

// A gauge's needle: 20 x 200 standing on its pivot at the bottom centre, in the middle of the
// screen; the rotation turns it as it looks face on, with what lies on it.
TEST_F(UiTest, ATurnedObjectIsDrawnTurnedAboutItsPivot) {
  struct Case {
    // Degrees about x, y and z. The pivot is at (960, 540) and the needle is 200 long: unturned,
    // its tip is at y = 340, and 90 about z swings it to the left, to x = 760. A half turn about y
    // mirrors that, so the same 90 points right, to 1160.
    const char* rotation;
    Vec2 tip;  // where its top centre is drawn, pixels from the top left
  } cases[] = {
      {"0, 0, 0", {960, 340}}, {"0, 0, 90", {760, 540}}, {"0, 180, 90", {1160, 540}}, {"0, 180, 180", {960, 740}}};
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "needle" + std::to_string(n++);  // a scene file is read once a run
    world.writeScene(
        name,
        canvasScene(std::string(R"({"name": "Needle", "rotation": [)") + c.rotation +
                    R"(], "components": [{"type": "UiRect", "pivot": [0.5, 0], "size": [20, 200]}, {"type": "Image"}],
                          "children": [{"name": "Cap", "components": [{"type": "UiRect", "size": [10, 10]}, {"type": "Image"}]}]})"));
    ASSERT_TRUE(world.engine->loadScene(name));
    world.frames(1);
    // The needle and its cap are the only images, and the parent comes first in the list, so index
    // 0 is the needle and index 1 the cap.
    ASSERT_EQ(ui.drawList().size(), 2u) << c.rotation;
    const UiDrawCommand& needle = ui.drawList()[0];
    // Draw rectangles have their origin at the top left, so rect.y is the upper edge and half the
    // width along it is the tip. The third component of 1 lets the transform's shift apply to the
    // point.
    Vec3 tip = needle.transform * Vec3(needle.rect.x + needle.rect.w / 2, needle.rect.y, 1.0f);
    EXPECT_NEAR(tip.x, c.tip.x, 1e-2) << c.rotation;
    EXPECT_NEAR(tip.y, c.tip.y, 1e-2) << c.rotation;
    EXPECT_EQ(ui.drawList()[1].transform, needle.transform) << "the cap turns with it";
  }
}

TEST_F(UiTest, TextWrapsAtTheEdgeAndBreaksChineseBetweenCharacters) {
  // Plain metrics: Latin half an em, Chinese a whole em; 40 px text in a 400 px box.
  PlainMetrics font;
  struct Case {
    const char* text;
    // At 40 px a Latin character or space is 20 wide and a Chinese one 40. "Park the car in the"
    // takes 19 * 20 = 380 of 400, and the next word would make it 460. "Level 关卡完成" takes 120 +
    // 160 = 280 of 360, and " stars" would make it 400. A width of 0 turns wrapping off, leaving
    // just the written line breaks.
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Park the car in the bay", 400, {"Park the car in the", "bay"}},
      {"停车入位，时间到了！", 200, {"停车入位，", "时间到了！"}},  // the comma stays on its line
      {"Level 关卡完成 stars", 360, {"Level 关卡完成", "stars"}},
      {"first\nsecond", 0, {"first", "second"}},
      {"Supercalifragilistic", 200, {"Supercalif", "ragilistic"}},  // cut where it must be
      {"", 400, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> got;
    // An empty text still gives one line, itself empty, as the last case expects.
    for (auto& l : layoutText(c.text, 40, c.width, font)) got.push_back(l.text);
    EXPECT_EQ(got, c.lines);
  }
}

TEST_F(UiTest, EventsThatNameWhatDoesNotExistFailTheLoad) {
  struct Case {
    // Pasted unquoted after "onClick":, so it is a whole JSON value: a quoted string for one
    // target or a list for several.
    const char* binding;
    const char* message;
  };
  const Case cases[] = {
      {R"("Nobody/Panel.Gaz")", "no object \"Nobody\""},
      {R"("Logic/Menu.Gaz")", "object \"Logic\" has no Menu component"},
      {R"("Logic/Panel.Fly")",
       "Panel has no operation \"Fly\" (operations: Gaz, Gaz_Cek, Click, Volume, Plate, Flag, Paint, R_0, R_1, R_2)"},
      {R"("Panel.Gaz")", "expected \"Object/Component.Operation\""},
      {"[\"Logic/Panel.Gaz\", 3]", "expected \"Object/Component.Operation\" or a list of them"},
      // Arguments written after the operation.
      {R"("Logic/Panel.Paint x")", "Panel.Paint takes an integer: \"x\""},
      {R"(["Logic/Panel.Click", "Logic/Panel.Volume loud"])", "item 1: Panel.Volume takes a number: \"loud\""},
      {R"("Logic/Panel.Paint")",
       "Panel.Paint takes an integer, and a button has no value to give it: write one after the name, "
       "\"Logic/Panel.Paint VALUE\""},
      {R"("Logic/Panel.Gaz 3")", "Panel.Gaz takes no argument: \"3\""},
      {R"("Logic/Panel.R_1 3")", "Panel.R_1 takes no argument: \"3\""},
  };
  int n = 0;  // the loader keeps files it read: a new name for each
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    std::string name = "bad" + std::to_string(n++);
    world.writeScene(name, canvasScene(widget("B", "0, 0", "0, 0", "10, 10",
                                              std::string(R"({"type": "Button", "onClick": )") + c.binding + "}")));
    EXPECT_FALSE(world.engine->loadScene(name));
    // The reason for the refusal has to be the last line logged. It is checked in two parts: where
    // the fault lies, which is the same for all cases, and the case's own message.
    std::string last = world.log.lines().back().text;
    EXPECT_NE(last.find("object \"Canvas/B\": component \"Button\": field \"onClick\""), std::string::npos) << last;
    EXPECT_NE(last.find(c.message), std::string::npos) << last;
  }
  world.writeScene("badText",
                   canvasScene(widget("T", "0, 0", "0, 0", "10, 10", R"({"type": "Text", "align": "justified"})")));
  EXPECT_FALSE(world.engine->loadScene("badText"));
  EXPECT_TRUE(world.logged("field \"align\": expected one of \"left\", \"center\", \"right\", found \"justified\""));
}

TEST_F(UiTest, AnArgumentInTheDataIsPassedInsteadOfTheWidgetsValue) {
  load(canvasScene(
      widget("Paint7", "0, 0", "100, 100", "100, 100", R"({"type": "Button", "onClick": "Logic/Panel.Paint 7"})") +
      "," +
      widget("Row", "0, 0", "300, 100", "100, 100",
             R"({"type": "Button", "onClick": ["Logic/Panel.R_2", "Logic/Panel.Plate B 12"]})") +
      "," +
      widget(
          "Volume", "0.5, 0.5", "0, 0", "400, 60",
          R"({"type": "Slider", "value": 0.5, "onValueChanged": ["Logic/Panel.Volume 0.3", "Logic/Panel.Volume"]})")));
  // The two calls at the end show both forms a script may use: the component's operation alone, or
  // with the object named before it.
  ASSERT_EQ(run("tap Canvas/Paint7\ntap Canvas/Row\ncall Panel.R_1\ncall Logic Panel.R_0\n"), ScriptRunner::Passed)
      << err.str();
  // In "Logic/Panel.Plate B 12" the name ends at the first space and all that follows is one
  // argument, its inner space included.
  EXPECT_EQ(takeCalls(), (Calls{"Paint 7", "Paint 2", "Plate B 12", "Paint 1", "Paint 0"}));
  // One change of the slider fires both targets: the first has 0.3 written in its binding and gets
  // that whatever the slider says, the second has nothing written and gets the 0.8.
  world.scene().find("Canvas/Volume")->getComponent<Slider>()->setValue(0.8f);
  EXPECT_EQ(takeCalls(), (Calls{"Volume 0.3", "Volume 0.8"})) << "an event without argument still gets the value";

  // The text form keeps the argument, commas in it included, and reads back what it wrote.
  Button& row = *world.scene().find("Canvas/Row")->getComponent<Button>();
  const FieldInfo& onClick = *world.registry.find("Button")->field("onClick");
  EXPECT_EQ(onClick.getText(&row), "Logic/Panel.R_2,Logic/Panel.Plate B 12");
  // A comma both separates targets and may stand inside an argument. The one before 12 stays part
  // of "B,12", while the one before Logic/Panel.Click starts the next target.
  ASSERT_EQ(run("set Canvas/Row Button.onClick \"Logic/Panel.Plate B,12, Logic/Panel.Click\"\ntap Canvas/Row\n"),
            ScriptRunner::Passed)
      << err.str();
  EXPECT_EQ(takeCalls(), (Calls{"Plate B,12", "Click"}));
  SceneRefResolver refs(world.scene(), world.registry);
  const std::string text = onClick.getText(&row);
  EXPECT_EQ(text, "Logic/Panel.Plate B,12,Logic/Panel.Click");
  // Written text is read back through a resolver for this scene. Two targets, and not three, show
  // that the comma in the argument did not split it, and the same text coming out again shows that
  // nothing was lost.
  onClick.setText(&row, text, refs);
  EXPECT_EQ(row.onClick.targets.size(), 2u);
  EXPECT_EQ(onClick.getText(&row), text);

  EXPECT_EQ(run("call Panel.R_1 4"), ScriptRunner::BadScript);
  EXPECT_NE(err.str().find("Panel.R_1 takes no argument"), std::string::npos) << err.str();
}

TEST_F(UiTest, AButtonWhoseTargetIsGoneCallsNothing) {
  load(kControls);
  world.scene().destroy(world.scene().find("Logic"));
  // Runs a frame so that the destroy is carried out before the touch. The pedal is still there and
  // still bound to Logic, so a press on it now meets a target that no longer exists.
  world.frames(1);
  Vec2 c = centre("Canvas/Pedal");
  touch(0, TouchPhase::Began, c);
  touch(0, TouchPhase::Ended, c);
  EXPECT_EQ(takeCalls(), Calls{});
}

// Draws a wheel turned about its centre, as the steering wheel does.
class WheelDrawer : public Component {
public:
  float angle = 90;
  static void describe(Describe<WheelDrawer>& d) { d.field("angle", &WheelDrawer::angle); }
  void onImmediateDraw() override {
    ImmediateDraw& draw = immediateDraw();
    // The transform applies to whatever is drawn after it is set, so it is saved before the turn
    // and put back afterwards. Without that the small red square would be turned about the wheel's
    // centre as well, and the last check of the test would fail.
    DrawTransform saved = draw.transform();
    draw.rotateAround(-angle, Vec2(200, 800));
    draw.drawTexture(Rect{100, 700, 200, 200}, "wheel");
    draw.setTransform(saved);
    draw.fillRect(Rect{0, 0, 10, 10}, Color(1, 0, 0, 1));
  }
};

TEST(ImmediateDraw, RotatesAboutThePivotAndRestoresTheTransform) {
  TestWorld world([](Registry& r) { r.component<WheelDrawer>("WheelDrawer"); }, false, Subsystems::Options{.ui = true});
  UiSystem& ui = *world.subsystems->ui();
  world.writeScene("w", R"({"objects": [{"name": "W", "components": [{"type": "WheelDrawer"}]}]})");
  ASSERT_TRUE(world.engine->loadScene("w"));
  world.frames(2);
  ASSERT_EQ(ui.drawList().size(), 2u);
  const UiDrawCommand& wheel = ui.drawList()[0];
  EXPECT_EQ(wheel.sprite, "wheel");
  // Turned 90 degrees counter-clockwise on the screen: the top left corner goes to the bottom left.
  Vec3 corner = wheel.transform * Vec3(100, 700, 1);
  EXPECT_NEAR(corner.x, 100, 1e-3);
  EXPECT_NEAR(corner.y, 900, 1e-3);
  // DrawTransform(1.0f) is the identity, so the second command shows that the saved transform was
  // restored.
  EXPECT_EQ(ui.drawList()[1].transform, DrawTransform(1.0f));
}

}  // namespace
}  // namespace bay::test

namespace bay::test {
namespace {

// Every field a reused layout must share with one found from scratch.
void expectSameLayout(const UiLayout& kept, const UiLayout& fresh, const std::string& after) {
  // The sizes must match before the loop below indexes both lists by the same number. An assertion
  // that fails here ends this helper, and the calling test goes on to its next comparison.
  ASSERT_EQ(kept.nodes.size(), fresh.nodes.size()) << after;
  ASSERT_EQ(kept.widgets, fresh.widgets) << after;
  for (std::size_t i = 0; i < fresh.nodes.size(); ++i) {
    const UiNode &a = kept.nodes[i], &b = fresh.nodes[i];
    SCOPED_TRACE(after + ": node " + (b.object ? b.object->path() : "?"));
    EXPECT_EQ(a.object, b.object);
    EXPECT_EQ(a.canvas, b.canvas);
    EXPECT_EQ(a.parent, b.parent);
    // Compared exactly, with no tolerance: a reused layout has to give the very same numbers as
    // one computed anew.
    EXPECT_EQ(a.rect, b.rect);
    EXPECT_EQ(a.screen, b.screen);
    EXPECT_EQ(a.pixelsPerUnit, b.pixelsPerUnit);
    EXPECT_EQ(a.selectable, b.selectable);
    EXPECT_EQ(a.firstWidget, b.firstWidget);
    EXPECT_EQ(a.widgetCount, b.widgetCount);
    EXPECT_EQ(a.catchesTouches, b.catchesTouches);
  }
}

TEST_F(UiTest, ALayoutKeptFromFrameToFrameFollowsEveryChangeOfTheTree) {
  // Two canvases, so their order matters, and a nested one laid out on its own.
  load(R"({"objects": [{"name": "Logic", "components": [{"type": "Panel"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
       widget("Pedal", "1, 0", "-40, 40", "160, 300", R"({"type": "Image"}, {"type": "Button"})") + "," +
       widget("Box", "0.5, 0.5", "0, 0", "400, 200", R"({"type": "Image", "raycastTarget": false})",
              widget("Label", "0, 0", "10, 10", "100, 50", R"({"type": "Text", "text": "P"})")) +
       "," +
       R"({"name": "Inner", "components": [{"type": "Canvas", "sortOrder": 5}, {"type": "UiRect"}],
           "children": [)" +
       widget("Badge", "0, 1", "20, -20", "60, 60", R"({"type": "Image"})") + R"(]}]},
      {"name": "Over", "components": [{"type": "Canvas", "sortOrder": 1}], "children": [)" +
       widget("Dialog", "0.5, 0.5", "0, 0", "600, 300", R"({"type": "Image"})") + "]}]}");
  Scene& scene = world.scene();
  // Looks the path up at the moment of use, because the changes hide, move and destroy objects; a
  // pointer taken before the loop might no longer fit the tree.
  auto obj = [&](const char* path) { return scene.find(path); };
  struct Change {
    const char* what;
    // The changes add up: each is applied to the tree the ones before it left behind, so their
    // order matters. Label, for instance, has been moved under Over/Dialog by the time Dialog is
    // destroyed, and goes with it.
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"nothing", [] {}},
      {"a box moved", [&] { obj("Canvas/Box")->transform().setLocalPosition(Vec3(30, -20, 0)); }},
      {"a box resized", [&] { obj("Canvas/Box")->getComponent<UiRect>()->size = Vec2(500, 100); }},
      {"a box scaled", [&] { obj("Canvas/Box")->transform().setLocalScale(Vec3(0.5f, 2.0f, 1)); }},
      {"a picture takes touches", [&] { obj("Canvas/Box")->getComponent<Image>()->raycastTarget = true; }},
      {"an object hidden", [&] { obj("Canvas/Box")->setActive(false); }},
      {"it is shown again", [&] { scene.findAll("Box")[0]->setActive(true); }},
      {"a widget disabled", [&] { obj("Canvas/Pedal")->getComponent<Image>()->setEnabled(false); }},
      {"a widget added", [&] { obj("Canvas/Box/Label")->addComponent<Image>(); }},
      {"an object moved to another canvas", [&] { obj("Canvas/Box/Label")->setParent(obj("Over/Dialog"), false); }},
      {"an object made", [&] { scene.createObject("Loose", obj("Over"))->addComponent<UiRect>(); }},
      {"an object destroyed", [&] { scene.destroy(obj("Over/Dialog")); }},
      {"the canvases' order turned", [&] { obj("Over")->getComponent<Canvas>()->sortOrder = -1; }},
      {"a canvas disabled", [&] { obj("Canvas")->getComponent<Canvas>()->setEnabled(false); }},
      {"the screen turned", [&] { InputFeed(world.engine->input()).setScreenSize(Vec2(1080, 1920)); }},
  };
  UiLayout kept;
  // Filled once before any change, so that even the first case, "nothing", tests a layout that is
  // being reused.
  layoutUi(scene, world.engine->input().screenSize(), kept);
  for (const Change& c : changes) {
    c.apply();
    // This loop runs no frames, so the destroy is carried out by hand; otherwise Over/Dialog would
    // still be in the tree when it is laid out.
    SceneAccess(scene).flushDestroys();
    UiLayout fresh;
    // kept goes through all the changes while fresh starts empty each time, so a leftover from an
    // earlier tree shows up as a difference. The screen size is read again on each round because
    // the last change turns the screen.
    layoutUi(scene, world.engine->input().screenSize(), kept);
    layoutUi(scene, world.engine->input().screenSize(), fresh);
    expectSameLayout(kept, fresh, c.what);
    // The UI pass keeps its own layout the same way.
    expectSameLayout(ui.layoutNow(), fresh, std::string(c.what) + " (the UI pass)");
  }
}

// A painter that records what it was given; `drawing` says whether the frame reaches a screen.
class CountingPainter final : public UiPainter {
public:
  float advance(char32_t, float px) const override { return px * 0.5f; }
  float lineHeight(float px) const override { return px; }
  float ascent(float px) const override { return px * 0.8f; }
  // Notes just the length of the list, one entry per call, so an empty record means that the UI
  // pass did not paint at all.
  void paint(const UiDrawList& list, Vec2) override { painted.push_back(list.size()); }
  bool drawing() const override { return on; }
  bool on = true;
  std::vector<std::size_t> painted;
};

TEST_F(UiTest, AFrameThatReachesNoScreenMakesNoDrawListButStillLaysOut) {
  load(kControls);
  CountingPainter painter;
  // The painter lives on this test's stack while the UI system belongs to the fixture and lasts
  // longer, so it has to be taken out again before the test ends.
  ui.setPainter(&painter);
  struct Case {
    bool drawing;
    bool painted;
  };
  // Drawing comes back in the third round, which shows that a skipped frame does not stop later
  // ones from being drawn.
  for (Case c : {Case{true, true}, Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.drawing ? "drawing" : "not drawing");
    painter.on = c.drawing;
    painter.painted.clear();
    // The pedal moves between rounds, so a rectangle left from the frame before would be noticed:
    // at -40 its left edge is 1920 - 40 - 160 = 1720, at -240 it is 1520.
    world.scene().find("Canvas/Pedal")->transform().setLocalPosition(Vec3(c.drawing ? -40 : -240, 40, 0));
    world.frames(1);
    EXPECT_EQ(!painter.painted.empty(), c.painted);
    // In a frame that is not drawn the list must be empty, and not still hold the commands of the
    // round before.
    EXPECT_EQ(ui.drawList().empty(), !c.painted);
    if (c.painted) {
      EXPECT_EQ(painter.painted.back(), ui.drawList().size());
    }
    // Game code and touches read the rectangles of this frame either way.
    EXPECT_NEAR(world.scene().find("Canvas/Pedal")->getComponent<UiRect>()->screenRect().x,
                c.drawing ? 1720.0f : 1520.0f, 0.01f);
  }
  ui.setPainter(nullptr);
}

}  // namespace
}  // namespace bay::test
