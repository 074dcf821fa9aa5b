#include "promo/more_game_controller.h"

#include <exception>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/web_address.h"
#include "platform/xml.h"
#include "promo/converter.h"
#include "promo/picture_file_name.h"

namespace bay::MoreGames {

namespace {

// The key part of a picture's name: the percent-encoding with "_" encoded as well.
std::string encodeKey(std::string_view secondKey) {
  std::string out;
  for (const char c : encodeFileName(secondKey)) {
    if (c == '_')
      out += "%5F";
    else
      out += c;
  }
  return out;
}

}  // namespace

void MoreGameController::describe(Describe<MoreGameController>& d) {
  d.field("DownloadXMLURL", &MoreGameController::DownloadXMLURL)
      .field("SecondKey", &MoreGameController::SecondKey)
      .field("CheckPeriod", &MoreGameController::CheckPeriod)
      .field("DestinationImage", &MoreGameController::DestinationImage)
      .field("OpenLinkListeners", &MoreGameController::OpenLinkListeners)
      .field("placeholder", &MoreGameController::placeholder)
      .op("UI_EVENT_NextImage", &MoreGameController::UI_EVENT_NextImage)
      .op("UI_EVENT_OpenCurrentGameURL", &MoreGameController::UI_EVENT_OpenCurrentGameURL)
      .op("UI_EVENT_Reset", &MoreGameController::UI_EVENT_Reset);
}

std::string MoreGameController::GetKey(std::string_view key) const { return std::string(key) + "_" + SecondKey; }

std::string MoreGameController::GetImageFileName(const GameInfo& gameInfo, int index, std::string_view secondKey) {
  return encodeFileName(gameInfo.Identifier) + "-" + std::to_string(index) + "_" + encodeKey(secondKey) + ".png";
}

std::string MoreGameController::GetImagePath(const GameInfo& gameInfo, int index, std::string_view secondKey) const {
  return ImageDirectoryPath() + "/" + GetImageFileName(gameInfo, index, secondKey);
}

std::string MoreGameController::ImageDirectoryPath() const {
  return services().files ? services().files->folderPath(kImageFolder) : std::string();
}

WallClock::time_point MoreGameController::checkDue() const {
  return WallClock::now() - std::chrono::milliseconds(std::int64_t(CheckPeriod) + 1);
}

bool MoreGameController::NeedToRecheck() const {
  const auto now = WallClock::now();
  if (lastDownload > now) return true;  // the clock was set back: the stored time says nothing
  return now - lastDownload > std::chrono::milliseconds(CheckPeriod);
}

const GameInfo* MoreGameController::CurrentGameInfo() const {
  if (!LatestGameCollection || !LatestGameCollection->GameInfoCollection) return nullptr;
  const auto& games = *LatestGameCollection->GameInfoCollection;
  if (LastShowedGameIndex < 0 || std::size_t(LastShowedGameIndex) >= games.size()) return nullptr;
  return &games[std::size_t(LastShowedGameIndex)];
}

const StoreInfo* MoreGameController::CurrentStoreInfo() const {
  const GameInfo* game = CurrentGameInfo();
  if (!game || !game->StoreInfoCollection) return nullptr;
  for (const StoreInfo& s : *game->StoreInfoCollection)
    if (s.Name == "Android") return &s;
  return nullptr;
}

// Wake.
void MoreGameController::onCreated() {
  Store& st = store();
  const std::string lastCheckKey = GetKey(KEY_LAST_CHECK);
  lastDownload = checkDue();
  if (st.hasKey(lastCheckKey)) {
    const std::string text = st.getString(lastCheckKey);
    if (auto t = parseLocalTime(text))
      lastDownload = *t;
    else
      log().warn("more games: the last check \"" + text + "\" is not a time I wrote; checking again");
  }
  LastShowedGameIndex = st.getInt(GetKey(KEY_LAST_GAME_INDEX), 0);
  LastShowedGamePictureIndex = st.getInt(GetKey(KEY_LAST_GAME_PICTURE_INDEX), 0);
  if (placeholder) placeholder->setActive(!DestinationImage || !DestinationImage->picture());

  ClearIfTooMuchFile();
  const bool due = NeedToRecheck();

  const std::string xmlKey = GetKey(KEY_LATEST_GAMES_XML);
  if (st.hasKey(xmlKey)) {
    try {
      LatestGameCollection =
          XMLUtils::Converter::Deserialize<MoreGames::LatestGameCollection>(*services().xml, st.getString(xmlKey));
    } catch (const std::exception& e) {
      log().warn(std::string("more games: the stored catalogue does not read: ") + e.what());
      Download();
      return;
    }
  }
  if (due || !CheckDownloadedFilesIntegrity())
    Download();
  else
    NextImage();
}

void MoreGameController::onDisabled() {
  routineDonwloader = {};  // deactivation stops the routine
}

bool MoreGameController::haveFolder() {
  if (!services().files) return false;
  return services().files->makeFolder(kImageFolder);
}

void MoreGameController::ClearIfTooMuchFile() {
  if (!haveFolder()) return;
  if (services().files->list(kImageFolder).size() >= std::size_t(kTooManyFiles)) ClearPreviousImagesAll();
}

void MoreGameController::ClearPreviousImagesAll() {
  if (haveFolder())
    for (const std::string& name : services().files->list(kImageFolder)) services().files->remove(kImageFolder, name);
  for (MoreGameController* c : scene().findComponents<MoreGameController>(true)) c->Cleared();
}

void MoreGameController::ClearPreviousImages(std::string_view secondKey) {
  if (haveFolder()) {
    const std::string suffix = "_" + encodeKey(secondKey) + ".png";
    for (const std::string& name : services().files->list(kImageFolder))
      if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        services().files->remove(kImageFolder, name);
  }
  Cleared();
}

void MoreGameController::Cleared() {
  lastDownload = checkDue();
  storeLastDownload();
  const std::string xmlKey = GetKey(KEY_LATEST_GAMES_XML);
  if (store().hasKey(xmlKey)) store().deleteKey(xmlKey);
}

bool MoreGameController::CheckDownloadedFilesIntegrity() {
  if (!LatestGameCollection || !LatestGameCollection->GameInfoCollection) return true;
  if (!haveFolder()) return false;
  for (const GameInfo& game : *LatestGameCollection->GameInfoCollection) {
    if (!game.ImageURLs) continue;
    int n = 0;
    for (const std::string& url : *game.ImageURLs) {
      if (url.empty()) continue;
      if (!services().files->exists(kImageFolder, GetImageFileName(game, n++, SecondKey))) return false;
    }
  }
  return true;
}

void MoreGameController::Download() {
  if (routineDonwloader) return;
  if (DownloadXMLURL.empty()) {
    log().info("more games: no catalogue address is set (DownloadXMLURL)");
    return;
  }
  log().info("more games: fetching the catalogue from " + DownloadXMLURL);
  routineDonwloader = startRoutine(downloadRoutine());
}

Routine MoreGameController::downloadRoutine() {
  DownloadHandle catalogue = services().web->get(DownloadXMLURL, {.maxBytes = kCatalogueLimit});
  co_await WaitDownload{catalogue};
  if (!catalogue->ok()) {
    log().warn("more games: can't fetch the catalogue: " + catalogue->error());
    routineDonwloader = {};
    co_return;
  }
  // Parse first: what is cached goes only for a catalogue that reads.
  const std::string text(catalogue->text());
  MoreGames::LatestGameCollection fresh;
  try {
    fresh = XMLUtils::Converter::Deserialize<MoreGames::LatestGameCollection>(*services().xml, text);
  } catch (const std::exception& e) {
    routineDonwloader = {};
    log().warn("more games: the catalogue from " + DownloadXMLURL + " does not read, keeping the old one: " + e.what());
    co_return;
  }

  ClearPreviousImages(SecondKey);
  LatestGameCollection = std::move(fresh);
  lastDownload = WallClock::now();
  storeLastDownload();
  store().setString(GetKey(KEY_LATEST_GAMES_XML), text);
  LastShowedGameIndex = 0;
  LastShowedGamePictureIndex = -1;
  storeIndices();

  struct Picture {
    DownloadHandle download;
    std::string fileName;
  };
  std::vector<Picture> pictures;
  if (LatestGameCollection->GameInfoCollection && haveFolder()) {
    for (const GameInfo& game : *LatestGameCollection->GameInfoCollection) {
      if (!game.ImageURLs) continue;
      int n = 0;
      for (const std::string& url : *game.ImageURLs) {
        if (url.empty()) continue;
        pictures.push_back(
            {services().web->get(url, {.maxBytes = kPictureLimit}), GetImageFileName(game, n++, SecondKey)});
      }
    }
  }
  // All at once; waited for in the order they were started.
  for (Picture& p : pictures) {
    DownloadHandle d = p.download;
    co_await WaitDownload{d};
    if (d->ok())
      services().files->write(kImageFolder, p.fileName, std::span<const std::uint8_t>(d->body()));
    else
      log().warn("more games: can't fetch a picture: " + d->error());
  }
  routineDonwloader = {};
  NextImage();
}

void MoreGameController::NextImage() {
  if (!LatestGameCollection || !LatestGameCollection->GameInfoCollection ||
      LatestGameCollection->GameInfoCollection->empty())
    return;
  const GameInfo* game = CurrentGameInfo();
  if (!game) return;
  const auto& games = *LatestGameCollection->GameInfoCollection;
  ++LastShowedGamePictureIndex;
  if (!game->ImageURLs || std::size_t(LastShowedGamePictureIndex) >= game->ImageURLs->size()) {
    ++LastShowedGameIndex;
    LastShowedGamePictureIndex = 0;
    if (std::size_t(LastShowedGameIndex) >= games.size()) LastShowedGameIndex = 0;
  }
  storeIndices();
  game = CurrentGameInfo();
  if (!game || !DestinationImage) return;
  const std::string name = GetImageFileName(*game, LastShowedGamePictureIndex, SecondKey);
  if (!services().files || !services().files->exists(kImageFolder, name)) return;
  LoadImageFromFile(name);
}

void MoreGameController::LoadImageFromFile(const std::string& fileName) {
  auto bytes = services().files->read(kImageFolder, fileName);
  if (!bytes) return;  // the file service logged why
  PictureDecode decoded = services().images->decode(*bytes);
  if (!decoded.ok()) {
    log().warn("more games: the picture " + ImageDirectoryPath() + "/" + fileName +
               " does not decode: " + decoded.error);
    return;
  }
  DestinationImage->setPicture(std::make_shared<const bay::Picture>(std::move(decoded.picture)));
  if (placeholder) placeholder->setActive(false);
}

void MoreGameController::UI_EVENT_OpenCurrentGameURL() {
  const StoreInfo* storeInfo = CurrentStoreInfo();
  if (!storeInfo || OpenLinkListeners.empty() || storeInfo->URL.empty()) return;
  // Links from a download go on only to the browser or the store.
  if (std::string why = linkRefusal(storeInfo->URL); !why.empty()) {
    log().warn("more games: refused the store link \"" + storeInfo->URL + "\": " + why);
    return;
  }
  OpenLinkListeners.invoke(*this, storeInfo->URL);
}

void MoreGameController::UI_EVENT_Reset() {
  LatestGameCollection.reset();
  store().setString(GetKey(KEY_LATEST_GAMES_XML), "");
}

void MoreGameController::storeLastDownload() {
  store().setString(GetKey(KEY_LAST_CHECK), formatLocalTime(lastDownload));
}

void MoreGameController::storeIndices() {
  store().setInt(GetKey(KEY_LAST_GAME_INDEX), LastShowedGameIndex);
  store().setInt(GetKey(KEY_LAST_GAME_PICTURE_INDEX), LastShowedGamePictureIndex);
}

}  // namespace bay::MoreGames
