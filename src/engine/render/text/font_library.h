// The game's font (a CJK font, so English and Chinese share one look) at any pixel size, with
// each glyph rendered once into atlas textures. Works without a GL context: the atlas pixels
// are uploaded when the renderer next draws.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/content_reader.h"
#include "engine/render/texture/texture_store.h"
#include "platform/math.h"

typedef struct _TTF_Font TTF_Font;

namespace bay {

class Log;

struct Glyph {
  TextureId page = 0;
  Vec2 uv0{0.0f}, uv1{0.0f};
  Vec2 size{0.0f};    // pixels of the glyph's picture
  Vec2 offset{0.0f};  // from the pen's top-left (top of the line) to the picture's top-left
  float advance = 0.0f;
};

// One glyph of laid-out text: where its picture goes, relative to the text's top-left.
struct PlacedGlyph {
  const Glyph* glyph;
  Vec2 position;
};

class FontLibrary {
public:
  // Looks for the font file: $BAYLINE_FONT, then fonts/wqy-microhei.ttc in the content folder,
  // read through the content reader (on Android, the APK's assets).
  FontLibrary(TextureStore& textures, Log* log, const std::string& contentDir = "content");
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool available() const { return !fontPath_.empty(); }
  const std::string& fontPath() const { return fontPath_; }
  // The font file's bytes kept in memory (none: each size reads the file as it needs), the sizes
  // opened and the glyphs rendered so far.
  std::size_t fileBytes() const { return 0; }
  std::size_t sizesOpen() const { return fonts_.size(); }
  std::size_t glyphCount() const { return glyphs_.size(); }
  // Closes every size opened (short of memory); the glyphs drawn so far stay in their atlases
  // and a new glyph opens its size again. Says how many were closed.
  std::size_t closeSizes();

  // The glyph of a character at a pixel size (1 to 512); null for a blank or unknown one.
  // `distant` glyphs (text in the 3D world, drawn far smaller than their size) live in pages of
  // their own with mipmaps and wide borders, so small text stays legible instead of breaking up.
  const Glyph* glyph(char32_t c, int pixelSize, bool distant = false);
  float lineHeight(int pixelSize);
  // Lays out UTF-8 text, lines split at '\n'; `size` receives the width and height of the block.
  std::vector<PlacedGlyph> layout(std::string_view utf8, int pixelSize, Vec2* size = nullptr, bool distant = false);
  Vec2 measure(std::string_view utf8, int pixelSize);

private:
  struct Page {
    TextureId texture = 0;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
  };
  TTF_Font* font(int pixelSize);
  bool place(int w, int h, bool distant, Page*& page, int& x, int& y);

  TextureStore& textures_;
  Log* log_;
  ContentReader content_;
  std::string fontPath_;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::uint64_t, std::unique_ptr<Glyph>> glyphs_;  // (distant << 41) | (size << 32) | character
  std::vector<Page> pages_, distantPages_;
  bool ttfStarted_ = false;
};

// The characters of UTF-8 text; a broken sequence reads as U+FFFD.
std::u32string decodeUtf8(std::string_view text);

}  // namespace bay
