/*
 * Paints a UI draw list on the CPU into a float pixel buffer, then turns that into an 8-bit
 * picture. Each paint sizes the buffer, fills it with the background gradient and draws the
 * commands in list order, so later ones cover earlier ones. Quads and text both end in one blend
 * step that takes premultiplied colour and clips to the frame. Text drawing and the font metrics
 * share a cache of fonts by whole pixel size, so lines are measured with the font that draws them.
 */
#include "engine/ui/software_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/sprites.h"

namespace bay {

namespace {

Vec4 sample(const Picture& p, Vec2 uv) {
  // Bilinear, clamped at the edges; colours weighted by their coverage.
  float x = uv.x * p.width - 0.5f, y = uv.y * p.height - 0.5f;
  // Texel centres lie at half coordinates: in a picture 2 wide, uv.x = 0.5 gives x = 0.5, so x0 =
  // 0, fx = 0.5 and both columns weigh the same.
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - x0, fy = y - y0;
  Vec4 sum(0.0f);
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) {
      int sx = std::clamp(x0 + dx, 0, p.width - 1), sy = std::clamp(y0 + dy, 0, p.height - 1);
      const std::uint8_t* px = &p.rgba[(std::size_t(sy) * p.width + sx) * 4];
      float w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy), a = px[3] / 255.0f;
      sum += w * Vec4(px[0] / 255.0f * a, px[1] / 255.0f * a, px[2] / 255.0f * a, a);
    }
  return sum;  // premultiplied
}

}  // namespace

SoftwarePainter::SoftwarePainter(const std::string& contentDir)
    : content_(contentDir), path_(content_.pathOf("fonts/wqy-microhei.ttc")) {
  // A failed TTF_Init skips the font load. Size 32 is a trial load that tells hasFont() whether
  // the font file opens.
  ok_ = (TTF_WasInit() || TTF_Init() == 0) && font(32);
}

SoftwarePainter::~SoftwarePainter() {
  for (auto& [px, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

TTF_Font* SoftwarePainter::font(int px) const {
  px = std::clamp(px, 1, 512);
  auto it = fonts_.find(px);
  if (it == fonts_.end()) {
    SDL_RWops* rw = content_.open(path_);
    // A failed load is cached as null too, so that size is not tried again; callers must check for
    // null.
    it = fonts_.emplace(px, rw ? TTF_OpenFontRW(rw, 1, px) : nullptr).first;  // the font closes `rw`
  }
  return it->second;
}

float SoftwarePainter::advance(char32_t c, float px) const {
  TTF_Font* f = font(int(std::lround(px)));
  int minx, maxx, miny, maxy, adv = 0;
  if (!f || TTF_GlyphMetrics32(f, Uint32(c), &minx, &maxx, &miny, &maxy, &adv) != 0) return px * 0.5f;
  return float(adv);
}

float SoftwarePainter::lineHeight(float px) const {
  TTF_Font* f = font(int(std::lround(px)));
  return f ? float(TTF_FontLineSkip(f)) : px * 1.25f;
}

float SoftwarePainter::ascent(float px) const {
  TTF_Font* f = font(int(std::lround(px)));
  return f ? float(TTF_FontAscent(f)) : px * 0.95f;
}

void SoftwarePainter::blend(int x, int y, Color c) {
  // c is premultiplied.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || c.a <= 0.0f) return;
  Vec4& d = pixels_[std::size_t(y) * width_ + x];
  d = c + d * (1.0f - c.a);
}

void SoftwarePainter::drawQuad(const UiDrawCommand& cmd) {
  const Picture* pic = cmd.kind == UiDrawCommand::Kind::Sprite    ? builtinSprite(cmd.sprite)
                       : cmd.kind == UiDrawCommand::Kind::Picture ? cmd.picture.get()
                                                                  : nullptr;
  if (cmd.kind != UiDrawCommand::Kind::Fill && (!pic || !pic->valid())) return;
  const Rect& r = cmd.rect;
  glm::mat3 inv = glm::inverse(cmd.transform);
  // The box around the four transformed corners, cut to the frame, limits the pixels to visit even
  // when the quad is turned.
  Vec2 lo(1e9f), hi(-1e9f);
  for (Vec2 corner : {r.min(), r.max(), Vec2(r.x + r.w, r.y), Vec2(r.x, r.y + r.h)}) {
    Vec3 p = cmd.transform * Vec3(corner, 1.0f);
    lo = glm::min(lo, Vec2(p)), hi = glm::max(hi, Vec2(p));
  }
  int x0 = std::max(0, int(std::floor(lo.x))), x1 = std::min(width_, int(std::ceil(hi.x)));
  int y0 = std::max(0, int(std::floor(lo.y))), y1 = std::min(height_, int(std::ceil(hi.y)));
  Vec2 half = r.size() * 0.5f, centre = r.center();
  float radius = std::min(cmd.cornerRadius, std::min(half.x, half.y));
  const float offsets[4][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Vec4 sum(0.0f);
      for (auto& o : offsets) {
        // Each sample point goes back through the inverse transform, so the shape and uv tests
        // work in the rectangle's own unrotated space.
        Vec2 q = Vec2(inv * Vec3(x + o[0], y + o[1], 1.0f));
        // Distance past the inner box that the corner circles are centred on. For a 100x40
        // rectangle with radius 10 that box reaches (40, 10) from the centre; a point at (48, 18)
        // gives d = (8, 8), length 11.3, and is left out.
        Vec2 d = glm::abs(q - centre) - (half - Vec2(radius));
        if (glm::length(glm::max(d, Vec2(0.0f))) > radius) continue;
        Vec4 c(cmd.color.r * cmd.color.a, cmd.color.g * cmd.color.a, cmd.color.b * cmd.color.a, cmd.color.a);
        if (pic) {
          Vec2 t = (q - r.min()) / r.size();
          Vec4 s = sample(*pic, Vec2(cmd.uv.x + t.x * cmd.uv.w, cmd.uv.y + t.y * cmd.uv.h));
          // The sample is already premultiplied, so its colour takes the tint's alpha once here,
          // while its alpha took it in the inner product.
          c = Vec4(Vec3(s) * Vec3(cmd.color), s.a * cmd.color.a) * Vec4(Vec3(cmd.color.a), 1.0f);
        }
        sum += c;
      }
      // Samples outside the shape added nothing, so an opaque fill hit by 3 of 4 samples blends at
      // alpha 0.75.
      blend(x, y, sum / 4.0f);
    }
}

void SoftwarePainter::drawText(const UiDrawCommand& cmd) {
  TTF_Font* f = font(int(std::lround(cmd.px)));
  if (!f || cmd.text.empty()) return;
  // Rendered in white because only the glyphs' alpha is read below; the colour comes from the
  // command.
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, cmd.text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return;
  // The line's top left on the screen: only the transform's translation moves text.
  Vec3 at = cmd.transform * Vec3(cmd.rect.x, cmd.baseline - float(TTF_FontAscent(f)), 1.0f);
  int ox = int(std::lround(at.x)), oy = int(std::lround(at.y));
  for (int y = 0; y < argb->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      float a = float(row[x] >> 24) / 255.0f * cmd.color.a;
      blend(ox + x, oy + y, Vec4(Vec3(cmd.color) * a, a));
    }
  }
  SDL_FreeSurface(argb);
}

void SoftwarePainter::paint(const UiDrawList& list, Vec2 screen) {
  width_ = std::max(1, int(screen.x)), height_ = std::max(1, int(screen.y));
  pixels_.assign(std::size_t(width_) * height_, Vec4(0.0f));
  for (int y = 0; y < height_; ++y) {
    // Row y mixes at y / height: with 4 rows, 0, 0.25, 0.5 and 0.75.
    Color c = glm::mix(top_, bottom_, float(y) / float(height_));
    std::fill(pixels_.begin() + std::size_t(y) * width_, pixels_.begin() + std::size_t(y + 1) * width_, c);
  }
  for (const UiDrawCommand& cmd : list) {
    if (cmd.kind == UiDrawCommand::Kind::Text)
      drawText(cmd);
    else
      drawQuad(cmd);
  }
  frame_.width = width_, frame_.height = height_;
  frame_.rgba.resize(std::size_t(width_) * height_ * 4);
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    Vec4 p = pixels_[i];
    // Divides the alpha back out, as the picture holds straight colour; the zero check avoids
    // dividing by nothing.
    Vec3 rgb = p.a > 0 ? Vec3(p) / p.a : Vec3(0.0f);
    for (int k = 0; k < 3; ++k)
      frame_.rgba[i * 4 + k] = std::uint8_t(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255));
    frame_.rgba[i * 4 + 3] = 255;
  }
}

}  // namespace bay
