// What the renderer puts on screen, read back from a headless frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/host/engine.h"
#include "platform/render.h"
#include "support/render_probe.h"

namespace bay::test {
namespace {

// Formats a vector as a JSON array for the scene text. std::to_string writes fixed notation with
// six decimals, so 0.3f arrives as 0.300000 and a component smaller than half a millionth arrives
// as zero.
std::string vec(Vec3 v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// `fields` is pasted as it is straight after the component's type, inside the same JSON object. It
// therefore has to begin with a comma and end without one, as in `, "farClip": 400`; the empty
// default leaves a plain Camera. The object's name matters too: groundAt and several tests find
// the camera by it.
std::string camera(Vec3 position, Vec3 rotation, const std::string& fields = "") {
  return R"({"name": "Camera", "position": )" + vec(position) + R"(, "rotation": )" + vec(rotation) +
         R"(, "components": [{"type": "Camera")" + fields + "}]}";
}

// A sun shining along `rotation`'s forward, and no ambient surprises.
std::string sun(Vec3 rotation, bool shadows = true) {
  return R"({"name": "Sun", "rotation": )" + vec(rotation) + R"(, "components": [{"type": "Light", "shadows": )" +
         (shadows ? "true" : "false") + "}]}";
}

// Joins finished JSON objects into the scene text that RenderProbe::load takes. Nothing is escaped
// or checked here, so a malformed object shows up only when load fails. The list is fixed where
// the call is written; a test that makes its objects in a loop has to build the text itself.
std::string scene(std::initializer_list<std::string> objects) {
  std::string s = R"({"objects": [)";
  bool first = true;
  for (auto& o : objects) {
    // The comma goes before each object but the first, since JSON allows none after the last.
    s += (first ? "" : ", ") + o;
    first = false;
  }
  return s + "]}";
}

// The sum runs from 0 for black to 765 for white, and the brightness thresholds in these tests are
// on that scale: 300 is a mid grey of 100 a channel, 740 is all but white.
int brightness(Rgb c) { return c.r + c.g + c.b; }

// The grey ground the shadow tests look at, 60 m across.
const std::string kGround = R"({"name": "Ground", "components": [{"type": "MeshRenderer", "mesh": "plane",
                                    "size": [60, 1, 60], "color": "#C8C8C8"}]})";

// Sets no colour, so the tests that use it judge the ground around the box and not the box itself.
// `name` goes into the JSON unescaped and is what the tests later pass to find().
std::string box(const std::string& name, Vec3 position, Vec3 size) {
  return R"({"name": ")" + name + R"(", "position": )" + vec(position) +
         R"(, "components": [{"type": "MeshRenderer", "mesh": "box", "size": )" + vec(size) + "}]}";
}

// How bright the ground at (x, z) came out in the last frame, through the scene's camera.
int groundAt(RenderProbe& probe, float x, float z) {
  // The screen size here has to be the probe's own: 320 by 180 fits the tests that build a
  // RenderProbe without a size, while one drawing at 640 by 360 must project for itself. The value
  // read is whatever was drawn at that pixel, so the point must be in view with nothing standing
  // before it. The scene needs an object named Camera with a Camera component, as neither lookup
  // is checked for null.
  Camera& cam = *probe.world.scene().find("Camera")->getComponent<Camera>();
  return brightness(probe.pixelAt(Vec2(cam.worldToScreenPoint({x, 0, z}, Vec2(320, 180)))));
}

// Runs the same scene twice: first by the engine's own frame, which must leave the draw count at
// zero, then through the probe, which asks for the picture. The second half shows that the zero
// came from the missing request and not from an empty scene.
TEST(Renderer, HeadlessFramesDrawNothingUntilAScreenshotAsks) {
  RenderProbe probe;
  ASSERT_TRUE(probe.load(scene(
      {camera({0, 1, -6}, {0, 0, 0}), R"({"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "box"}]})"})));
  // Steps the engine directly, because probe.frame() would ask for a picture and so cause the very
  // drawing that must not happen here.
  probe.world.engine->frame(1.0f / 60);
  EXPECT_EQ(probe.renderer.stats().drawCalls, 0);
  EXPECT_FALSE(probe.renderer.canvas().drawing());
  EXPECT_EQ(probe.renderer.canvas().size(), Vec2(320, 180)) << "layout still sees the headless screen";
  probe.frame();
  EXPECT_GT(probe.renderer.stats().drawCalls, 0) << probe.error();
  EXPECT_FALSE(probe.blank());
}

// The camera looks along +Z and the unrotated sun shines the same way, so the wall's near face is
// fully lit and its colour can be judged from the middle of the screen. Only one frame is drawn
// after the change, so a material kept over from the frame before would still show green.
TEST(Renderer, ColourChangedAtRunTimeShowsInTheNextFrame) {
  RenderProbe probe;
  ASSERT_TRUE(probe.load(scene({camera({0, 1, -6}, {0, 0, 0}), sun({0, 0, 0}, false),
                                R"({"name": "Wall", "position": [0, 1, 0], "components": [{"type": "MeshRenderer",
                                    "mesh": "box", "size": [6, 6, 0.2], "color": "#20C040"}]})"})))
      << probe.error();
  probe.frame();
  Rgb before = probe.average(160, 90, 2);
  EXPECT_GT(before.g, before.r + 60) << "green first";
  probe.world.scene().find("Wall")->getComponent<MeshRenderer>()->setColor("_Color", Color(0.9f, 0.1f, 0.1f, 1));
  probe.frame();
  Rgb after = probe.average(160, 90, 2);
  EXPECT_GT(after.r, after.g + 100) << "red in the very next frame";
  EXPECT_GT(after.r, 150);
}

// An alpha of 0x80 is about one half. Leaving light aside, the far blue pane turns the white wall
// into roughly (127, 127, 255), and the near green one over it gives (63, 191, 127). In the wrong
// order the result would be (63, 127, 191), with blue above green, which is what the first check
// tells apart.
TEST(Renderer, TransparentSurfacesBlendOverOpaqueOnesFarthestFirst) {
  RenderProbe probe;
  // The nearer pane comes first in the file: drawing in file order would put blue over green.
  ASSERT_TRUE(probe.load(scene({camera({0, 1, -6}, {0, 0, 0}), sun({0, 0, 0}, false),
                                R"({"name": "Near", "position": [0, 1, 0], "components": [{"type": "MeshRenderer",
                                    "mesh": "box", "size": [2, 2, 0.05], "color": "#00FF0080"}]})",
                                R"({"name": "Far", "position": [0, 1, 1], "components": [{"type": "MeshRenderer",
                                    "mesh": "box", "size": [2, 2, 0.05], "color": "#0000FF80"}]})",
                                R"({"name": "Wall", "position": [0, 1, 3], "components": [{"type": "MeshRenderer",
                                    "mesh": "box", "size": [8, 8, 0.2], "color": "#FFFFFF"}]})"})))
      << probe.error();
  probe.frame();
  Rgb c = probe.average(160, 90, 2);
  EXPECT_GT(c.g, c.b + 30) << "green over blue: " << c.r << "," << c.g << "," << c.b;
  EXPECT_GT(c.b, 40) << "blue still shows through";
  EXPECT_GT(c.r, 30) << "and the white wall behind both";
  Rgb wall = probe.average(20, 90, 2);
  EXPECT_GT(std::min({wall.r, wall.g, wall.b}), 150) << "the wall around the panes is untouched";
}

// The sun points straight down, so the roof's shadow lies right below it, around (0, 0, 5). The
// camera's line of sight to that point is at z 2.75 when it passes the roof's height of 1.5, short
// of the roof's near edge at z 4, so the pixel read is ground and not the top of the roof.
TEST(Renderer, CastersShadowTheGroundAndOnlyWhenTheyCast) {
  auto shot = [](bool casts) {
    RenderProbe probe;
    EXPECT_TRUE(probe.load(scene({camera({0, 6, -4}, {45, 0, 0}), sun({90, 0, 0}),
                                  R"({"name": "Ground", "components": [{"type": "MeshRenderer", "mesh": "plane",
                                      "size": [60, 1, 60], "color": "#C8C8C8"}]})",
                                  R"({"name": "Roof", "position": [0, 1.5, 5], "components": [{"type": "MeshRenderer",
                                      "mesh": "box", "size": [2, 0.2, 2], "castShadows": )" +
                                      std::string(casts ? "true" : "false") + "}]}"})))
        << probe.error();
    probe.frame();
    Camera& cam = *probe.world.scene().find("Camera")->getComponent<Camera>();
    Vec2 screen(320, 180);
    int under = brightness(probe.pixelAt(Vec2(cam.worldToScreenPoint({0, 0, 5}, screen))));
    // The roof reaches only 1 m to either side, so 4 m along X at the same depth the ground is in
    // full sun.
    int open = brightness(probe.pixelAt(Vec2(cam.worldToScreenPoint({4, 0, 5}, screen))));
    return std::pair(under, open);
  };
  // The limits are relative to the sunlit ground, so they hold whatever the exposure: with open
  // ground at 400, the shadow must come out between 100 and 300. With casting turned off, the two
  // places may differ by no more than a tenth.
  auto [under, open] = shot(true);
  EXPECT_LT(under, open * 3 / 4) << "shadow " << under << " vs sunlit " << open;
  EXPECT_GT(under, open / 4) << "sky light keeps shadows from going black";
  auto [under2, open2] = shot(false);
  EXPECT_NEAR(under2, open2, open2 / 10);
}

TEST(Renderer, AMovingCastersShadowFollowsItWithoutRedrawingTheStillOnes) {
  RenderProbe probe;
  ASSERT_TRUE(probe.load(scene({camera({0, 8, -6}, {50, 0, 0}), sun({90, 0, 0}),
                                kGround,
                                box("Post", {-4, 1, 5}, {0.5f, 2, 0.5f}),
                                box("Car", {0, 1, 4}, {1.5f, 0.3f, 1.5f})})))
      << probe.error();
  auto ground = [&](float x, float z) { return groundAt(probe, x, z); };
  probe.frame();
  int lit = ground(3, 7);
  EXPECT_LT(ground(0, 4), lit * 3 / 4) << "the car's shadow where it starts";
  Transform& car = probe.world.scene().find("Car")->transform();
  // Six steps of half a metre take the car from x 0 to x 3. Its shadow is 1.5 m wide and ends up
  // over x 2.25 to 3.75, so the starting place is clear of it again.
  for (int i = 1; i <= 6; ++i) {
    car.setPosition({0.5f * float(i), 1, 4});
    probe.frame();
  }
  // The stats describe the latest frame only, so this speaks for the sixth step, when the car has
  // been moving for a while, and not for the frame in which it first left its place.
  EXPECT_FALSE(probe.renderer.stats().shadowRedrawn) << "still casters stay cached while the car moves";
  EXPECT_EQ(probe.renderer.stats().movingCasters, 1);
  EXPECT_LT(ground(3, 4), lit * 3 / 4) << "the shadow is under the car now";
  EXPECT_GT(ground(0, 4), lit * 9 / 10) << "and gone from where it was";
  car.setPosition({8, 1, 4});  // a jump: nothing of the old place is in the new rectangle
  probe.frame();
  EXPECT_LT(ground(8, 4), lit * 3 / 4);
  EXPECT_GT(ground(3, 4), lit * 9 / 10) << "the shadow left behind is erased";
  EXPECT_LT(ground(-4, 5.3f), lit * 3 / 4) << "the still post keeps its shadow";
}

// The 4 m box at z 180 lies wholly inside a far clip of 200 and wholly beyond one of 170, so
// neither case hangs on how a box cut by the plane is treated. The third case has a far clip with
// room to spare and puts the box behind the camera.
TEST(Renderer, CullsWhatLiesBeyondTheFarClipOrBehindTheCamera) {
  struct Case {
    float farClip, z;
    int visible;
  };
  for (Case c : {Case{200, 180, 1}, Case{170, 180, 0}, Case{500, -20, 0}}) {
    RenderProbe probe;
    ASSERT_TRUE(
        probe.load(scene({camera({0, 1, 0}, {0, 0, 0}, R"(, "farClip": )" + std::to_string(c.farClip)),
                          R"({"name": "Box", "position": [0, 1, )" + std::to_string(c.z) +
                              R"(], "components": [{"type": "MeshRenderer", "mesh": "box", "size": [4, 4, 4]}]})"})));
    probe.frame();
    // The renderer is counted even when it is culled. Without this check a box that never got into
    // the scene would also give zero visible and pass as culled.
    EXPECT_EQ(probe.renderer.stats().renderers, 1);
    EXPECT_EQ(probe.renderer.stats().visible, c.visible) << "far " << c.farClip << ", box at z " << c.z;
  }
}

// Lays the boxes out in 40 columns and 25 rows, 1.5 m apart, with five heights from 0.5 to 1.7 and
// varied colours. Sizes and colours are spread on purpose: if either split a batch, the draw calls
// would run far past the limit of three.
TEST(Renderer, AThousandBoxesOfAllSizesAndColoursTakeAFewDrawCalls) {
  RenderProbe probe;
  std::string objects = camera({0, 30, -40}, {35, 0, 0}) + ", " + sun({50, 30, 0});
  for (int i = 0; i < 1000; ++i) {
    int x = i % 40, z = i / 40;
    // Holds exactly the hash sign, six hex digits and the closing zero. The remainders by 256 keep
    // each number to two digits, so nothing is cut off.
    char color[8];
    std::snprintf(color, sizeof color, "#%02X%02X80", (i * 37) % 256, (i * 91) % 256);
    objects += R"(, {"name": "B)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x * 1.5 - 30) +
               ", 0.5, " + std::to_string(z * 1.5) +
               R"(], "components": [{"type": "MeshRenderer", "mesh": "box", "size": [1, )" +
               std::to_string(0.5 + (i % 5) * 0.3) + R"(, 1], "color": ")" + color + R"("}]})";
  }
  ASSERT_TRUE(probe.load(R"({"objects": [)" + objects + "]}")) << probe.error();
  probe.frame();
  const RenderStats& s = probe.renderer.stats();
  EXPECT_EQ(s.visible, 1000);
  EXPECT_EQ(s.instances, 1000);
  EXPECT_LE(s.drawCalls, 3) << "a batch in the shadows' reach, one beyond it, and the sky";
  // The shadow pass has to batch as well: boxes of five heights go into the map in a single call.
  EXPECT_EQ(s.shadowDrawCalls, 1);
  EXPECT_FALSE(probe.blank());

  // Nothing moved: the shadow map is kept. A box that moves redraws it.
  probe.frame();
  EXPECT_FALSE(probe.renderer.stats().shadowRedrawn);
  // B10 is in the first row, at x 10 * 1.5 - 30 = -15. Until now it was drawn into the kept map as
  // a still caster, so its first move has to renew that map to take its old shadow out.
  probe.world.scene().find("B10")->transform().setPosition({0, 3, 10});
  probe.frame();
  EXPECT_TRUE(probe.renderer.stats().shadowRedrawn);
}

TEST(Renderer, PaintOnTheGroundNeverFightsItFarAway) {
  RenderProbe probe({640, 360});
  // A tiny near clip makes depth coarse far away: 1 cm of lift alone would flicker at 120 m.
  ASSERT_TRUE(
      probe.load(scene({camera({0, 10, 0}, {4, 0, 0}, R"(, "nearClip": 0.02, "farClip": 400)"), sun({50, 30, 0}, false),
                        R"({"name": "Ground", "components": [{"type": "MeshRenderer", "mesh": "plane",
                                    "size": [400, 1, 400], "color": "#303030"}]})",
                        R"({"name": "Paint", "position": [0, 0, 120], "components": [{"type": "MeshRenderer",
                                    "mesh": "marking", "size": [30, 1, 40], "color": "#FFFFFF"}]})"})))
      << probe.error();
  probe.frame();
  Camera& cam = *probe.world.scene().find("Camera")->getComponent<Camera>();
  Vec2 screen(640, 360);
  // The paint covers x -15 to 15 and z 100 to 140, and the two corners lie well inside it, so its
  // edges stay out of the count. The rectangle between them is upright on screen while the paint
  // narrows with distance: the left column, 10 m out at z 110, is about 11.8 m out at z 130, still
  // on the paint.
  Vec2 a(cam.worldToScreenPoint({-10, 0, 110}, screen)), b(cam.worldToScreenPoint({10, 0, 130}, screen));
  int dark = 0, total = 0;
  for (int y = int(std::min(a.y, b.y)) + 1; y < int(std::max(a.y, b.y)); ++y)
    for (int x = int(std::min(a.x, b.x)) + 1; x < int(std::max(a.x, b.x)); ++x) {
      ++total;
      if (brightness(probe.pixelAt(Vec2(x, y))) < 300) ++dark;
    }
  // Without a minimum of pixels an empty rectangle would count no dark ones and pass.
  ASSERT_GT(total, 50);
  EXPECT_EQ(dark, 0) << dark << " of " << total << " painted pixels show the ground through";
}

// Pixels along a slanted edge of a black board on white that are halfway between the colours:
// the steps of an edge drawn without smoothing have none, nor does scaling them up by two.
int blendedEdgePixels(float renderScale, bool smooth) {
  // Draws a black board, tilted by 12 degrees so that its edges cross the pixel grid, before a
  // white wall that fills the screen. The settings go in before the frame is drawn. Multisampling
  // is off because it would blend the edges itself and hide what `smooth` changes.
  RenderProbe probe;
  probe.renderer.settings().screenshotMsaa = 0;  // as a window draws
  probe.renderer.settings().fxaa = smooth;
  probe.renderer.settings().renderScale = renderScale;
  EXPECT_TRUE(probe.load(scene({camera({0, 1, -6}, {0, 0, 0}), sun({0, 0, 0}, false),
                                R"({"name": "Wall", "position": [0, 1, 2], "components": [{"type": "MeshRenderer",
                                    "mesh": "box", "size": [20, 20, 0.1], "color": "#FFFFFF"}]})",
                                R"({"name": "Board", "position": [0, 1, 1], "rotation": [0, 0, 12],
                                    "components": [{"type": "MeshRenderer", "mesh": "box", "size": [3, 3, 0.1],
                                    "color": "#000000"}]})"})))
      << probe.error();
  probe.frame();
  // The references come from the picture itself, a corner of the wall and the middle of the board,
  // so the count doesn't depend on how light or exposure shift the two colours. The check after it
  // makes sure they are far enough apart for a middle band to mean something.
  const int white = brightness(probe.pixel(10, 10)), black = brightness(probe.pixel(160, 90));
  EXPECT_GT(white - black, 400);
  int blended = 0;
  for (int y = 30; y < 150; ++y)
    for (int x = 60; x < 260; ++x) {
      int b = brightness(probe.pixel(x, y));
      // Counts the middle 30 percent of the range, leaving 35 percent at either end. With black at
      // 0 and white at 700, a pixel counts from 246 to 454.
      if (b > black + (white - black) * 7 / 20 && b < white - (white - black) * 7 / 20) ++blended;
    }
  return blended;
}

TEST(Renderer, EdgesAreSmoothedWithoutMultisamplingAtAnyRenderScale) {
  for (float scale : {1.0f, 0.5f}) {
    const int jagged = blendedEdgePixels(scale, false), smoothed = blendedEdgePixels(scale, true);
    EXPECT_GT(smoothed, jagged + 40) << "at scale " << scale << ": " << jagged << " blended pixels unsmoothed, "
                                     << smoothed << " smoothed";
  }
  EXPECT_LT(blendedEdgePixels(1.0f, false), 40) << "unsmoothed, the edge is steps of the two colours";
}

TEST(Renderer, AFarPaintLineHoldsTogetherInsteadOfBreakingIntoDots) {
  // A 12 cm line running 200 m away from the camera, a little askew: beyond some 40 m it is
  // narrower than a pixel, so drawn as it is only the pixels whose centres it crosses show it.
  RenderProbe probe({640, 360});
  probe.renderer.settings().screenshotMsaa = 0;
  probe.renderer.settings().fxaa = false;  // the line alone, as the paint draws it
  ASSERT_TRUE(probe.load(scene({camera({0.3f, 4, 0}, {8, 0, 0}, R"(, "farClip": 400)"), sun({50, 30, 0}, false),
                                R"({"name": "Ground", "components": [{"type": "MeshRenderer", "mesh": "plane",
                                    "size": [400, 1, 600], "color": "#303030"}]})",
                                R"({"name": "Line", "position": [0, 0, 110], "rotation": [0, 3, 0],
                                    "components": [{"type": "MeshRenderer", "mesh": "marking",
                                    "size": [0.12, 1, 200], "color": "#FFFFFF"}]})"})))
      << probe.error();
  probe.frame();
  Camera& cam = *probe.world.scene().find("Camera")->getComponent<Camera>();
  const Mat4 lineToWorld = probe.world.scene().find("Line")->transform().localToWorld();
  const Vec2 screen(640, 360);
  // The paint's strongest pixel across the line on the screen row where it lies `z` metres along,
  // above the ground beside it.
  auto paintAt = [&](float z) {
    // The line is 200 m long about its object's origin, so its own z runs from -100 to 100, and
    // `z` counts metres from its near end: paintAt(6) looks at local z -94. The near end is itself
    // some 10 m from the camera.
    Vec2 at = cam.worldToScreenPoint(Vec3(lineToWorld * Vec4(0, 0, z - 100, 1)), screen);
    // Moves to the centre of the pixel row, so 200.7 becomes 200.5. The ground is then read on the
    // same row, 12 pixels to the side, well clear of a line only a few pixels wide.
    const float y = std::floor(at.y) + 0.5f;
    const int ground = brightness(probe.pixelAt({at.x + 12, y}));
    int best = 0;
    // The line may be thinner than a pixel and its middle may fall on either neighbour, so the
    // brightest of seven pixels stands for the row.
    for (int dx = -3; dx <= 3; ++dx) best = std::max(best, brightness(probe.pixelAt({at.x + float(dx), y})) - ground);
    return std::pair(int(at.y), best);
  };
  EXPECT_GT(paintAt(6).second, 400) << "near, the line is drawn at its full weight";
  int rows = 0, lastRow = -1;
  std::string gaps;
  for (float z = 15; z < 150; z += 0.25f) {
    auto [row, paint] = paintAt(z);
    // Far away several quarter-metre steps land on the same screen row. Only the first of them is
    // judged, so `rows` counts rows and not samples. Comparing with the last row alone is enough
    // because the row only moves one way as z grows.
    if (row == lastRow) continue;
    lastRow = row;
    ++rows;
    // Collects the distances instead of a count, so a failure prints where along the line the
    // paint broke.
    if (paint < 20) gaps += " " + std::to_string(int(z)) + " m";
  }
  ASSERT_GT(rows, 30);
  EXPECT_EQ(gaps, "") << "screen rows along the far line that show no paint, at";
}

TEST(Renderer, LabelsReadFromBehindTheirObjectOnly) {
  // The sun turns by the same heading as the camera, so the side in view is lit from either end
  // and a shaded board isn't taken for ink.
  auto inkOn = [](Vec3 cameraAt, float heading) {
    RenderProbe probe;
    EXPECT_TRUE(probe.load(scene({camera(cameraAt, {0, heading, 0}), sun({0, heading, 0}, false),
                                  R"({"name": "Plate", "position": [0, 1, 0], "components": [{"type": "TextLabel3D",
                                      "text": "BAY 7", "characterSize": 0.8, "color": "#101010"}]})",
                                  R"({"name": "Board", "position": [0, 1, 0.5], "components": [{"type": "MeshRenderer",
                                      "mesh": "box", "size": [6, 3, 0.1], "color": "#FFFFFF"}]})"})));
    probe.frame();
    int ink = 0;
    for (int y = 40; y < 140; ++y)
      for (int x = 60; x < 260; ++x)
        if (brightness(probe.pixel(x, y)) < 200) ++ink;
    return ink;
  };
  EXPECT_GT(inkOn({0, 1, -5}, 0), 100) << "seen from -Z it reads";
  EXPECT_EQ(inkOn({0, 1, 5}, 180), 0) << "its back is not drawn";
}

TEST(Renderer, SmallDistantTextKeepsItsWeightAsItMoves) {
  // A plate's text far smaller on screen than its glyphs: filtered from the right mip level its
  // ink stays put as it slides by quarter pixels; sampled from the full-size glyphs it flickers.
  RenderProbe probe;
  ASSERT_TRUE(probe.load(scene({camera({0, 1, -10}, {0, 0, 0}), sun({0, 0, 0}, false),
                                R"({"name": "Plate", "position": [0, 1, 0], "components": [{"type": "TextLabel3D",
                                    "text": "BL 2048", "characterSize": 0.6, "color": "#101010"}]})",
                                R"({"name": "Board", "position": [0, 1, 0.5], "components": [{"type": "MeshRenderer",
                                    "mesh": "box", "size": [8, 3, 0.1], "color": "#FFFFFF"}]})"})))
      << probe.error();
  Transform& plate = probe.world.scene().find("Plate")->transform();
  // A quarter of a pixel in world units at the plate. At 10 m, with a vertical view of 60 degrees,
  // the screen is 2 * 10 * tan(30) = 11.55 m high; over 180 rows that is 0.064 m a pixel, so a
  // step is 0.016 m. Moving the camera or changing its view angle means changing this too. The
  // eight positions span one and three quarter pixels.
  const float quarterPixel = 10.0f * 2.0f * std::tan(glm::radians(30.0f)) / 180.0f / 4.0f;
  std::vector<long> weights;
  for (int step = 0; step < 8; ++step) {
    plate.setPosition({quarterPixel * float(step), 1, 0});
    probe.frame();
    const int paper = brightness(probe.pixel(160, 40));
    // Adds up how dark the pixels are instead of counting dark ones, so ink that a small shift
    // spreads over two neighbours still weighs about the same.
    long ink = 0;
    for (int y = 70; y < 110; ++y)
      for (int x = 100; x < 220; ++x) ink += std::max(0, paper - brightness(probe.pixel(x, y)));
    weights.push_back(ink);
  }
  const auto [lo, hi] = std::minmax_element(weights.begin(), weights.end());
  ASSERT_GT(*lo, 2000) << "the text shows";
  EXPECT_LT(double(*hi) / double(*lo), 1.12) << "ink from " << *lo << " to " << *hi;
}

// Draws on the 2D canvas in the immediate pass.
class Painter : public Component {
public:
  // The registry makes the component from the scene text, so there is no constructor to hand it a
  // canvas. The test sets this before the first frame. It points into the probe's renderer and is
  // good only while that probe lives.
  static Canvas2D* canvas;
  static void describe(Describe<Painter>&) {}
  void onImmediateDraw() override {
    canvas->fillRect({10, 10, 50, 50}, Color(1, 0, 0, 1));
    // The rectangle drawn under this clip covers x 90 to 150 and y 0 to 60, but only x 100 to 120
    // and y 10 to 30 may show. Pixel (95, 5) is inside the rectangle and outside the clip, which
    // makes it the telling one. The pop must follow, or the shapes after it would be cut to the
    // same square.
    canvas->pushClip({100, 10, 20, 20});
    canvas->fillRect({90, 0, 60, 60}, Color(0, 0, 1, 1));
    canvas->popClip();
    // The radius is half the height, so the ends are half circles. Pixel (11, 101) is about 27
    // from the corner circle's centre at (30, 120), beyond the radius of 20, and so must stay
    // background.
    canvas->fillRoundedRect({10, 100, 80, 40}, 20, Color(0, 1, 0, 1));
    canvas->drawText("HH", {200, 20}, 48, Color(1, 1, 1, 1));
    canvas->pushTransform();
    canvas->rotateAround(90, {250, 140});
    // Before turning, the bar covers x 230 to 270 and y 135 to 145; after a quarter turn about
    // (250, 140) it covers x 245 to 255 and y 120 to 160. So (250, 125) is yellow only if it
    // turned, and (235, 140) only if it did not.
    canvas->fillRect({230, 135, 40, 10}, Color(1, 1, 0, 1));  // turned upright about its centre
    canvas->popTransform();
  }
};
Canvas2D* Painter::canvas = nullptr;

TEST(Renderer, CanvasDrawsShapesTextAndClipsInScreenPixels) {
  RenderProbe probe({320, 180}, [](Registry& r) { r.component<Painter>("Painter"); });
  Painter::canvas = &probe.renderer.canvas();
  ASSERT_TRUE(probe.load(R"({"objects": [{"name": "P", "components": [{"type": "Painter"}]}]})"));
  probe.frame();
  // Taken where Painter draws nothing, as the reference for the background. The scene sets no sky
  // colour of its own, so the places that must stay empty are compared with this.
  Rgb sky = probe.pixel(300, 170);
  auto is = [](Rgb c, int r, int g, int b) {
    return std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40;
  };
  EXPECT_TRUE(is(probe.pixel(30, 30), 255, 0, 0));
  EXPECT_TRUE(is(probe.pixel(110, 20), 0, 0, 255)) << "inside the clip";
  EXPECT_TRUE(is(probe.pixel(95, 5), sky.r, sky.g, sky.b)) << "outside the clip nothing shows";
  EXPECT_TRUE(is(probe.pixel(50, 120), 0, 255, 0));
  EXPECT_TRUE(is(probe.pixel(11, 101), sky.r, sky.g, sky.b)) << "the corner is rounded off";
  int white = 0;
  for (int y = 20; y < 80; ++y)
    for (int x = 200; x < 280; ++x)
      if (brightness(probe.pixel(x, y)) > 740) ++white;
  EXPECT_GT(white, 100) << "the text is drawn";
  EXPECT_TRUE(is(probe.pixel(250, 125), 255, 255, 0)) << "rotated about its pivot";
  EXPECT_FALSE(is(probe.pixel(235, 140), 255, 255, 0));
}

// White text on a white plate: without an outline it is lost, with one every glyph is ringed in
// the outline's colour, on the glyph's edge and not over its middle, however wide the rim.
TEST(Renderer, AnOutlinedTextReadsOnABackgroundOfItsOwnColour) {
  // Dark pixels are bounded from both sides: too few means the rim is missing or too thin, too
  // many means it has spread over more than the glyphs' edges. Width 0 is the control and allows
  // none at all.
  struct Case {
    float width;  // canvas units
    int darkAtLeast, darkAtMost;
  } cases[] = {{0, 0, 0}, {2, 500, 2000}, {6, 2000, 6000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    RenderProbe probe({320, 180}, nullptr, true);
    // The same size as the canvas's referenceSize, so a canvas unit is a pixel and the counts in
    // the cases can be read as screen area.
    InputFeed(probe.world.engine->input()).setScreenSize({320, 180});
    ASSERT_TRUE(probe.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "referenceSize": [320, 180]}],
        "children": [{"name": "Plate", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                                                      {"type": "Image", "color": "#FFFFFF"}]},
                     {"name": "Label", "components": [{"type": "UiRect", "size": [300, 100]},
                        {"type": "Text", "text": "HIH", "fontSize": 64, "color": "#FFFFFF", "align": "center",
                         "outlineColor": "#000000", "outlineWidth": )" +
                           std::to_string(c.width) + "}]}]}]}"))
        << probe.error();
    probe.frame();
    int dark = 0;
    // The plate is anchored to all four corners and fills the screen with white, and the text is
    // white too. Anything dark, wherever it lies, is therefore outline.
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 320; ++x) dark += brightness(probe.pixel(x, y)) < 200;
    EXPECT_GE(dark, c.darkAtLeast) << dark;
    EXPECT_LE(dark, c.darkAtMost) << dark;
    EXPECT_GT(brightness(probe.pixel(160, 90)), 700) << "the I's middle stays the text's colour";
  }
}

}  // namespace
}  // namespace bay::test

namespace bay::test {
namespace {

// A car coming closer switches to its full detail nearer than it switches back on its way out,
// once each way: on the edge between the two it never flickers.
TEST(Renderer, DetailSwitchesOnceEachWayAndLaterComingCloserThanGoingAway) {
  RenderProbe probe({640, 360});
  ASSERT_TRUE(probe.load(scene({camera({0, 1, 0}, {0, 0, 0}), sun({40, 125, 0}, false),
                                R"({"name": "Car", "position": [0, 0, 30], "components": [{"type": "MeshRenderer",
                                    "mesh": "car"}]})"})))
      << probe.error();
  Transform& car = probe.world.scene().find("Car")->transform();
  // Moves the car in 80 steps of about a third of a metre and notes the triangles drawn at each.
  // The car is the only mesh in the scene, so a change in the frame's count comes from its detail.
  auto sweep = [&](float from, float to) {
    std::vector<std::pair<float, long>> seen;  // distance, triangles
    const int steps = 80;
    for (int i = 0; i <= steps; ++i) {
      float z = from + (to - from) * float(i) / steps;
      car.setPosition({0, 0, z});
      probe.frame();
      seen.push_back({z, probe.renderer.stats().triangles});
    }
    return seen;
  };
  // Where the count changes, and how often.
  auto switches = [](const std::vector<std::pair<float, long>>& seen) {
    std::vector<float> at;
    // Notes the first distance at which the new count was seen, so a switch is placed to within
    // one step, past the true edge in the direction of travel.
    for (std::size_t i = 1; i < seen.size(); ++i)
      if (seen[i].second != seen[i - 1].second) at.push_back(seen[i].first);
    return at;
  };
  // The order matters: the chosen detail carries over from frame to frame, and the way out has to
  // start from the near end with the full detail that the way in left behind.
  const auto in = sweep(30, 3), out = sweep(3, 30);
  ASSERT_GT(in.back().second, in.front().second) << "near, the full detail";
  const std::vector<float> up = switches(in), down = switches(out);
  ASSERT_EQ(up.size(), 1u) << "one switch coming closer";
  ASSERT_EQ(down.size(), 1u) << "one switch going away";
  // Equal distances would let a car standing on the edge flip back and forth. If full detail came
  // at 10 m, low detail may return only beyond 11 m.
  EXPECT_GT(down[0], up[0] * 1.1f) << "back to low detail only farther than it came to full detail";
}

}  // namespace
}  // namespace bay::test

namespace bay::test {
namespace {

// The moving car's rectangle of the shadow map is cleared and drawn again each frame: a still
// caster's shadow inside it must come back whole once the car has passed over it and gone.
TEST(Renderer, AStillShadowTheCarPassesOverIsDrawnAgainWhole) {
  RenderProbe probe;
  ASSERT_TRUE(probe.load(scene({camera({0, 8, -6}, {50, 0, 0}), sun({90, 0, 0}),
                                kGround,
                                box("Post", {-2, 1, 5}, {0.6f, 2, 0.6f}),
                                box("Car", {-6, 3, 5}, {1.5f, 0.3f, 1.5f})})))
      << probe.error();
  auto ground = [&](float x, float z) { return groundAt(probe, x, z); };
  probe.frame();
  const int lit = ground(3, 8), post = ground(-2, 5);
  ASSERT_LT(post, lit * 3 / 4) << "the post's shadow to begin with";
  Transform& car = probe.world.scene().find("Car")->transform();
  // High above the post, so its shadow falls on the post's: each frame's rectangle holds both.
  for (int i = 1; i <= 16; ++i) {
    // The car crosses from x -5.4 to 3.6 in steps of 0.6. Step 8 puts it right above x -1.2, and
    // step 16 ends at 3.6, which are the two places looked at after the loop.
    car.setPosition({-6.0f + 0.6f * float(i), 3, 5});
    probe.frame();
    if (i > 1) {  // the first: it starts to move
      // Checked inside the loop because the stats are replaced with each frame: one full redraw on
      // the way would mend the map and hide a region that was not restored.
      ASSERT_FALSE(probe.renderer.stats().shadowRedrawn) << "frame " << i;
    }
  }
  EXPECT_LT(ground(3.6f, 5), lit * 3 / 4) << "the car's shadow where it is now";
  EXPECT_NEAR(ground(-2, 5), post, lit / 20) << "the post's shadow as it was";
  EXPECT_GT(ground(-1.2f, 5), lit * 9 / 10) << "nothing left of the car's where it passed";
}

// Two cars far apart each have their own region of the shadow map: the map between them is
// neither cleared nor drawn, and each shadow follows its car.
TEST(Renderer, CarsFarApartRedrawTheirOwnShadowRegionsOnly) {
  RenderProbe probe;
  ASSERT_TRUE(probe.load(scene({camera({0, 8, -6}, {50, 0, 0}), sun({90, 0, 0}),
                                kGround,
                                box("Post", {0, 1, 6}, {0.5f, 2, 0.5f}),
                                box("Left", {6, 1, 4}, {1.5f, 0.3f, 1.5f}),
                                box("Right", {-6, 1, 4}, {1.5f, 0.3f, 1.5f})})))
      << probe.error();
  auto ground = [&](float x, float z) { return groundAt(probe, x, z); };
  probe.frame();
  const int lit = ground(3, 8), post = ground(0, 6.3f);
  Transform& left = probe.world.scene().find("Left")->transform();
  Transform& right = probe.world.scene().find("Right")->transform();
  // The left car alone first: what one car's region costs.
  for (int i = 1; i <= 2; ++i) {
    left.setPosition({6, 1, 4 + 0.5f * float(i)});
    probe.frame();
  }
  // Read after the second step, since the first, in which the car stops being a still caster, may
  // renew the whole map and would give no measure of a single region.
  const long one = probe.renderer.stats().shadowTexels;
  EXPECT_EQ(probe.renderer.stats().shadowRegions, 1);
  for (int i = 1; i <= 4; ++i) {
    // Goes on from z 5, where the first loop left the car, by the same half metre a frame, so a
    // region's cost stays comparable with `one`. After four steps the left car is at z 7 and the
    // right one at z 2.
    left.setPosition({6, 1, 5 + 0.5f * float(i)});
    right.setPosition({-6, 1, 4 - 0.5f * float(i)});
    probe.frame();
  }
  const RenderStats& s = probe.renderer.stats();
  EXPECT_FALSE(s.shadowRedrawn);
  EXPECT_EQ(s.shadowRegions, 2);
  // One rectangle around both would be some eight cars wide.
  EXPECT_LT(s.shadowTexels, 3 * one) << s.shadowTexels << " texels, one car's " << one;
  EXPECT_LT(ground(6, 7), lit * 3 / 4) << "the left car's shadow where it is now";
  EXPECT_LT(ground(-6, 2), lit * 3 / 4) << "the right car's shadow where it is now";
  EXPECT_GT(ground(6, 4), lit * 9 / 10) << "nothing left where the left car was";
  EXPECT_GT(ground(-6, 4), lit * 9 / 10) << "nothing left where the right car was";
  EXPECT_NEAR(ground(0, 6.3f), post, lit / 20) << "the still post between them keeps its shadow";
}

}  // namespace
}  // namespace bay::test
