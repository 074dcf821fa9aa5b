// The picture codecs: PNG and JPEG bytes become RGBA pictures (the top row first), a picture
// becomes JPEG bytes that read back as the same picture, and bytes that are no picture, or a
// picture too large to hold, are refused with the reason.
#include "engine/data/stb_images.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/source_tree.h"

namespace bay {
namespace {

using Bytes = std::vector<std::uint8_t>;

// 16 x 8 pixels: red, green / blue, white quadrants, so a flipped or swapped picture shows.
Picture quadrants() {
  Picture p;
  p.width = 16;
  p.height = 8;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const bool right = x >= 8, bottom = y >= 4;
      const std::uint8_t r = (!bottom && !right) || (bottom && right) ? 255 : 0;
      const std::uint8_t g = (!bottom && right) || (bottom && right) ? 255 : 0;
      const std::uint8_t b = bottom ? 255 : 0;
      p.rgba.insert(p.rgba.end(), {r, g, b, 255});
    }
  return p;
}

const std::uint8_t* pixel(const Picture& p, int x, int y) { return &p.rgba[(std::size_t(y) * p.width + x) * 4]; }

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(Images, PngReadsBackExactly) {
  StbImages images;
  const Picture original = quadrants();
  const Bytes png = images.encodePng(original);
  ASSERT_FALSE(png.empty());
  const PictureDecode d = images.decode(png);
  ASSERT_TRUE(d.ok()) << d.error;
  EXPECT_EQ(d.picture.width, 16);
  EXPECT_EQ(d.picture.height, 8);
  EXPECT_EQ(d.picture.rgba, original.rgba);
}

TEST(Images, JpegReadsBackAsTheSamePicture) {
  StbImages images;
  const Picture original = quadrants();
  const Bytes jpeg = images.encodeJpeg(original);
  ASSERT_GE(jpeg.size(), 3u);
  EXPECT_EQ(jpeg[0], 0xff);
  EXPECT_EQ(jpeg[1], 0xd8);
  const PictureDecode d = images.decode(jpeg);
  ASSERT_TRUE(d.ok()) << d.error;
  ASSERT_EQ(d.picture.width, 16);
  ASSERT_EQ(d.picture.height, 8);
  // Lossy, but each quadrant's middle keeps its colour.
  for (const auto& [x, y] : {std::pair{2, 1}, {13, 1}, {2, 6}, {13, 6}})
    for (int c = 0; c < 4; ++c)
      EXPECT_NEAR(pixel(d.picture, x, y)[c], pixel(original, x, y)[c], 40) << x << "," << y << " channel " << c;
  EXPECT_LT(images.encodeJpeg(original, 10).size(), images.encodeJpeg(original, 100).size())
      << "the quality reaches the encoder";
}

TEST(Images, InvalidPicturesEncodeToNothing) {
  StbImages images;
  Picture torn = quadrants();
  torn.rgba.pop_back();
  for (const Picture& p : {Picture{}, torn}) {
    EXPECT_TRUE(images.encodeJpeg(p).empty());
    EXPECT_TRUE(images.encodePng(p).empty());
  }
}

Bytes fromBase64(const std::string& text) {
  static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  Bytes out;
  unsigned bits = 0, value = 0;
  for (char c : text) {
    if (c == '=') break;
    value = (value << 6) | unsigned(kAlphabet.find(c));
    if ((bits += 6) >= 8) out.push_back(std::uint8_t(value >> (bits -= 8)));
  }
  return out;
}

// 256 x 256 pixels of data under a header that says 16 x 16 (stb reads no checksum).
Bytes claimingLessThanItHolds(const StbImages& images) {
  Picture big;
  big.width = big.height = 256;
  big.rgba.assign(std::size_t(256) * 256 * 4, 9);
  Bytes png = images.encodePng(big);
  png[18] = 0, png[19] = 16, png[22] = 0, png[23] = 16;
  return png;
}

TEST(Images, BytesThatAreNoPictureAreRefused) {
  StbImages images;
  const Bytes png = images.encodePng(quadrants());
  const Bytes jpeg = images.encodeJpeg(quadrants());
  Bytes huge = images.encodePng(quadrants());
  // The size in the header: 100000 x 9000 pixels, far past what any texture holds.
  const std::uint8_t size[8] = {0, 1, 0x86, 0xa0, 0, 0, 0x23, 0x28};
  std::copy(std::begin(size), std::end(size), huge.begin() + 16);

  struct Case {
    Bytes bytes;
    std::string error;
  };
  const Case cases[] = {
      {{}, "no bytes: not a picture"},
      {bytesOf("<html><body>404 Not Found</body></html>"), "not a PNG or JPEG picture"},
      {bytesOf("GIF89a\x01\x00\x01\x00"), "not a PNG or JPEG picture"},
      {bytesOf("BM\x3a\x00\x00\x00"), "not a PNG or JPEG picture"},
      {Bytes(png.begin(), png.begin() + 8), "damaged or cut-short PNG"},
      {Bytes(png.begin(), png.begin() + 40), "damaged or cut-short PNG (its pixel data stops short)"},
      {Bytes(jpeg.begin(), jpeg.begin() + 3), "damaged or cut-short JPEG"},
      {huge, "PNG of 100000 x 9000 pixels is larger than 8192 on a side"},
      // Found by the fuzzer: a broken stream, then a chunk claiming a gigabyte that stb made room for.
      {fromBase64("iVBORw0KGgoAAAANSUhEUgAAAA0AAAAHCAQAAAB5eQ+RAAAADElEQVR42olQTkcNChpJSERSAABFTisADUlEQVR4RA=="),
       "damaged or cut-short PNG (its pixel data does not inflate)"},
      // A chunk after the pixel data that claims 1.7 GB: stb made room for it first.
      {fromBase64("iVBORw0KGgoAAAANSUhEUgAAAA0AAAAHCAQAAAB5eQ+RAAAADElEQVR42mNgGMIAAAC9AAGt5AAAZgAEAElEQVQ="),
       "damaged or cut-short PNG (a chunk runs past the end of the file)"},
      // A header that claims less than the pixel data inflates to.
      {claimingLessThanItHolds(images), "damaged or cut-short PNG (its pixel data holds more than its size)"},
  };
  for (const Case& c : cases) {
    const PictureDecode d = images.decode(c.bytes);
    EXPECT_EQ(d.error, c.error) << "for " << c.bytes.size() << " bytes";
    EXPECT_FALSE(d.picture.valid());
  }
}

// A PNG whose header claims `w` x `h` pixels of `depth` bits and colour type `colourType`, its
// pixel data cut short: what the header says is all a refusal may read.
Bytes pngHeader(const StbImages& images, std::uint32_t w, std::uint32_t h, std::uint8_t depth,
                std::uint8_t colourType) {
  Bytes png = images.encodePng(quadrants());
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = std::uint8_t(w >> (24 - 8 * i));
    png[20 + i] = std::uint8_t(h >> (24 - 8 * i));
  }
  png[24] = depth;
  png[25] = colourType;
  png.resize(png.size() / 2);
  return png;
}

// A JPEG whose frame header claims `w` x `h` pixels.
Bytes jpegClaiming(const StbImages& images, std::uint16_t w, std::uint16_t h) {
  Bytes jpeg = images.encodeJpeg(quadrants());
  for (std::size_t i = 2; i + 8 < jpeg.size(); ++i)
    if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) {  // SOF0: length, precision, height, width
      jpeg[i + 5] = std::uint8_t(h >> 8);
      jpeg[i + 6] = std::uint8_t(h);
      jpeg[i + 7] = std::uint8_t(w >> 8);
      jpeg[i + 8] = std::uint8_t(w);
      break;
    }
  return jpeg;
}

TEST(Images, InterlacedPngsOfEveryDepthDecode) {
  StbImages images;
  struct Case {
    const char* file;
    int width, height;
  };
  for (const Case& c : {Case{"interlaced_rgb16_13x7.png", 13, 7}, Case{"interlaced_grey_5x3.png", 5, 3},
                        Case{"interlaced_grey_9x11.png", 9, 11}, Case{"interlaced_bilevel_3x2.png", 3, 2}}) {
    std::ifstream in(test::sourceRoot() / "tests" / "data" / "pictures" / c.file, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty()) << c.file;
    const PictureDecode d = images.decode(bytes);
    EXPECT_TRUE(d.ok()) << c.file << ": " << d.error;
    EXPECT_EQ(d.picture.width, c.width) << c.file;
    EXPECT_EQ(d.picture.height, c.height) << c.file;
  }
}

TEST(Images, PicturesThatWouldDecodeToMoreThanTheBudgetAreRefusedFromTheirHeader) {
  StbImages images;
  struct Case {
    Bytes bytes;
    std::string error;
  };
  const Case cases[] = {
      // The zero bomb: 261 KB of file, 256 MiB of pixels.
      {pngHeader(images, 8192, 8192, 8, 6),
       "PNG of 8192 x 8192 pixels would take 256 MiB decoded, more than the 16 MiB a picture may"},
      {pngHeader(images, 8192, 8192, 16, 6),
       "PNG of 8192 x 8192 pixels at 16 bits would take 512 MiB decoded, more than the 16 MiB a picture may"},
      // A grey picture still becomes RGBA.
      {pngHeader(images, 4096, 4096, 1, 0), "PNG of 4096 x 4096 pixels would take 64 MiB decoded"},
      {pngHeader(images, 2048, 2049, 8, 6), "PNG of 2048 x 2049 pixels would take 17 MiB decoded"},
      {pngHeader(images, 2048, 2048, 16, 2), "PNG of 2048 x 2048 pixels at 16 bits would take 24 MiB decoded"},
      {jpegClaiming(images, 4096, 2048), "JPEG of 4096 x 2048 pixels would take 32 MiB decoded"},
  };
  for (const Case& c : cases) {
    const PictureDecode d = images.decode(c.bytes);
    EXPECT_EQ(d.error.substr(0, c.error.size()), c.error);
    EXPECT_FALSE(d.picture.valid());
  }
  // At the budget a picture decodes.
  Picture full;
  full.width = full.height = 2048;
  full.rgba.assign(std::size_t(2048) * 2048 * 4, 7);
  const PictureDecode d = images.decode(images.encodePng(full));
  ASSERT_TRUE(d.ok()) << d.error;
  EXPECT_EQ(d.picture.rgba, full.rgba);
}

}  // namespace
}  // namespace bay
