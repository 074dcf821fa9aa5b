#include "engine/data/stb_images.h"

#include <algorithm>
#include <climits>

// The implementations come from the system's stb library (as for the screenshots).
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace bay {

namespace {

bool startsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> signature) {
  return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
}

void append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* p = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

}  // namespace

PictureDecode StbImages::decode(std::span<const std::uint8_t> bytes) const {
  PictureDecode d;
  const bool png = startsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});
  const bool jpeg = startsWith(bytes, {0xff, 0xd8, 0xff});
  if (!png && !jpeg) {
    d.error = bytes.empty() ? "no bytes: not a picture" : "not a PNG or JPEG picture";
    return d;
  }
  const char* kind = png ? "PNG" : "JPEG";
  if (bytes.size() > std::size_t(INT_MAX)) {
    d.error = std::string(kind) + " too large to read";
    return d;
  }
  const auto* data = bytes.data();
  const int size = int(bytes.size());
  // stb tries every format in turn, so its reason for bytes of a known kind is often another
  // format's, and some are bare codes ("IDA"): name the kind, and add stb's words where they read.
  const auto damaged = [&] {
    const std::string reason = stbi_failure_reason() ? stbi_failure_reason() : "";
    return std::string("damaged or cut-short ") + kind +
           (reason.find(' ') == std::string::npos || reason == "unknown image type" ? "" : " (" + reason + ")");
  };
  int w = 0, h = 0, channels = 0, bytesPerChannel = 1;
  if (png && bytes.size() >= 26 && std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) {
    // The size is in the header; read it here, as stb refuses huge ones with a vague reason.
    const auto be32 = [&](std::size_t at) {
      return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
             std::uint32_t(bytes[at + 3]);
    };
    w = int(std::min<std::uint32_t>(be32(16), INT_MAX));
    h = int(std::min<std::uint32_t>(be32(20), INT_MAX));
    bytesPerChannel = bytes[24] == 16 ? 2 : 1;
    switch (bytes[25]) {  // the colour type: grey, RGB, palette (becomes RGB), grey and alpha, RGBA
      case 0: channels = 1; break;
      case 4: channels = 2; break;
      case 6: channels = 4; break;
      default: channels = 3; break;
    }
  } else if (!stbi_info_from_memory(data, size, &w, &h, &channels)) {
    d.error = damaged();
    return d;
  }
  if (w > kMaxSide || h > kMaxSide) {
    d.error = std::string(kind) + " of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is larger than " +
              std::to_string(kMaxSide) + " on a side";
    return d;
  }
  const std::uint64_t decoded =
      std::uint64_t(w) * std::uint64_t(h) * std::uint64_t(std::max(channels * bytesPerChannel, 4));
  if (decoded > kMaxDecodedBytes) {
    const auto mib = [](std::uint64_t n) { return std::to_string((n + (1u << 20) - 1) >> 20) + " MiB"; };
    d.error = std::string(kind) + " of " + std::to_string(w) + " x " + std::to_string(h) + " pixels" +
              (bytesPerChannel == 2 ? " at 16 bits" : "") + " would take " + mib(decoded) + " decoded, more than the " +
              mib(kMaxDecodedBytes) + " a picture may";
    return d;
  }
  stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
  if (!pixels) {
    d.error = damaged();
    return d;
  }
  d.picture.width = w;
  d.picture.height = h;
  d.picture.rgba.assign(pixels, pixels + std::size_t(w) * h * 4);
  stbi_image_free(pixels);
  return d;
}

std::vector<std::uint8_t> StbImages::encodeJpeg(const Picture& picture, int quality) const {
  std::vector<std::uint8_t> out;
  if (!picture.valid()) return out;
  if (!stbi_write_jpg_to_func(append, &out, picture.width, picture.height, 4, picture.rgba.data(),
                              std::clamp(quality, 1, 100)))
    out.clear();
  return out;
}

std::vector<std::uint8_t> StbImages::encodePng(const Picture& picture) const {
  std::vector<std::uint8_t> out;
  if (!picture.valid()) return out;
  if (!stbi_write_png_to_func(append, &out, picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4))
    out.clear();
  return out;
}

}  // namespace bay
