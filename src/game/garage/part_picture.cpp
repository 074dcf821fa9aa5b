#include "garage/part_picture.h"

#include <map>
#include <utility>

#include "art/builders.h"
#include "art/mesh_picture.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace bay {

namespace {

struct PartKind {
  const char* name;
  MeshData (*build)(const MeshParams&);
  int styles;
  Vec3 towardsViewer;  // the side a player knows the part by
};

// A rim faces +X; spoilers and exhausts sit at the rear of the car (-Z), seen from behind and
// a little above and beside.
const PartKind kParts[] = {
    {"wheel", &buildWheel, kRimStyles, {1.0f, 0.2f, 0.35f}},
    {"spoiler", &buildSpoiler, kSpoilerStyles, {0.9f, 0.8f, -1.0f}},
    {"exhaust", &buildExhaust, kExhaustStyles, {0.4f, 0.2f, -1.0f}},
};

}  // namespace

std::shared_ptr<const Picture> PartPicture::pictureOf(const std::string& part, int style, std::string& why) {
  static std::map<std::pair<std::string, int>, std::shared_ptr<const Picture>> made;
  for (const PartKind& k : kParts) {
    if (part != k.name) continue;
    if (style < 0 || style >= k.styles) {
      why = part + " style " + std::to_string(style) + " is not one of its " + std::to_string(k.styles);
      return nullptr;
    }
    auto& picture = made[{part, style}];
    if (!picture) {
      MeshParams p;
      p.style = style;
      picture = std::make_shared<const Picture>(drawMeshPicture(k.build(p), k.towardsViewer, kSize));
    }
    return picture;
  }
  why = "no part called \"" + part + "\" (wheel, spoiler, exhaust)";
  return nullptr;
}

void PartPicture::onCreated() {
  RawImage* image = object().getComponent<RawImage>();
  if (!image) {
    log().error("PartPicture on " + object().name() + ": no RawImage to show it");
    return;
  }
  std::string why;
  if (auto picture = pictureOf(part, style, why))
    image->setPicture(std::move(picture));
  else
    log().error("PartPicture on " + object().name() + ": " + why);
}

}  // namespace bay
