// Bytes as a downloaded more-games catalogue. Reading gives the catalogue or a ConversionError;
// a catalogue that reads writes back to XML that reads as the same catalogue.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/pugi_xml.h"
#include "promo/converter.h"
#include "promo/latest_game_collection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bay::PugiXml xml;
  using bay::MoreGames::LatestGameCollection;
  using bay::XMLUtils::Converter;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LatestGameCollection read;
  try {
    read = Converter::Deserialize<LatestGameCollection>(xml, text);
  } catch (const bay::XmlRecordError&) {
    return 0;
  }
  const std::string written = Converter::Serialize(xml, read);
  LatestGameCollection again;
  try {
    again = Converter::Deserialize<LatestGameCollection>(xml, written);
  } catch (const bay::XmlRecordError&) {
    __builtin_trap();  // what we write we must read
  }
  if (!(again == read)) __builtin_trap();
  return 0;
}
