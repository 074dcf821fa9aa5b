// On a garage tile beside a RawImage: the picture of the rim, spoiler or exhaust the tile
// chooses, drawn from the mesh the car wears (art/mesh_picture.h), so the player sees each
// choice instead of a number. Each picture is made once a run and shared by every tile showing it.
#pragma once

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/picture.h"
#include "platform/registry.h"

namespace bay {

class PartPicture : public Component {
public:
  static constexpr int kSize = 128;  // pixels a side

  std::string part;  // "wheel", "spoiler" or "exhaust": the builder the car's part is made by
  int style = 0;

  static void describe(Describe<PartPicture>& d) {
    d.field("part", &PartPicture::part).field("style", &PartPicture::style);
  }

  // The picture of that part, or null (with the reason in `why`) for one the car has not.
  static std::shared_ptr<const Picture> pictureOf(const std::string& part, int style, std::string& why);

  void onCreated() override;
};

}  // namespace bay
