// Bytes as a downloaded or cached picture: a picture within the limits, or the reason there is
// none; never a crash, and never more memory than the decoded-size budget allows for.
#include <cstdint>
#include <span>

#include "engine/data/stb_images.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bay::StbImages images;
  const bay::PictureDecode d = images.decode(std::span(data, size));
  if (!d.ok()) {
    if (d.picture.valid()) __builtin_trap();
    return 0;
  }
  const bay::Picture& p = d.picture;
  if (!p.valid() || p.width > bay::Images::kMaxSide || p.height > bay::Images::kMaxSide ||
      p.rgba.size() > bay::Images::kMaxDecodedBytes)
    __builtin_trap();
  return 0;
}
