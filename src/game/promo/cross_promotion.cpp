#include "promo/cross_promotion.h"

#include <cassert>
#include <memory>

#include "language/bilingual_text.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/links.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store.h"
#include "platform/web_address.h"
#include "promo/picture_file_name.h"
#include "state/persistent_keys.h"

namespace bay {

namespace {

// The pop-up states kept under the promoted game's id.
constexpr int kStoreOpened = 1;  // never shown again
constexpr int kClosed = 2;       // shown again on one load in three

}  // namespace

void CrossPromotion::onStart() {
  if (jsonRawURL.empty()) {
    log().info("CrossPromotion: no promotion address set (jsonRawURL), nothing to load");
    return;
  }
  startRoutine(Load_CrossPromotion());
}

Routine CrossPromotion::Load_CrossPromotion() {
  log().info("Initilize Cross Promotion...");
  DownloadHandle d = services().web->get(jsonRawURL, {.maxBytes = kRecordLimit});
  co_await WaitDownload{d};
  if (!d->ok()) {
    log().warn("Load json file error: " + d->error());
    co_return;
  }
  assert(services().json);
  PromotionRecordRead read = ParseJSON_ToGame(*services().json, d->text());
  if (!read.game) {
    log().warn("Cannot serialize json to object (" + jsonRawURL + ": " + read.error + ")");
    co_return;
  }
  const PromotionRecord& game = *read.game;
  if (!game.showPromo) {
    log().info("show promo false, breaking");
    co_return;
  }
  // The id is the key the player's answer is stored under: it must not reach the game's own.
  if (keys::isGameKey(game.id)) {
    log().warn("CrossPromotion: refused the promotion id \"" + game.id + "\" from " + jsonRawURL +
               ": it is empty or one of the game's own stored keys; the pop-up does not show");
    co_return;
  }
  log().info("Parsed game id: " + game.id);
  gameId = game.id;
  global_appStoreID = game.appStoreID;
  global_playStoreID = game.playStoreID;
  if (buttonText) BilingualText::setDownloadedText(*buttonText, game.btnText);
  rewardAmount = game.rewardAmount;
  isReward = game.isReward;
  log().info("name: " + game.name);

  const int state = store().getInt(gameId);
  if (state == kStoreOpened) {
    log().info("this game is showed to this user, returning");
    co_return;
  }
  if (state == kClosed) {
    log().info("user closed this game, show sometimes");
    if (random().range(0, 3) != 1) co_return;
  }
  startRoutine(DisplayCrossPromotion(game));
}

// The ending fits whatever format was downloaded, because the cache holds the picture encoded
// again as JPEG.
std::string CrossPromotion::pictureFileName(std::string_view name) { return encodeFileName(name) + ".jpg"; }

// Also refreshes imageDirectory. The cache itself is reached by folder and file name, not by this
// path.
std::string CrossPromotion::GetImagePath(std::string_view name) {
  imageDirectory = services().files ? services().files->folderPath(kPictureFolder) : std::string();
  return imageDirectory + "/" + pictureFileName(name);
}

// False sends the caller to the download. A decoded picture counts as shown even without an
// Image_Background, so it is not fetched again.
bool CrossPromotion::showCachedPicture(const std::string& file) {
  Files* files = services().files;
  if (!files || !files->exists(kPictureFolder, file)) return false;
  auto bytes = files->read(kPictureFolder, file);
  if (!bytes) return false;  // the data folder logged why
  assert(services().images);
  PictureDecode decoded = services().images->decode(*bytes);
  if (!decoded.ok()) {
    // A damaged cache file is fetched again rather than shown as nothing.
    log().warn("CrossPromotion: the cached picture " + file + " is no picture (" + decoded.error +
               "), fetching it again");
    files->remove(kPictureFolder, file);
    return false;
  }
  if (Image_Background) Image_Background->setPicture(std::make_shared<const Picture>(std::move(decoded.picture)));
  return true;
}

Routine CrossPromotion::DisplayCrossPromotion(PromotionRecord game) {
  const std::string path = GetImagePath(game.name);
  const std::string file = pictureFileName(game.name);
  if (showCachedPicture(file)) {
    log().info("using cached image");
  } else {
    DownloadHandle d = services().web->get(game.image, {.maxBytes = kPictureLimit});
    co_await WaitDownload{d};
    PictureDecode decoded;
    if (d->ok()) decoded = services().images->decode(d->body());
    if (!d->ok()) {
      log().warn("Cannot load image: " + d->error());
    } else if (!decoded.ok()) {
      log().warn("Cannot load image: " + game.image + " is no picture (" + decoded.error + ")");
    } else {
      auto picture = std::make_shared<const Picture>(std::move(decoded.picture));
      if (Image_Background) Image_Background->setPicture(picture);
      std::vector<std::uint8_t> jpeg = services().images->encodeJpeg(*picture);
      Files* files = services().files;
      if (files && !jpeg.empty() && files->makeFolder(kPictureFolder)) files->write(kPictureFolder, file, jpeg);
    }
    log().info("first download image");
  }
  if (!isFirstOpen && Panel_CrossPromotion) Panel_CrossPromotion->setActive(true);
  isFirstOpen = false;
}

void CrossPromotion::OpenPlatformStore() {
  // A link that is no web or store address is dropped, and the promotion is not marked as
  // visited: the player never reached its store.
  // The record comes from a server: only web and store links reach the system's link opener.
  const std::string why = linkRefusal(global_playStoreID);
  const bool opens = why.empty();
  if (!opens)
    log().warn("CrossPromotion: refused the store link \"" + global_playStoreID + "\": " + why);
  else if (storeOpener)
    storeOpener->OpenURL(global_playStoreID);
  else if (services().links)
    services().links->open(global_playStoreID);
  if (opens) store().setInt(gameId, kStoreOpened);
  if (Panel_CrossPromotion) Panel_CrossPromotion->setActive(false);
  if (opens && isReward) startRoutine(rewardWait());
}

void CrossPromotion::CloseCrossPromotion() {
  if (Panel_CrossPromotion) Panel_CrossPromotion->setActive(false);
  store().setInt(gameId, kClosed);
}

// Nothing is granted for a rewarded promotion; the store button only waits, as the game always has.
Routine CrossPromotion::rewardWait() { co_await WaitSeconds{2.0}; }

}  // namespace bay
