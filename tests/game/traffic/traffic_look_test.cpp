// What the traffic looks like: the fixture city drawn offscreen with its cars and lights, and
// the lane graph overlay over it. With BAYLINE_TRAFFIC_SHOTS naming a folder, the frames are
// saved there as PNG files to look at.
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/access.h"
#include "engine/data/stb_images.h"
#include "support/render_probe.h"
#include "traffic/traffic_car_look.h"
#include "traffic_world.h"

namespace bay::test {
namespace {

// Writes nothing unless the variable is set, so ordinary runs leave no files behind. The folder
// must exist already, since the stream doesn't create it.
void save(const Picture& p, const std::string& name) {
  const char* dir = std::getenv("BAYLINE_TRAFFIC_SHOTS");
  if (!dir) return;
  const auto bytes = StbImages().encodePng(p);
  std::ofstream(std::string(dir) + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Counts the pixels whose red, green and blue differences add up to more than 60; alpha is left
// out. A shift of 20 in each channel makes 60 and doesn't count, 21 makes 63 and does. Both
// pictures must have the same size, as one index serves both.
int differing(const Picture& a, const Picture& b) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4)
    if (std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
            std::abs(a.rgba[i + 2] - b.rgba[i + 2]) >
        60)
      ++n;
  return n;
}

TEST(TrafficLook, CityTrafficDrawsAndTheOverlayShowsTheLaneGraph) {
  // The renderer with the UI pass, which the overlay draws in.
  TestWorld world(&registerGame, false,
                  Subsystems::Options{.renderer = Renderer::Options{glm::ivec2(1280, 720)}, .ui = true});
  InputFeed(world.engine->input()).setScreenSize(Vec2(1280, 720));
  Renderer& renderer = *world.subsystems->renderer();
  // Smoothing is off so that a pixel read back holds the colour drawn there and not a blend with
  // its neighbours.
  renderer.settings().screenshotMsaa = 0;
  renderer.settings().fxaa = false;
  world.writeScene("look", sceneWithCamera("", {0, 0, 0}, R"(, "farClip": 400)"));
  ASSERT_TRUE(world.engine->loadScene("look"));
  Picture picture;
  // Steps the game by one frame and reads it back. The picture is returned by value, so `plain`
  // survives when the next call writes over `picture`.
  auto frame = [&] {
    world.engine->frame(1.0f / 60.0f);
    std::string why;
    EXPECT_TRUE(renderer.readFrame(picture, why)) << why;
    return picture;
  };
  Scene& scene = world.scene();
  TrafficNetwork* net = buildGridCity(scene, GridCity{})->getComponent<TrafficNetwork>();
  Object* player = scene.createObject("Player");
  player->setTag("Player");
  player->transform().place({70, 0, 30}, 0.0f);
  Object* camera = scene.find("Camera");
  camera->transform().setPosition({72, 16, 48});
  camera->transform().setRotation(quatFromEuler({28, 35, 0}));
  Object* spawnerObject = scene.createObject("spawner");
  // Kept inactive until the seed is set, so the spawner comes alive with it and the scene is the
  // same in each run.
  spawnerObject->setActive(false);
  auto* spawner = spawnerObject->addComponent<TrafficSpawner>();
  spawner->seed = 4;
  spawnerObject->setActive(true);
  // 150 frames of 0.2 s make 30 s, time for the traffic to spread out round the player.
  world.frames(150, 0.2f);
  const Picture plain = frame();
  save(plain, "traffic_city.png");

  net->debugDraw = true;
  const Picture overlay = frame();
  save(overlay, "traffic_overlay.png");
  // One pixel in a hundred is 9216. The frames are a sixtieth of a second apart, so moving cars
  // differ a little too, and the bar has to sit well above that.
  EXPECT_GT(differing(plain, overlay), 1280 * 720 / 100);
  // A stop line showing red is drawn red where it lies on the screen.
  const Camera* cam = camera->getComponent<Camera>();
  int checked = 0;
  for (const LaneInfo& l : net->graph().lanes()) {
    if (l.signal < 0 || net->colourFor(l) != SignalColour::red) continue;
    const Vec3 s = cam->worldToScreenPoint(l.points.back() + Vec3(0, 0.15f, 0), {1280, 720});
    // Leaves out lines behind the camera, far away or within 10 pixels of the edge. This also
    // keeps the index below inside the picture.
    if (s.z < 1.0f || s.z > 80.0f || s.x < 10 || s.y < 10 || s.x > 1270 || s.y > 710) continue;
    // Screen y counts up from the bottom and picture rows down from the top, so y 0 is row 719.
    // Each pixel takes four bytes.
    const std::size_t at = (std::size_t(720 - 1 - int(s.y)) * 1280 + std::size_t(s.x)) * 4;
    const struct { int r, g; } px{overlay.rgba[at], overlay.rgba[at + 1]};
    EXPECT_GT(px.r, 150) << "lane " << l.id;
    EXPECT_LT(px.g, 120) << "lane " << l.id;
    ++checked;
  }
  // With no red line in view the loop would check nothing and still pass.
  EXPECT_GT(checked, 0);
}

TEST(TrafficLook, EveryBodyStyleIsDrawn) {
  TestWorld world(&registerGame, false, Subsystems::Options{.renderer = Renderer::Options{glm::ivec2(1280, 720)}});
  Renderer& renderer = *world.subsystems->renderer();
  renderer.settings().screenshotMsaa = 0;
  renderer.settings().fxaa = false;
  world.writeScene("styles", sceneWithCamera("", {0, 0, 0}));
  ASSERT_TRUE(world.engine->loadScene("styles"));
  Scene& scene = world.scene();
  Object* camera = scene.find("Camera");
  camera->transform().setPosition({-7.5f, 3.2f, -9.0f});
  camera->transform().setRotation(quatFromEuler({12, 20, 0}));
  Object* ground = scene.createObject("Ground");
  MeshParams slab;
  slab.size = Vec3(80, 0.1f, 80);
  auto* g = ground->addComponent<MeshRenderer>();
  g->setMesh("box", slab);
  g->material(0).setColor(Color(0.23f, 0.25f, 0.27f, 1.0f));
  ground->transform().setPosition({0, -0.05f, 0});
  // One paint per body style, indexed by style: adding a style past the fifth needs another entry
  // here.
  const unsigned paints[] = {0xC0392B, 0x2E6DA4, 0xE8E4DA, 0xF2B51C, 0x3C8D5A};
  std::vector<MeshRenderer*> bodies;
  for (int style = 0; style < kTrafficCarStyles; ++style) {
    TrafficCar* car =
        makeTrafficCar(scene, nullptr, "Style_" + std::to_string(style), style,
                       Color(((paints[style] >> 16) & 255) / 255.0f, ((paints[style] >> 8) & 255) / 255.0f,
                             (paints[style] & 255) / 255.0f, 1.0f));
    // Each car stands 3.2 m further along X and 2 m further along Z than the last, so none hides
    // the middle of another from the camera.
    car->object().transform().place({-6.0f + 3.2f * float(style), 0, float(style) * 2.0f}, 120.0f);
    car->object().setActive(true);
    bodies.push_back(car->object().getComponent<MeshRenderer>());
  }
  world.engine->frame(1.0f / 60.0f);
  Picture picture;
  std::string why;
  ASSERT_TRUE(renderer.readFrame(picture, why)) << why;
  save(picture, "traffic_styles.png");
  // Each body is drawn where it stands: its middle is not the asphalt around it.
  const Camera* cam = camera->getComponent<Camera>();
  for (MeshRenderer* body : bodies) {
    // The point isn't clipped to the picture, so the camera and the row of cars must be moved
    // together if either changes.
    const Vec3 p = cam->worldToScreenPoint(body->transform().position() + Vec3(0, 0.8f, 0), {1280, 720});
    const std::size_t at = (std::size_t(720 - 1 - int(p.y)) * 1280 + std::size_t(p.x)) * 4;
    const int r = picture.rgba[at], gr = picture.rgba[at + 1], b = picture.rgba[at + 2];
    // 59, 63 and 69 are the ground colour 0.23, 0.25 and 0.27 on a scale of 255. A car that wasn't
    // drawn would leave about that colour here.
    EXPECT_GT(std::abs(r - 59) + std::abs(gr - 63) + std::abs(b - 69), 40) << body->object().name();
  }
}

}  // namespace
}  // namespace bay::test
