// Paints UI draw lists into memory on the CPU, with the game's CJK font through SDL2_ttf:
// pictures of the UI without a GPU (checks of the layout, machines without GL). The renderer's
// 2D layer paints the same lists on screen.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/content_reader.h"
#include "engine/ui/ui_draw_list.h"

typedef struct _TTF_Font TTF_Font;

namespace bay {

class SoftwarePainter final : public UiPainter {
public:
  // With the game's font from the content folder `contentDir` (fonts/wqy-microhei.ttc), read
  // through the content reader.
  explicit SoftwarePainter(const std::string& contentDir);
  ~SoftwarePainter() override;
  SoftwarePainter(const SoftwarePainter&) = delete;
  SoftwarePainter& operator=(const SoftwarePainter&) = delete;

  bool hasFont() const { return ok_; }
  void setBackground(Color top, Color bottom) { top_ = top, bottom_ = bottom; }

  float advance(char32_t c, float px) const override;
  float lineHeight(float px) const override;
  float ascent(float px) const override;
  void paint(const UiDrawList& list, Vec2 screenSize) override;

  // The last painted frame, rows from the top.
  const Picture& picture() const { return frame_; }

private:
  TTF_Font* font(int px) const;
  void blend(int x, int y, Color c);
  void drawQuad(const UiDrawCommand& cmd);
  void drawText(const UiDrawCommand& cmd);

  ContentReader content_;
  std::string path_;
  bool ok_ = false;
  mutable std::map<int, TTF_Font*> fonts_;
  Color top_{0.498f, 0.722f, 0.902f, 1.0f}, bottom_{0.894f, 0.945f, 0.980f, 1.0f};
  int width_ = 0, height_ = 0;
  std::vector<Vec4> pixels_;
  Picture frame_;
};

}  // namespace bay
