// The immediate drawing pass recorded into a draw list, painted over the UI.
#pragma once

#include "engine/ui/ui_draw_list.h"
#include "platform/immediate_draw.h"

namespace bay {

class ImmediateDrawList final : public ImmediateDraw {
public:
  void drawTexture(const Rect& rect, std::string_view sprite, Color tint) override;
  void drawPicture(const Rect& rect, std::shared_ptr<const Picture> picture, Color tint) override;
  void fillRect(const Rect& rect, Color color) override;

  // Starts a frame: nothing drawn, identity transform.
  void begin(Vec2 screen);
  const UiDrawList& commands() const { return commands_; }

private:
  UiDrawList commands_;
};

}  // namespace bay
