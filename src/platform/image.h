// Picture files as bytes: PNG and JPEG read into a Picture, and a Picture written as JPEG.
#pragma once

#include <cstddef>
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
  // So are pictures whose pixels would take more than this once decoded: width x height x the
  // larger of the file's own pixel size (channels x bytes per channel) and the RGBA it becomes.
  // A few hundred KiB of zeros can otherwise claim a gigabyte (2048 x 2048 RGBA fits).
  static constexpr std::size_t kMaxDecodedBytes = std::size_t(16) << 20;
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
