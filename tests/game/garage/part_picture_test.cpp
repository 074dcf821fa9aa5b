// The pictures of the garage's part choices: each style of a part is drawn so that it can be
// told apart from every other, and each tile of the shipped menu shows its own choice's. With
// BAYLINE_LOOK_SHOTS naming a folder, the pictures are saved there as PNG files to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "art/builders.h"
#include "art/mesh_picture.h"
#include "engine/data/stb_images.h"
#include "garage/part_picture.h"
#include "platform/ui.h"
#include "support/shipped_game.h"

namespace bay::test {
namespace {

struct CarPart {
  const char* name;
  int styles;
  const char* panel;  // the menu's panel of its choices; choice N is style N
  int firstTile;      // the first tile with a picture (the spoiler's 0 is NONE)
};
const CarPart kParts[] = {{"wheel", kRimStyles, "Rims", 0},
                       {"spoiler", kSpoilerStyles, "Spoiler", 1},
                       {"exhaust", kExhaustStyles, "Exhaust", 0}};

void save(const Picture& p, const std::string& name) {
  const char* dir = std::getenv("BAYLINE_LOOK_SHOTS");
  if (!dir) return;
  const auto bytes = StbImages().encodePng(p);
  std::ofstream(std::string(dir) + "/" + name + ".png", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The share of pixels that differ by more than a little, colour and coverage alike.
double differing(const Picture& a, const Picture& b) {
  std::size_t n = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    int d = 0;
    for (int c = 0; c < 4; ++c) d += std::abs(a.rgba[i + c] - b.rgba[i + c]);
    if (d > 60) ++n;
  }
  return double(n) / double(a.rgba.size() / 4);
}

double covered(const Picture& p) {
  std::size_t n = 0;
  for (std::size_t i = 3; i < p.rgba.size(); i += 4) n += p.rgba[i] > 128;
  return double(n) / double(p.rgba.size() / 4);
}

TEST(PartPictures, EveryStyleFillsItsPictureAndDiffersFromEveryOther) {
  for (const CarPart& part : kParts) {
    std::vector<std::shared_ptr<const Picture>> pictures;
    for (int s = 0; s < part.styles; ++s) {
      std::string why;
      pictures.push_back(PartPicture::pictureOf(part.name, s, why));
      ASSERT_NE(pictures.back(), nullptr) << why;
      const Picture& p = *pictures.back();
      ASSERT_TRUE(p.valid());
      EXPECT_EQ(p.width, PartPicture::kSize);
      save(p, std::string(part.name) + "_" + std::to_string(s));
      EXPECT_GT(covered(p), 0.04) << part.name << " " << s << ": big enough to see";
      EXPECT_EQ(p.rgba[3], 0) << part.name << " " << s << ": the corner is left clear";
      std::string again;
      EXPECT_EQ(PartPicture::pictureOf(part.name, s, again), pictures.back()) << "made once";
    }
    for (int a = 0; a < part.styles; ++a)
      for (int b = a + 1; b < part.styles; ++b)
        EXPECT_GT(differing(*pictures[a], *pictures[b]), 0.02) << part.name << " " << a << " and " << b;
  }
}

TEST(PartPictures, APartOrStyleTheCarHasNotIsRefusedNamingIt) {
  struct Case {
    const char* part;
    int style;
    const char* why;
  } cases[] = {{"wheel", kRimStyles, "wheel style 11 is not one of its 11"},
               {"exhaust", -1, "exhaust style -1 is not one of its 5"},
               {"hubcap", 0, "no part called \"hubcap\""}};
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(PartPicture::pictureOf(c.part, c.style, why), nullptr);
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

// A mesh seen face on fills the middle of its picture and leaves the edges clear; one turned
// away from the viewer is not drawn at all.
TEST(PartPictures, AMeshIsFittedFaceOnAndItsBackIsNotDrawn) {
  MeshData quad;
  quad.vertices = {{{-1, -1, 0}, {0, 0, 1}, {}}, {{1, -1, 0}, {0, 0, 1}, {}}, {{1, 1, 0}, {0, 0, 1}, {}},
                   {{-1, 1, 0}, {0, 0, 1}, {}}};
  quad.indices = {0, 1, 2, 0, 2, 3};
  quad.submeshes = {{0, 6}};
  Material::Defaults red;
  red.color = Color(1, 0, 0, 1);
  quad.slotDefaults = {red};
  const Picture front = drawMeshPicture(quad, {0, 0, 1}, 50);
  const std::uint8_t* mid = &front.rgba[(25 * 50 + 25) * 4];
  EXPECT_GT(mid[0], 100);
  EXPECT_EQ(mid[1], 0);
  EXPECT_EQ(mid[3], 255);
  EXPECT_EQ(front.rgba[(1 * 50 + 1) * 4 + 3], 0) << "the margin";
  EXPECT_NEAR(covered(front), 0.84 * 0.84, 0.03);
  EXPECT_EQ(covered(drawMeshPicture(quad, {0, 0, -1}, 50)), 0.0);
}

class PartTiles : public ShippedGame {};

TEST_F(PartTiles, EachTileShowsThePictureOfItsOwnChoice) {
  ASSERT_TRUE(world.engine->loadScene("menu"));
  world.frames(1);
  for (const CarPart& part : kParts)
    for (int s = part.firstTile; s < part.styles; ++s) {
      const std::string path = std::string("Canvas/") + part.panel + "/Card/" + std::to_string(s) + "/Picture";
      const Object* tile = world.scene().findPath(path);
      ASSERT_NE(tile, nullptr) << path;
      std::string why;
      EXPECT_EQ(tile->getComponent<RawImage>()->picture(), PartPicture::pictureOf(part.name, s, why)) << path;
    }
  EXPECT_EQ(world.scene().findPath("Canvas/Spoiler/Card/0/Picture"), nullptr) << "NONE has no picture";
}

}  // namespace
}  // namespace bay::test
