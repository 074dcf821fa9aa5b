// A named picture drawn in the immediate pass, turning about its centre: the demo's steering
// wheel, loading spinners. Its square side is a fraction of the screen's width; `anchor`
// places it between the screen's edges (0,0 top left .. 1,1 bottom right).
#pragma once

#include "platform/component.h"
#include "platform/immediate_draw.h"
#include "platform/registry.h"

namespace bay {

class SpinningSprite : public Component {
public:
  std::string sprite = "wheel";
  Vec2 anchor{0.01f, 1.0f};
  float widthFraction = 0.25f;
  float margin = 5.0f;  // pixels kept from the edge it is anchored to
  float speed = 90.0f;  // degrees per second, clockwise; 0 holds it at `angle`
  float swing = 0.0f;   // if not 0: turns back and forth this far instead of round
  float angle = 0.0f;   // degrees, clockwise

  static void describe(Describe<SpinningSprite>& d) {
    d.field("sprite", &SpinningSprite::sprite)
        .field("anchor", &SpinningSprite::anchor)
        .field("widthFraction", &SpinningSprite::widthFraction)
        .field("margin", &SpinningSprite::margin)
        .field("speed", &SpinningSprite::speed)
        .field("swing", &SpinningSprite::swing)
        .field("angle", &SpinningSprite::angle);
  }

  void onFrame() override;
  void onImmediateDraw() override;

private:
  float phase_ = 0.0f;
};

}  // namespace bay
