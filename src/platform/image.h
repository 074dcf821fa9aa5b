// Picture files as bytes: PNG and JPEG read into a Picture, and a Picture written as JPEG.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace bay {

// What decoding gave: the picture, or why the bytes are no picture.
struct PictureDecode {
  Picture picture;
  std::string error;  // "" when decoded
  bool ok() const { return error.empty(); }
};

class Images {
public:
  // Larger pictures are refused before any pixel is decoded (no texture would hold them).
  static constexpr int kMaxSide = 8192;
  static constexpr int kDefaultJpegQuality = 75;

  virtual ~Images() = default;
  // Decodes PNG or JPEG bytes (told apart by their signature) into RGBA.
  virtual PictureDecode decode(std::span<const std::uint8_t> bytes) const = 0;
  // The picture as JPEG bytes at `quality` (1 to 100); alpha is dropped. Empty for an invalid picture.
  virtual std::vector<std::uint8_t> encodeJpeg(const Picture& picture, int quality = kDefaultJpegQuality) const = 0;
  // The picture as PNG bytes. Empty for an invalid picture.
  virtual std::vector<std::uint8_t> encodePng(const Picture& picture) const = 0;
};

}  // namespace bay
