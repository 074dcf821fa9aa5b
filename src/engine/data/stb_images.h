// The picture codecs on stb_image and stb_image_write.
#pragma once

#include "platform/image.h"

namespace bay {

class StbImages final : public Images {
public:
  PictureDecode decode(std::span<const std::uint8_t> bytes) const override;
  std::vector<std::uint8_t> encodeJpeg(const Picture& picture, int quality = kDefaultJpegQuality) const override;
  std::vector<std::uint8_t> encodePng(const Picture& picture) const override;
};

}  // namespace bay
