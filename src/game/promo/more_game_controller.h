// The more-games panel: a catalogue of other games, downloaded at most once per check period
// and kept as text in the settings store, with every picture it names cached once in the data
// folder ("LatestGamesImages") and shown from there, one at a time, in rotation. The current
// game's store link goes to OpenLinkListeners.
//
// Unlike a naive cache, a downloaded catalogue replaces the stored one and this controller's
// pictures only once it has parsed and its pictures have come in: a broken download, or one
// whose pictures all fail, keeps what worked and leaves the check due. Only pictures that decode
// are kept, at most kPictureRoom of them (the first, in catalogue order), and a game whose
// identifier was already listed is left out. Identifiers and SecondKey are percent-encoded in
// file names, so a download can't name a file outside the folder; an identifier too long for a
// file name is written as a hash of fixed length.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "platform/web.h"
#include "promo/latest_game_collection.h"
#include "promo/local_time_text.h"

namespace bay::MoreGames {

class MoreGameController : public Component {
public:
  static constexpr const char* KEY_LAST_CHECK = "KEY_LGS_LastCheck";
  static constexpr const char* KEY_LATEST_GAMES_XML = "KEY_LGS_XML";
  static constexpr const char* KEY_LAST_GAME_INDEX = "KEY_LGS_GameIndex";
  static constexpr const char* KEY_LAST_GAME_PICTURE_INDEX = "KEY_LGS_GamePictureIndex";
  static constexpr const char* kImageFolder = "LatestGamesImages";  // under the data folder
  static constexpr std::size_t kCatalogueLimit = kOneMiB;
  static constexpr std::size_t kPictureLimit = 8 * kOneMiB;
  static constexpr int kTooManyFiles = 50;                // a wake that finds this many of its files clears the cache
  static constexpr int kPictureRoom = kTooManyFiles - 1;  // the pictures one catalogue may cache
  static constexpr std::size_t kLongestFileName = 255;    // with the prefix of a file being written

  std::string DownloadXMLURL;           // the catalogue's address; none is built in
  std::string SecondKey;                // keeps this controller's keys and pictures apart from others'
  std::int32_t CheckPeriod = 86400000;  // milliseconds between two catalogue downloads
  std::optional<MoreGames::LatestGameCollection> LatestGameCollection;  // the catalogue in use
  RawImage* DestinationImage = nullptr;                                 // where the pictures show
  UiEvent OpenLinkListeners;                                            // gets the current game's store link
  Object* placeholder = nullptr;                                        // shown while no picture is on DestinationImage

  static void describe(Describe<MoreGameController>& d);

  void onCreated() override;  // wake
  void onDisabled() override;

  // The game at the rotation's game index, or null.
  const GameInfo* CurrentGameInfo() const;
  // The current game's first store entry named exactly "Android", or null.
  const StoreInfo* CurrentStoreInfo() const;
  bool IsDownloading() const { return bool(routineDonwloader); }
  // More than CheckPeriod has passed since the last download (or the clock went back past it).
  bool NeedToRecheck() const;
  // The picture folder ("" without a data folder).
  std::string ImageDirectoryPath() const;

  // The panel's buttons.
  void UI_EVENT_NextImage() { NextImage(); }
  void UI_EVENT_OpenCurrentGameURL();
  void UI_EVENT_Reset();

  // The stored key for `key`: key + "_" + SecondKey.
  std::string GetKey(std::string_view key) const;
  // The picture's file name in the folder: "{Identifier}-{index}_{SecondKey}.png", each name
  // percent-encoded (in SecondKey "_" too, so that the key is what follows the last "_"). An
  // identifier whose name would pass kLongestFileName is written "~" and 16 hex digits of its
  // hash instead, which no encoded name can be.
  static std::string GetImageFileName(const GameInfo& gameInfo, int index, std::string_view secondKey);
  // The same under the folder, for log lines.
  std::string GetImagePath(const GameInfo& gameInfo, int index, std::string_view secondKey) const;

  WallClock::time_point lastDownloadTime() const { return lastDownload; }
  int gameIndex() const { return LastShowedGameIndex; }
  int pictureIndex() const { return LastShowedGamePictureIndex; }

private:
  void LoadImageFromFile(const std::string& fileName);
  void ClearIfTooMuchFile();
  bool CheckDownloadedFilesIntegrity();
  void Download();
  Routine downloadRoutine();
  void NextImage();
  void ClearPreviousImagesAll();
  void ClearPreviousImages(std::string_view secondKey);
  // This controller's picture files in the folder (by their key), sorted.
  std::vector<std::string> ownPictureFiles(std::string_view secondKey) const;
  // The catalogue as read from `text`, later games of an identifier already seen left out
  // (logged when `logDuplicates`); throws as the converter does.
  MoreGames::LatestGameCollection readCatalogue(const std::string& text, bool logDuplicates);
  void Cleared();
  void storeLastDownload();
  void storeIndices();
  WallClock::time_point checkDue() const;  // a last-download time that makes the check due
  bool haveFolder();

  WallClock::time_point lastDownload{};
  int LastShowedGameIndex = 0;
  int LastShowedGamePictureIndex = 0;
  RoutineHandle routineDonwloader;
};

}  // namespace bay::MoreGames
