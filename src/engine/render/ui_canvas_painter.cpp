/*
 * Replays a UI draw list on the canvas command by command, turning sprite names and shared
 * pictures into store textures on the way. Both kinds are cached: sprites stay until the painter
 * goes, while a picture's texture is dropped at the end of the first paint that doesn't draw it.
 * The measuring methods round the size to whole pixels before asking the font library.
 */
#include "engine/render/ui_canvas_painter.h"

#include <cmath>

#include "engine/ui/sprites.h"

namespace bay {

UiCanvasPainter::UiCanvasPainter(Canvas2D& canvas, TextureStore& textures, FontLibrary& fonts)
    : canvas_(canvas), textures_(textures), fonts_(fonts) {}

UiCanvasPainter::~UiCanvasPainter() {
  for (auto& [name, id] : sprites_) textures_.destroy(id);
  for (auto& [p, u] : pictures_) textures_.destroy(u.texture);
}

float UiCanvasPainter::advance(char32_t c, float px) const {
  int size = int(std::lround(px));
  if (const Glyph* g = fonts_.glyph(c, size)) return g->advance;
  // Without a glyph, an ASCII character is measured as text; other characters, and U+0000, count
  // as half the size: 20 px gives 10.
  char utf8[5] = {};
  if (c < 0x80) utf8[0] = char(c);  // a blank: measure it as text
  return utf8[0] ? fonts_.measure(utf8, size).x : px * 0.5f;
}

float UiCanvasPainter::lineHeight(float px) const { return fonts_.lineHeight(int(std::lround(px))); }

TextureId UiCanvasPainter::sprite(const std::string& name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  const Picture* p = builtinSprite(name);
  // The sprite stays made for the run: the store needs no copy of its own once uploaded.
  TextureId id = p ? textures_.create(p->width, p->height, p->rgba.data(), {}, [p] { return p->rgba; }) : 0;
  // An unknown name is cached as 0 too, so builtinSprite is asked once for each name.
  sprites_[name] = id;
  return id;
}

TextureId UiCanvasPainter::picture(const std::shared_ptr<const Picture>& p) {
  auto it = pictures_.find(p.get());
  // The key is only an address, which a new picture can take over once the old one is freed. The
  // weak pointer then no longer locks to p, and the stale texture is replaced.
  if (it != pictures_.end() && it->second.source.lock() == p) {
    it->second.used = true;
    return it->second.texture;
  }
  if (it != pictures_.end()) textures_.destroy(it->second.texture);
  TextureId id = textures_.create(p->width, p->height, p->rgba.data(), {}, [weak = std::weak_ptr<const Picture>(p)] {
    auto held = weak.lock();
    return held ? held->rgba : std::vector<std::uint8_t>();
  });
  pictures_[p.get()] = Uploaded{p, id, true};
  return id;
}

void UiCanvasPainter::paint(const UiDrawList& list, Vec2) {
  const glm::mat3 base = canvas_.transform();
  for (auto& [p, u] : pictures_) u.used = false;
  for (const UiDrawCommand& cmd : list) {
    // Each command's transform stands on the canvas's own, not on the command before it.
    canvas_.setTransform(base * cmd.transform);
    switch (cmd.kind) {
      case UiDrawCommand::Kind::Fill:
        if (cmd.cornerRadius > 0)
          canvas_.fillRoundedRect(cmd.rect, cmd.cornerRadius, cmd.color);
        else
          canvas_.fillRect(cmd.rect, cmd.color);
        break;
      case UiDrawCommand::Kind::Sprite: canvas_.drawImage(sprite(cmd.sprite), cmd.rect, cmd.color, cmd.uv); break;
      case UiDrawCommand::Kind::Picture:
        if (cmd.picture && cmd.picture->valid()) canvas_.drawImage(picture(cmd.picture), cmd.rect, cmd.color, cmd.uv);
        break;
      case UiDrawCommand::Kind::Text:
        canvas_.drawText(cmd.text, Vec2(cmd.rect.x, cmd.rect.y), cmd.px, cmd.color);
        break;
    }
  }
  canvas_.setTransform(base);
  // Pictures no widget showed this frame give their texture back.
  for (auto it = pictures_.begin(); it != pictures_.end();)
    if (!it->second.used) {
      textures_.destroy(it->second.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
}

}  // namespace bay
