// Components of the service's panels that carry no behaviour of their own: scenes place them
// where the service's advertisement buttons, game-over view and banners go.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class AdButtonSlot : public Component {
public:
  static void describe(Describe<AdButtonSlot>&) {}
};

class GameOverAdSlot : public Component {
public:
  static void describe(Describe<GameOverAdSlot>&) {}
};

class BannerShow : public Component {
public:
  static void describe(Describe<BannerShow>&) {}
};

class BannerClose : public Component {
public:
  static void describe(Describe<BannerClose>&) {}
};

}  // namespace bay
