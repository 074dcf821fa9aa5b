// A level decoration that holds its renderer at a fixed colour.
#include <gtest/gtest.h>

#include "game_registry.h"
#include "modes/shared/car_color.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

TEST(CarColorTest, TheFirstMaterialTakesTheColourEveryFrame) {
  TestWorld world{[](Registry& r) { registerGame(r); }};
  world.writeScene("s", R"({"objects": [{"name": "Parked", "components": [
    {"type": "MeshRenderer", "mesh": "box", "color": "#FFFFFF"}, {"type": "CarColor", "carColor": "#FF0000"}]}]})");
  ASSERT_TRUE(world.engine->loadScene("s"));
  auto* renderer = world.scene().find("Parked")->getComponent<MeshRenderer>();
  world.frames(1);
  EXPECT_EQ(renderer->material(0).color(), Color(1, 0, 0, 1));
  renderer->material(0).setColor(Color(0, 0, 1, 1));  // something else paints it
  world.frames(1);
  EXPECT_EQ(renderer->material(0).color(), Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace bay::test
