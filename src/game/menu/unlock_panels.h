// The unlock and coins panels: each only shows and hides its own object and tells the
// publisher service.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "publisher/ad_show.h"

namespace bay {

template <class Self>
class AdPanel : public Component {
public:
  void ShowPanel() {
    AdShow::AdCom();
    object().setActive(true);
  }
  void HidePanel() {
    AdShow::AdLevelChoose();
    object().setActive(false);
  }

protected:
  static void describePanel(Describe<Self>& d) {
    d.op("ShowPanel", &Self::ShowPanel).op("HidePanel", &Self::HidePanel);
  }
};

class UnlockPanel : public AdPanel<UnlockPanel> {
public:
  static void describe(Describe<UnlockPanel>& d) {
    describePanel(d);
    d.op("UnLockSkin", &UnlockPanel::UnLockSkin);
  }
  void UnLockSkin() {}
};

class GetCoinsPanel : public AdPanel<GetCoinsPanel> {
public:
  static void describe(Describe<GetCoinsPanel>& d) {
    describePanel(d);
    d.op("GetCoins", &GetCoinsPanel::GetCoins);
  }
  void GetCoins() {}
};

}  // namespace bay
