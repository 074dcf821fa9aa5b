/*
 * Keeps a catalogue of games and their pictures and steps through them one picture at a time. A
 * wake restores the last check time, the rotation indices and the catalogue text from the settings
 * store, then either shows the next picture or starts a download. The download routine parses the
 * catalogue, fetches and writes its pictures, removes this controller's other pictures, and only
 * then replaces the catalogue in memory and in the store. Picture names are computed afresh from
 * identifier, number and key wherever needed, so writing, checking and showing must all go through
 * GetImageFileName.
 */
#include "promo/more_game_controller.h"

#include <algorithm>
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
  // With "_" left as it is, the key "x_menu" would end its names in "_menu.png", and the
  // controller with the key "menu" would take those files for its own. Encoded, they end in
  // "x%5Fmenu.png".
  std::string out;
  for (const char c : encodeFileName(secondKey)) {
    if (c == '_')
      out += "%5F";
    else
      out += c;
  }
  return out;
}

// A hash that names an identifier too long to be written out: FNV-1a, 64 bits, as hex.
std::string hashedName(std::string_view identifier) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : identifier) h = (h ^ c) * 0x100000001b3ull;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "~";
  // Sixteen digits, highest four bits first and leading zeros kept, so the result is 17 characters
  // with the "~" whatever the identifier's length.
  for (int shift = 60; shift >= 0; shift -= 4) out += kHex[(h >> shift) & 15];
  return out;
}

// True for a name of the form the controllers give their pictures, "{id}-{n}_{key}.png" with the
// key encoded (no "_" in it), whichever controller's it is.
bool isPictureFileName(std::string_view name) {
  if (!name.ends_with(".png")) return false;
  name.remove_suffix(4);
  // Searching from the end lets identifiers hold "_" and "-" themselves. "my-game-12_menu.png"
  // splits into the key "menu", the number "12" and the identifier "my-game"; "photo.png" has no
  // "_" and is refused.
  const auto underscore = name.rfind('_');
  if (underscore == std::string_view::npos || underscore + 1 == name.size()) return false;
  const std::string_view front = name.substr(0, underscore);
  const auto dash = front.rfind('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == front.size()) return false;
  return std::all_of(front.begin() + std::ptrdiff_t(dash) + 1, front.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// The pictures a catalogue caches: every non-empty URL of every game, in order, numbered per
// game, up to the cache's room.
struct CachedPicture {
  std::string url, fileName;
};
std::vector<CachedPicture> picturesOf(const LatestGameCollection& catalogue, std::string_view secondKey) {
  std::vector<CachedPicture> out;
  if (!catalogue.GameInfoCollection) return out;
  for (const GameInfo& game : *catalogue.GameInfoCollection) {
    if (!game.ImageURLs) continue;
    int n = 0;
    for (const std::string& url : *game.ImageURLs) {
      // An empty URL uses up no number: the URLs "a", "" and "b" give the files 0 and 1.
      if (url.empty()) continue;
      // The room is 49, one below kTooManyFiles, so a full catalogue does not set off the clearing
      // at the next wake.
      if (out.size() >= std::size_t(MoreGameController::kPictureRoom)) return out;
      out.push_back({url, MoreGameController::GetImageFileName(game, n++, secondKey)});
    }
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
  // Identifier "abc", index 0 and key "menu" give "abc-0_menu.png". The tail is kept even when the
  // identifier is hashed, because ownPictureFiles and isPictureFileName recognise files by it.
  const std::string tail = "-" + std::to_string(index) + "_" + encodeKey(secondKey) + ".png";
  std::string name = encodeFileName(gameInfo.Identifier) + tail;
  // The file is written as ".writing-NAME" first: that too must fit a file name.
  if (std::string_view(".writing-").size() + name.size() > kLongestFileName)
    name = hashedName(gameInfo.Identifier) + tail;
  return name;
}

std::vector<std::string> MoreGameController::ownPictureFiles(std::string_view secondKey) const {
  std::vector<std::string> own;
  // The file service must be there: callers test haveFolder first. Matching the "_" along with the
  // key keeps the key "nu" from claiming the files of "menu".
  const std::string suffix = "_" + encodeKey(secondKey) + ".png";
  for (const std::string& name : services().files->list(kImageFolder))
    if (name.size() > suffix.size() && name.ends_with(suffix)) own.push_back(name);
  return own;
}

LatestGameCollection MoreGameController::readCatalogue(const std::string& text, bool logDuplicates) {
  // The type is written with its namespace because inside this class the plain name means the
  // member. Whatever the converter throws passes through to the caller, which decides what to
  // keep.
  auto catalogue = XMLUtils::Converter::Deserialize<MoreGames::LatestGameCollection>(*services().xml, text);
  if (!catalogue.GameInfoCollection) return catalogue;
  // Two games of one identifier would share their picture files: the first one stays.
  std::vector<GameInfo>& games = *catalogue.GameInfoCollection;
  std::vector<GameInfo> kept;
  for (GameInfo& game : games) {
    const bool seen =
        std::any_of(kept.begin(), kept.end(), [&](const GameInfo& g) { return g.Identifier == game.Identifier; });
    if (!seen)
      kept.push_back(std::move(game));
    else if (logDuplicates)
      log().warn("more games: the catalogue lists \"" + game.Identifier + "\" twice; the first is kept");
  }
  // The stored text is the download as it came, duplicates included, so a wake has to drop the
  // same games again to arrive at the same catalogue.
  games = std::move(kept);
  return catalogue;
}

std::string MoreGameController::GetImagePath(const GameInfo& gameInfo, int index, std::string_view secondKey) const {
  return ImageDirectoryPath() + "/" + GetImageFileName(gameInfo, index, secondKey);
}

std::string MoreGameController::ImageDirectoryPath() const {
  return services().files ? services().files->folderPath(kImageFolder) : std::string();
}

WallClock::time_point MoreGameController::checkDue() const {
  // One millisecond past the period, as NeedToRecheck asks for strictly more than CheckPeriod:
  // 86400000 gives a time 86400001 ms ago. The sum is made in 64 bits so that the largest
  // CheckPeriod does not overflow.
  return WallClock::now() - std::chrono::milliseconds(std::int64_t(CheckPeriod) + 1);
}

bool MoreGameController::NeedToRecheck() const {
  const auto now = WallClock::now();
  if (lastDownload > now) return true;  // the clock was set back: the stored time says nothing
  return now - lastDownload > std::chrono::milliseconds(CheckPeriod);
}

const GameInfo* MoreGameController::CurrentGameInfo() const {
  // The result points into the catalogue, so it is good only until a download or a reset replaces
  // that. A stored index beyond a shorter catalogue gives null.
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
  // With no stored time, or one that does not parse, this value stays and the check is due.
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

  // This comes before the due test and before the catalogue is read: clearing moves lastDownload
  // back and deletes the stored text, and both must be seen below. Otherwise the wake would go on
  // with a catalogue whose pictures are gone.
  ClearIfTooMuchFile();
  const bool due = NeedToRecheck();

  const std::string xmlKey = GetKey(KEY_LATEST_GAMES_XML);
  if (st.hasKey(xmlKey)) {
    try {
      LatestGameCollection = readCatalogue(st.getString(xmlKey), false);
    } catch (const std::exception& e) {
      // A stored text that does not parse calls for a new catalogue even when the check is not
      // due.
      log().warn(std::string("more games: the stored catalogue does not read: ") + e.what());
      Download();
      return;
    }
  }
  // A single missing picture is enough to fetch the whole catalogue again. When a download
  // succeeds, its routine calls NextImage itself.
  if (due || !CheckDownloadedFilesIntegrity())
    Download();
  else
    NextImage();
}

void MoreGameController::onDisabled() {
  // An empty handle also lets a later Download start, since Download returns at once while the
  // handle is set.
  routineDonwloader = {};  // deactivation stops the routine
}

bool MoreGameController::haveFolder() {
  // Creates the folder if needed, so true means the file service is there and the folder can be
  // used; the methods that list, write or remove files rely on that.
  if (!services().files) return false;
  return services().files->makeFolder(kImageFolder);
}

// Only this controller's files count: the folder may hold other controllers' pictures, or
// files that are none of the game's, which are never deleted.
void MoreGameController::ClearIfTooMuchFile() {
  if (!haveFolder()) return;
  if (ownPictureFiles(SecondKey).size() >= std::size_t(kTooManyFiles)) ClearPreviousImagesAll();
}

// Every controller's pictures go (also those of controllers not awake yet), and every
// controller's check is due; other files stay.
void MoreGameController::ClearPreviousImagesAll() {
  if (haveFolder())
    for (const std::string& name : services().files->list(kImageFolder))
      if (isPictureFileName(name)) services().files->remove(kImageFolder, name);
  for (MoreGameController* c : scene().findComponents<MoreGameController>(true)) c->Cleared();
}

void MoreGameController::ClearPreviousImages(std::string_view secondKey) {
  if (haveFolder())
    for (const std::string& name : ownPictureFiles(secondKey)) services().files->remove(kImageFolder, name);
  Cleared();
}

void MoreGameController::Cleared() {
  // The time goes to the store as well as to memory, so a controller that has not woken yet finds
  // its check due when it does. The catalogue text goes too, because the pictures it names have
  // been deleted.
  lastDownload = checkDue();
  storeLastDownload();
  const std::string xmlKey = GetKey(KEY_LATEST_GAMES_XML);
  if (store().hasKey(xmlKey)) store().deleteKey(xmlKey);
}

bool MoreGameController::CheckDownloadedFilesIntegrity() {
  // Without a catalogue no picture can be missing, so this alone starts no download.
  if (!LatestGameCollection || !LatestGameCollection->GameInfoCollection) return true;
  if (!haveFolder()) return false;
  for (const CachedPicture& p : picturesOf(*LatestGameCollection, SecondKey))
    if (!services().files->exists(kImageFolder, p.fileName)) return false;
  return true;
}

void MoreGameController::Download() {
  // One download at a time. Each way out of downloadRoutine empties the handle; an exit that left
  // it set would block later downloads.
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
    fresh = readCatalogue(text, true);
  } catch (const std::exception& e) {
    routineDonwloader = {};
    log().warn("more games: the catalogue from " + DownloadXMLURL + " does not read, keeping the old one: " + e.what());
    co_return;
  }

  // The new pictures, all at once, waited for in the order they were started. Each is written
  // as it comes, if it decodes; the old pictures go only once the new ones are in.
  const std::vector<CachedPicture> wanted = haveFolder() ? picturesOf(fresh, SecondKey) : std::vector<CachedPicture>{};
  std::vector<DownloadHandle> downloads;
  for (const CachedPicture& p : wanted) downloads.push_back(services().web->get(p.url, {.maxBytes = kPictureLimit}));
  std::vector<std::string> written;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    DownloadHandle d = downloads[i];
    co_await WaitDownload{d};
    downloads[i] = {};  // its bytes go as soon as they are written
    if (!d->ok()) {
      log().warn("more games: can't fetch a picture: " + d->error());
      // A failed picture is skipped and the others go on; the next wake finds its file missing and
      // downloads again.
      continue;
    }
    if (PictureDecode decoded = services().images->decode(d->body()); !decoded.ok()) {
      log().warn("more games: the picture " + wanted[i].url + " is no picture we can show (" + decoded.error +
                 "); not kept");
      continue;
    }
    // Decoding above was only a test: the bytes are written as they came, under a ".png" name
    // whatever their format. A file of the same name from the old catalogue is replaced here.
    if (services().files->write(kImageFolder, wanted[i].fileName, std::span<const std::uint8_t>(d->body())))
      written.push_back(wanted[i].fileName);
  }
  // Returning here leaves lastDownload as it was, so the check stays due. A catalogue that names
  // no pictures is not a failure and goes on.
  if (!wanted.empty() && written.empty()) {
    log().warn("more games: none of the " + std::to_string(wanted.size()) + " pictures of the catalogue from " +
               DownloadXMLURL + " came in; keeping the old catalogue and its pictures");
    routineDonwloader = {};
    co_return;
  }
  // Files not written in this run go, including an old one whose new picture failed, which might
  // show something else under the same number. If "abc" had three pictures and now has two,
  // "abc-2_menu.png" is removed.
  if (haveFolder())
    for (const std::string& name : ownPictureFiles(SecondKey))
      if (std::find(written.begin(), written.end(), name) == written.end())
        services().files->remove(kImageFolder, name);

  LatestGameCollection = std::move(fresh);
  lastDownload = WallClock::now();
  storeLastDownload();
  store().setString(GetKey(KEY_LATEST_GAMES_XML), text);
  LastShowedGameIndex = 0;
  // NextImage counts up before it shows, so -1 makes picture 0 of the first game come first.
  LastShowedGamePictureIndex = -1;
  storeIndices();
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
  // Two games with two pictures and one go (0,0), (0,1), (1,0) and back to (0,0), written as game
  // and picture. A game without a picture list is left at the next step.
  ++LastShowedGamePictureIndex;
  if (!game->ImageURLs || std::size_t(LastShowedGamePictureIndex) >= game->ImageURLs->size()) {
    ++LastShowedGameIndex;
    LastShowedGamePictureIndex = 0;
    if (std::size_t(LastShowedGameIndex) >= games.size()) LastShowedGameIndex = 0;
  }
  // Stored before the file is looked for, so a missing picture does not hold up the rotation; the
  // image already on show stays until a later step finds a file.
  storeIndices();
  game = CurrentGameInfo();
  if (!game || !DestinationImage) return;
  const std::string name = GetImageFileName(*game, LastShowedGamePictureIndex, SecondKey);
  if (!services().files || !services().files->exists(kImageFolder, name)) return;
  LoadImageFromFile(name);
}

void MoreGameController::LoadImageFromFile(const std::string& fileName) {
  // NextImage has already made sure of the file service and DestinationImage, which are used here
  // untested.
  auto bytes = services().files->read(kImageFolder, fileName);
  if (!bytes) return;  // the file service logged why
  PictureDecode decoded = services().images->decode(*bytes);
  if (!decoded.ok()) {
    // Kept by an older cache, or damaged since: it goes, so the next wake fetches it again.
    log().warn("more games: the picture " + ImageDirectoryPath() + "/" + fileName +
               " does not decode: " + decoded.error + "; deleted");
    services().files->remove(kImageFolder, fileName);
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
  // Only the catalogue goes, in memory and in the store; the pictures, the last check time and the
  // indices stay. NextImage then does nothing until a catalogue is in place again.
  LatestGameCollection.reset();
  store().setString(GetKey(KEY_LATEST_GAMES_XML), "");
}

void MoreGameController::storeLastDownload() {
  store().setString(GetKey(KEY_LAST_CHECK), formatLocalTime(lastDownload));
}

void MoreGameController::storeIndices() {
  // GetKey adds SecondKey to both, so controllers with different keys keep separate places in
  // their rotations.
  store().setInt(GetKey(KEY_LAST_GAME_INDEX), LastShowedGameIndex);
  store().setInt(GetKey(KEY_LAST_GAME_PICTURE_INDEX), LastShowedGamePictureIndex);
}

}  // namespace bay::MoreGames
