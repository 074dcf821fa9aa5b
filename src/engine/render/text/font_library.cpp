/*
 * Turns UTF-8 text into placed pictures of glyphs held in shared atlas pages. layout decodes the
 * text and asks glyph for each character; a glyph not met before is rendered by SDL_ttf, cropped
 * to its ink, given a spot by place and copied into that page's texture. Open font sizes and
 * finished glyphs are cached separately, so sizes can be closed while the glyphs stay usable.
 * Without a usable font everything still runs, but no glyph gets a picture.
 */
#include "engine/render/text/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/log.h"

namespace bay {

namespace {

constexpr int kPageSize = 1024;
constexpr int kPadding = 1;          // transparent border so linear filtering never bleeds
constexpr int kDistantPadding = 16;  // so the mip levels down to 1/16 keep glyphs apart

// The size of a readable, non-empty file; 0 otherwise.
std::int64_t readableSize(const ContentReader& content, const std::string& path) {
  SDL_RWops* rw = content.open(path);
  if (!rw) return 0;
  const Sint64 size = SDL_RWsize(rw);
  SDL_RWclose(rw);
  // SDL gives a negative size when it can't tell; that counts as unreadable, and the constructor
  // tries the next candidate.
  return size > 0 ? size : 0;
}

// $BAYLINE_FONT, then the font the game ships in its content.
std::vector<std::string> fontCandidates(const ContentReader& content) {
  std::vector<std::string> out;
  if (const char* env = std::getenv("BAYLINE_FONT"); env && *env) out.push_back(env);
  out.push_back(content.pathOf("fonts/wqy-microhei.ttc"));
  return out;
}

}  // namespace

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 0xE4 >> 4 is 14, so E4 BD A0 is three bytes, and
    // 4, 0x3D and 0x20 joined six bits at a time make U+4F60. A stray continuation byte matches no
    // pattern and gets 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + std::size_t(len) > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : char32_t(0xFFFD));
    // After a broken sequence only its first byte is skipped, so what follows is still read: E4 41
    // 42 gives U+FFFD, A, B.
    i += ok ? std::size_t(len) : 1;
  }
  return out;
}

FontLibrary::FontLibrary(TextureStore& textures, Log* log, const std::string& contentDir)
    : textures_(textures), log_(log), content_(contentDir) {
  // The file is read from where it lies, as each size needs it: the font renderer keeps the
  // tables it uses, and the 5 MB file itself never has to sit in memory.
  for (const std::string& path : fontCandidates(content_))
    if (readableSize(content_, path) > 0) {
      fontPath_ = path;
      break;
    }
  if (fontPath_.empty()) {
    if (log_)
      log_->error("no font found (" + content_.pathOf("fonts/wqy-microhei.ttc") +
                  " is missing: configure the build with fonts-wqy-microhei installed, or set BAYLINE_FONT): "
                  "text will not be drawn");
    return;
  }
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_) {
    if (log_) log_->error(std::string("can't start the font renderer: ") + TTF_GetError());
    // An empty path is what available() and font() test, so a renderer that didn't start counts as
    // no font.
    fontPath_.clear();
  }
}

FontLibrary::~FontLibrary() {
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  if (ttfStarted_) TTF_Quit();
}

std::size_t FontLibrary::closeSizes() {
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  // Emptying the map matters as much as closing: font() would otherwise hand out a closed pointer.
  return std::exchange(fonts_, {}).size();
}

TTF_Font* FontLibrary::font(int pixelSize) {
  if (fontPath_.empty()) return nullptr;
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  SDL_RWops* rw = content_.open(fontPath_);
  TTF_Font* f = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, 0) : nullptr;  // closes `rw` with the font
  if (!f && log_) log_->error("can't open the font " + fontPath_ + ": " + TTF_GetError());
  // A failure is stored too, so the size is tried and logged once, not again for each new glyph.
  fonts_[pixelSize] = f;
  return f;
}

float FontLibrary::lineHeight(int pixelSize) {
  TTF_Font* f = font(std::clamp(pixelSize, 1, 512));
  return f ? float(TTF_FontLineSkip(f)) : float(pixelSize);
}

bool FontLibrary::place(int w, int h, bool distant, Page*& page, int& x, int& y) {
  const int pad = distant ? kDistantPadding : kPadding;
  std::vector<Page>& pages = distant ? distantPages_ : pages_;
  // Whatever passes here fits an empty page, so the second attempt below succeeds; without the
  // test an over-tall glyph would add two blank pages each time it was tried.
  if (w + 2 * pad > kPageSize || h + 2 * pad > kPageSize) return false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!pages.empty()) {
      // Only the newest page is filled, in shelves from the top. With padding 1, a 30 by 40 glyph
      // on an empty page lands at (1, 1) and its neighbour at x = 32; if 40 is the tallest, the
      // next shelf's glyphs start at y = 42.
      Page& p = pages.back();
      if (p.shelfX + w + pad > kPageSize) {  // next shelf
        p.shelfY += p.shelfHeight + pad;
        p.shelfX = 0;
        p.shelfHeight = 0;
      }
      if (p.shelfY + h + pad <= kPageSize) {
        page = &p;
        x = p.shelfX + pad;
        y = p.shelfY + pad;
        p.shelfX += w + pad;
        p.shelfHeight = std::max(p.shelfHeight, h);
        return true;
      }
    }
    Page fresh;
    // White glyphs, only their coverage kept: a quarter of the bytes of RGBA, the same look.
    TextureStore::Options options{true, false, distant, distant, true};
    fresh.texture = textures_.create(kPageSize, kPageSize, nullptr, options);
    pages.push_back(fresh);
  }
  return false;
}

const Glyph* FontLibrary::glyph(char32_t c, int pixelSize, bool distant) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  std::uint64_t key = (std::uint64_t(distant) << 41) | (std::uint64_t(pixelSize) << 32) | std::uint64_t(c);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.get();
  // Stored whatever happens below, so the result is never null: a blank, an oversized glyph or a
  // missing font leaves its page at 0. Each glyph sits on the heap until the library goes, so the
  // pointers layout gives out hold that long.
  auto g = std::make_unique<Glyph>();
  TTF_Font* f = font(pixelSize);
  if (f) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, Uint32(c), &minx, &maxx, &miny, &maxy, &advance) == 0) g->advance = float(advance);
    SDL_Surface* s = (c > 32) ? TTF_RenderGlyph32_Blended(f, Uint32(c), SDL_Color{255, 255, 255, 255}) : nullptr;
    if (s) {
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
      SDL_FreeSurface(s);
      if (rgba) {
        // Crop the picture to its inked pixels.
        int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
        auto alphaAt = [&](int x, int y) {
          return static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
        };
        for (int y = 0; y < rgba->h; ++y)
          for (int x = 0; x < rgba->w; ++x)
            if (alphaAt(x, y)) {
              x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        Page* page = nullptr;
        int px = 0, py = 0;
        // With no inked pixel x1 stays at -1, below x0, and no atlas space is spent.
        if (x1 >= x0 && place(x1 - x0 + 1, y1 - y0 + 1, distant, page, px, py)) {
          int w = x1 - x0 + 1, h = y1 - y0 + 1;
          std::vector<std::uint8_t> coverage(std::size_t(w) * h);
          for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) coverage[std::size_t(y) * w + x] = alphaAt(x0 + x, y0 + y);
          textures_.update(page->texture, px, py, w, h, coverage.data());
          g->page = page->texture;
          g->size = Vec2(float(w), float(h));
          // Puts back what the crop cut off at the left and top, so the picture lands where the
          // whole one would.
          g->offset = Vec2(float(x0), float(y0));
          g->uv0 = Vec2(float(px) / kPageSize, float(py) / kPageSize);
          g->uv1 = Vec2(float(px + w) / kPageSize, float(py + h) / kPageSize);
        }
        SDL_FreeSurface(rgba);
      }
    }
  }
  const Glyph* out = g.get();
  glyphs_.emplace(key, std::move(g));
  return out;
}

std::vector<PlacedGlyph> FontLibrary::layout(std::string_view utf8, int pixelSize, Vec2* size, bool distant) {
  std::vector<PlacedGlyph> out;
  pixelSize = std::clamp(pixelSize, 1, 512);
  TTF_Font* f = font(pixelSize);
  float line = lineHeight(pixelSize);
  float x = 0, y = 0, width = 0;
  char32_t prev = 0;
  for (char32_t c : decodeUtf8(utf8)) {
    if (c == U'\n') {
      width = std::max(width, x);
      x = 0;
      y += line;
      // No kerning between the last character of a line and the first of the next.
      prev = 0;
      continue;
    }
    if (f && prev) x += float(TTF_GetFontKerningSizeGlyphs32(f, Uint32(prev), Uint32(c)));
    const Glyph* g = glyph(c, pixelSize, distant);
    if (g->page) out.push_back({g, Vec2(x, y) + g->offset});
    x += g->advance;
    prev = c;
  }
  width = std::max(width, x);
  // The width is the longest line's. The height counts every line, so with lines of 20 pixels
  // "a\nb" is 40 high, and so is "a\n".
  if (size) *size = Vec2(width, utf8.empty() ? 0.0f : y + line);
  return out;
}

Vec2 FontLibrary::measure(std::string_view utf8, int pixelSize) {
  Vec2 s;
  layout(utf8, pixelSize, &s);
  return s;
}

}  // namespace bay
