// Paints the UI's draw lists through the renderer's 2D canvas, and answers the UI's line
// breaking with the renderer's font.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/canvas2d.h"
#include "engine/render/text/font_library.h"
#include "engine/render/texture/texture_store.h"
#include "engine/ui/ui_draw_list.h"

namespace bay {

class UiCanvasPainter final : public UiPainter {
public:
  UiCanvasPainter(Canvas2D& canvas, TextureStore& textures, FontLibrary& fonts);
  ~UiCanvasPainter() override;

  float advance(char32_t c, float px) const override;
  float lineHeight(float px) const override;
  // Taken as four fifths of the line height, not read from the font: 20 gives 16.
  float ascent(float px) const override { return lineHeight(px) * 0.8f; }
  void paint(const UiDrawList& list, Vec2 screenSize) override;
  bool drawing() const override { return canvas_.drawing(); }

private:
  TextureId sprite(const std::string& name);
  TextureId picture(const std::shared_ptr<const Picture>& p);

  // Borrowed: the store in particular must outlive the painter, whose destructor still destroys
  // textures in it.
  Canvas2D& canvas_;
  TextureStore& textures_;
  FontLibrary& fonts_;
  std::map<std::string, TextureId, std::less<>> sprites_;
  struct Uploaded {
    // Weak, so a cached texture doesn't keep its picture in memory.
    std::weak_ptr<const Picture> source;
    TextureId texture;
    bool used;
  };
  // Keyed by address alone; an entry counts only while its source still locks to the same picture.
  std::map<const Picture*, Uploaded> pictures_;
};

}  // namespace bay
