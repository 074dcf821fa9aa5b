// Renderers, materials, lights and labels declared in scene data: what they read and the errors
// a content author gets.
#include <gtest/gtest.h>

#include "platform/render.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

// A component of the game that keeps a material, as the garage does.
class Paints : public Component {
public:
  // Points at a renderer's own material rather than a copy: the sharing test compares this address
  // with the slot the scene text names. It stays null until a scene sets it.
  Material* mat = nullptr;
  static void describe(Describe<Paints>& d) { d.field("mat", &Paints::mat); }
};
// Handed to the TestWorld below, so the type is known before a scene that uses it is loaded.
void registerPaints(Registry& r) { r.component<Paints>("Paints"); }

class RenderData : public ::testing::Test {
protected:
  TestWorld world{registerPaints};
  bool load(const std::string& objects) {
    // The table of refusals loads nine scenes through one world, so they go out as s0 to s8 and no
    // case gets an earlier one's text.
    std::string name = "s" + std::to_string(scenes++);  // files are read once per run
    // The caller passes bare objects, with commas between them when there are several; the array
    // around them is added here.
    world.writeScene(name, R"({"objects": [)" + objects + "]}");
    return world.engine->loadScene(name);
  }
  int scenes = 0;
  // Both lookups are dereferenced unchecked, so call this after a successful load, with a path
  // such as "Car/Body" to an object that has a MeshRenderer.
  MeshRenderer& renderer(const std::string& path) { return *world.scene().find(path)->getComponent<MeshRenderer>(); }
};

TEST_F(RenderData, BadFieldsAreRefusedNamingObjectFieldAndWhatWasExpected) {
  struct Case {
    const char* component;
    const char* message;
  };
  const Case cases[] = {
      {R"({"type": "MeshRenderer", "mesh": "boxx"})",
       R"(field "mesh": unknown mesh "boxx" (meshes: box, rounded_box, cylinder)"},
      {R"({"type": "MeshRenderer", "mesh": "car", "radius": 2})",
       R"(field "radius": mesh "car" has no radius (it takes: style))"},
      {R"({"type": "MeshRenderer", "style": 11, "mesh": "wheel"})", R"(mesh "wheel": style is 0 to 10, found 11)"},
      {R"({"type": "MeshRenderer", "mesh": "building", "size": [1, 10, 10]})",
       R"(field "size": mesh "building": size x is 2 to 300, found 1)"},
      {R"({"type": "MeshRenderer", "mesh": "box", "texture": "marble"})",
       R"(field "texture": unknown texture "marble" (textures: asphalt, concrete, grass, paint, kerb))"},
      {R"({"type": "MeshRenderer", "mesh": "box", "materials": ["Nowhere"]})", R"(no object "Nowhere")"},
      {R"({"type": "MeshRenderer", "mesh": "box", "materials": ["Thing#x"]})",
       R"(expected a material number 0 to 31 after "#", found "Thing#x")"},
      {R"({"type": "Light", "kind": "spot"})", R"(field "kind": expected "directional" or "hemisphere", found "spot")"},
      {R"({"type": "TextLabel3D", "anchor": "top"})",
       R"(field "anchor": expected "left", "center" or "right", found "top")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    EXPECT_FALSE(load(std::string(R"({"name": "Thing", "components": [)") + c.component + "]}"));
    // back() on an empty log would be undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(world.log.lines().empty());
    // The cases share one world and its log, so the refusal just made is looked for in the newest
    // line.
    const std::string& msg = world.log.lines().back().text;
    // The text searched for ends before the component is named, so one check serves MeshRenderer,
    // Light and TextLabel3D alike.
    EXPECT_NE(msg.find(R"(object "Thing": component ")"), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.message), std::string::npos) << msg;
  }
}

TEST_F(RenderData, ColoursFromDataWinOverTheMeshsOwnWhateverTheirOrder) {
  // "color" sorts before "mesh": the renderer must not paint over it with the body's white.
  ASSERT_TRUE(load(R"({"name": "Car", "components": [{"type": "MeshRenderer", "color": "#C0392B", "mesh": "car_body",
                       "colors": ["#C0392B", "#10203080"]}]})"));
  MeshRenderer& body = renderer("Car");
  // Asserted because the lines below index slots up to 3.
  ASSERT_EQ(body.materialCount(), 7u) << "one material per part of the body";
  EXPECT_NEAR(body.material(0).color().r, 0xC0 / 255.0f, 1e-4f);
  // Eight digits carry alpha in the last two: 0x80 is 128, and 128 / 255 is about 0.502. Below
  // one, it also makes the slot transparent.
  EXPECT_NEAR(body.material(1).color().a, 0x80 / 255.0f, 1e-4f);
  EXPECT_TRUE(body.material(1).transparent());
  // "colors" has two entries, for slots 0 and 1, so slot 2 is the first one the data leaves alone.
  EXPECT_FALSE(body.material(2).transparent()) << "trim keeps the mesh's own colour";
  EXPECT_GT(body.material(3).color(Material::kEmission).r, 0.0f) << "headlights glow";
  EXPECT_GT(body.material(0).smoothness(), 0.5f) << "paint shines";
}

TEST_F(RenderData, MaterialsAreSharedByPathAndSlot) {
  ASSERT_TRUE(load(R"({"name": "Car", "children": [
      {"name": "Body", "components": [{"type": "MeshRenderer", "mesh": "car_body"}]},
      {"name": "Spoiler", "components": [{"type": "MeshRenderer", "mesh": "spoiler", "materials": ["Car/Body"]}]}]},
    {"name": "Garage", "components": [{"type": "Paints", "mat": "Car/Body#1"}]})"));
  MeshRenderer& body = renderer("Car/Body");
  MeshRenderer& spoiler = renderer("Car/Spoiler");
  EXPECT_EQ(&spoiler.material(0), &body.material(0)) << "the spoiler wears the body's paint";
  // The one entry in "materials" replaces slot 0; slot 1 stays the spoiler's own.
  EXPECT_NE(&spoiler.material(1), &body.material(1));
  body.material(0).setColor(Material::kColor, Color(0, 0, 1, 1));
  EXPECT_EQ(spoiler.material(0).color(), Color(0, 0, 1, 1));

  Paints* garage = world.scene().find("Garage")->getComponent<Paints>();
  EXPECT_EQ(garage->mat, &body.material(1));
  // The way back: from the pointer, the field's text must give the owner's path and the slot
  // number again.
  const FieldInfo* f = world.registry.find("Paints")->field("mat");
  EXPECT_EQ(f->getText(garage), "Car/Body#1");
}

TEST_F(RenderData, RunTimeChangesReachTheMaterial) {
  ASSERT_TRUE(load(R"({"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "box"}]})"));
  MeshRenderer& box = renderer("Box");
  std::uint32_t before = box.material(0).version();
  box.setColor("_Color", Color(1, 0, 0, 0.5f));
  EXPECT_NE(box.material(0).version(), before);
  EXPECT_TRUE(box.material(0).transparent());
  box.setColor("_Glow", Color(0.5f));
  EXPECT_TRUE(box.material(0).hasColor("_Glow"));
  EXPECT_EQ(box.material(0).color("_Glow"), Color(0.5f));
  // A property that was not set reads as the zero colour instead of failing, so hasColor is what
  // tells the two apart.
  EXPECT_EQ(box.material(0).color("_Missing"), Color(0.0f));

  std::uint32_t mesh = box.meshVersion();
  MeshParams p;
  p.radius = 2;
  EXPECT_THROW(box.setMesh("box", p), FieldError) << "a box has no radius";
  // A refused setMesh must leave the renderer as it was, so the version may not move when it
  // throws.
  EXPECT_EQ(box.meshVersion(), mesh);
  // The same parameters pass here because a cylinder has a radius: the refusal above was about the
  // kind of mesh, not the value.
  box.setMesh("cylinder", p);
  EXPECT_NE(box.meshVersion(), mesh);
}

}  // namespace
}  // namespace bay::test
