#include "engine/data/stb_images.h"

#include <algorithm>
#include <climits>

// The implementations come from the system's stb library (as for the screenshots).
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <zlib.h>

namespace bay {

namespace {

bool startsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> signature) {
  return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
}

std::uint32_t be32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
         std::uint32_t(bytes[at + 3]);
}

// The bytes a PNG's pixel data inflates to: a filter byte and the packed samples of every row,
// pass by pass when the picture is interlaced.
std::uint64_t pngRawSize(std::uint64_t w, std::uint64_t h, unsigned bitsPerPixel, bool interlaced) {
  const auto rows = [&](std::uint64_t pw, std::uint64_t ph) {
    return pw && ph ? ph * (1 + (pw * bitsPerPixel + 7) / 8) : 0;
  };
  if (!interlaced) return rows(w, h);
  constexpr unsigned kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                      {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  std::uint64_t total = 0;
  for (const auto& [x0, y0, dx, dy] : kPasses)
    total += rows(w > x0 ? (w - x0 + dx - 1) / dx : 0, h > y0 ? (h - y0 + dy - 1) / dy : 0);
  return total;
}

// "" when every chunk of the PNG is whole and its pixel data is one whole compressed stream
// that inflates to no more than the header's picture needs; otherwise what is wrong. stb makes
// room for the length an IDAT chunk claims before it reads it, and grows its buffer for as
// long as the stream goes on, so a few dozen bytes could claim gigabytes: this walks the
// chunks and inflates the stream into a small scratch buffer first, counting, holding nothing.
std::string pngDataProblem(std::span<const std::uint8_t> bytes, std::uint64_t rawSize) {
  z_stream z{};
  const bool cgbi = bytes.size() >= 16 && std::equal(bytes.begin() + 12, bytes.begin() + 16, "CgBI");
  if (inflateInit2(&z, cgbi ? -15 : 15) != Z_OK) return "no memory to check it";  // Apple's hold raw deflate
  std::uint8_t scratch[16384];
  std::uint64_t out = 0;
  int status = Z_OK;
  std::string problem;
  for (std::size_t at = 8; problem.empty() && at + 8 <= bytes.size();) {
    const std::uint32_t length = be32(bytes, at);
    const auto type = bytes.subspan(at + 4, 4);
    if (std::equal(type.begin(), type.end(), "IEND")) break;
    if (length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4) {
      problem = "a chunk runs past the end of the file";
      break;
    }
    if (std::equal(type.begin(), type.end(), "IDAT") && status == Z_OK) {
      z.next_in = const_cast<Bytef*>(bytes.data() + at + 8);
      z.avail_in = length;
      while (status == Z_OK && (z.avail_in > 0 || z.avail_out == 0)) {
        z.next_out = scratch;
        z.avail_out = sizeof scratch;
        status = inflate(&z, Z_NO_FLUSH);
        out += sizeof scratch - z.avail_out;
        if (out > rawSize) problem = "its pixel data holds more than its size";
        if (status == Z_BUF_ERROR && z.avail_in == 0) status = Z_OK;  // wants the next chunk
      }
      if (status != Z_OK && status != Z_STREAM_END && problem.empty()) problem = "its pixel data does not inflate";
    }
    at += 12 + length;
  }
  inflateEnd(&z);
  if (problem.empty() && status != Z_STREAM_END) problem = "its pixel data stops short";
  return problem;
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
  std::uint64_t pngRaw = 0;  // what the pixel data must inflate to
  if (png && bytes.size() >= 29 && std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) {
    // The size is in the header; read it here, as stb refuses huge ones with a vague reason.
    w = int(std::min<std::uint32_t>(be32(bytes, 16), INT_MAX));
    h = int(std::min<std::uint32_t>(be32(bytes, 20), INT_MAX));
    const unsigned depth = bytes[24];
    bytesPerChannel = depth == 16 ? 2 : 1;
    unsigned samples = 1;
    switch (bytes[25]) {  // the colour type: grey, RGB, palette (becomes RGB), grey and alpha, RGBA
      case 0: channels = 1; break;
      case 2: channels = samples = 3; break;
      case 4: channels = samples = 2; break;
      case 6: channels = samples = 4; break;
      default: channels = 3; break;
    }
    pngRaw = pngRawSize(std::uint64_t(w), std::uint64_t(h), samples * std::min(depth, 16u), bytes[28] != 0);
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
  if (png && pngRaw) {
    if (std::string why = pngDataProblem(bytes, pngRaw); !why.empty()) {
      d.error = "damaged or cut-short PNG (" + why + ")";
      return d;
    }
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
