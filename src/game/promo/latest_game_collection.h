// The more-games catalogue as the XML converter reads it: games, their store links and pictures.
// Lists are optional so that a catalogue without a list reads apart from one with an empty list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "promo/xml_shape.h"

namespace bay::MoreGames {

struct StoreInfo {
  std::string Name;  // the store's platform; the game uses "Android"
  std::string URL;   // the store link

  static void describeXml(XmlShape<StoreInfo>& s) { s.text("Name", &StoreInfo::Name).text("URL", &StoreInfo::URL); }
  bool operator==(const StoreInfo&) const = default;
};

struct GameInfo {
  std::string Identifier;
  std::string Title;
  std::string Summary;
  std::string Description;
  std::optional<std::vector<MoreGames::StoreInfo>> StoreInfoCollection;
  std::optional<std::vector<std::string>> ImageURLs;

  static void describeXml(XmlShape<GameInfo>& s) {
    s.text("Identifier", &GameInfo::Identifier)
        .text("Title", &GameInfo::Title)
        .text("Summary", &GameInfo::Summary)
        .text("Description", &GameInfo::Description)
        .list("StoreInfoCollection", "StoreInfo", &GameInfo::StoreInfoCollection)
        .list("ImageURLs", "URL", &GameInfo::ImageURLs);
  }
  bool operator==(const GameInfo&) const = default;
};

struct LatestGameCollection {
  std::optional<std::vector<MoreGames::GameInfo>> GameInfoCollection;

  static void describeXml(XmlShape<LatestGameCollection>& s) {
    s.root("MoreGameCollection").list("GameInfoCollection", "GameInfo", &LatestGameCollection::GameInfoCollection);
  }
  bool operator==(const LatestGameCollection&) const = default;
};

}  // namespace bay::MoreGames
