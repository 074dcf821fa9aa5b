// The promotion pop-up: reads a promotion record from an address set in the scene, decides from
// it and from what the player did with that promotion before whether to show it, keeps its
// picture as a JPEG in the data folder, and offers the promoted game's store page.
// Its statics are shared across the game and outlive scene loads.
#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "platform/web.h"
#include "promo/link_button.h"
#include "promo/promotion_record.h"

namespace bay {

class CrossPromotion : public Component {
public:
  static constexpr std::string_view kPictureFolder = "Torvane Games";  // under the data folder
  static constexpr std::size_t kRecordLimit = kOneMiB;                 // bytes
  static constexpr std::size_t kPictureLimit = 8 * kOneMiB;            // bytes

  static inline bool isFirstOpen = true;  // false once the first display of this run has run

  std::string jsonRawURL;                  // the promotion record's address ("": nothing is loaded)
  Object* Panel_CrossPromotion = nullptr;  // the pop-up
  RawImage* Image_Background = nullptr;    // shows the promotion picture
  Text* buttonText = nullptr;              // the store button's label
  LinkButton* storeOpener = nullptr;       // hands the store link to the system

  static void describe(Describe<CrossPromotion>& d) {
    d.field("jsonRawURL", &CrossPromotion::jsonRawURL)
        .field("Panel_CrossPromotion", &CrossPromotion::Panel_CrossPromotion)
        .field("Image_Background", &CrossPromotion::Image_Background)
        .field("buttonText", &CrossPromotion::buttonText)
        .field("storeOpener", &CrossPromotion::storeOpener)
        .op("OpenPlatformStore", &CrossPromotion::OpenPlatformStore)
        .op("CloseCrossPromotion", &CrossPromotion::CloseCrossPromotion)
        .staticField("isFirstOpen", &isFirstOpen);
  }

  // Each time the menu starts, the loading routine runs once.
  void onStart() override;

  // The loading routine: the record, the player's earlier answer, then the display routine.
  Routine Load_CrossPromotion();
  // The store button: opens the store link, and this promotion is never shown again.
  void OpenPlatformStore();
  // The close button: hides the pop-up; this promotion comes back on one load in three.
  void CloseCrossPromotion();

  // The file, inside the picture folder, that holds the picture of the promotion `name`.
  static std::string pictureFileName(std::string_view name);
  // The picture's path, for the log; sets imageDirectory.
  std::string GetImagePath(std::string_view name);

private:
  Routine DisplayCrossPromotion(PromotionRecord game);
  // Reads the cached picture into the pop-up; false if it is not there or is no picture.
  bool showCachedPicture(const std::string& file);
  Routine rewardWait();

  std::string gameId;
  std::string global_playStoreID;
  std::string global_appStoreID;
  bool isReward = false;
  int rewardAmount = 0;
  std::string imageDirectory;
};

}  // namespace bay
