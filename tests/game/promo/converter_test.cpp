// The XML converter: records read from and written to XML by the element names they declare,
// lists as a wrapper with one element per item, and every document that is broken or is not the
// record asked for refused with what and where.
#include "promo/converter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/data/pugi_xml.h"
#include "game/promo/sample_cars.h"
#include "game_registry.h"
#include "promo/latest_game_collection.h"
#include "support/source_tree.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

using XMLUtils::Car;
using XMLUtils::CarCollection;
using XMLUtils::ConversionError;
using XMLUtils::Converter;

// Checks that records travel to XML and back by the names their describeXml declares, covering
// text, whole numbers, nested records and lists. The tests read from strings, streams, parsed
// trees or files under tests/data, and mostly compare whole records with ==, so a field lost on
// the way fails the test. The parser is handed to each Converter call that reads or writes.
// Refusals arrive as ConversionError, whose full text is compared: malformed text is placed by
// line and column, a bad value by its element path. readData opens files in binary so their bytes
// arrive unchanged, and a missing file fails the test but still returns an empty string.
std::string readData(const std::string& name) {
  std::ifstream in(sourceRoot() / "tests" / "data" / name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A record with a number and a nested record, for the values a text can fail to fit.
struct Motor {
  std::int32_t Power = 0;
  // No root is declared here or in Model, since both are read only inside a Garage, the record
  // these tests hand to the converter.
  static void describeXml(XmlShape<Motor>& s) { s.element("Power", &Motor::Power); }
  // Model's and Garage's own defaulted comparisons rely on this one, so a wrong Power deep in a
  // list makes two garages unequal.
  bool operator==(const Motor&) const = default;
};
struct Model {
  std::string Name;
  std::int32_t Year = 0;
  Motor Engine;
  static void describeXml(XmlShape<Model>& s) {
    s.text("Name", &Model::Name).element("Year", &Model::Year).element("Engine", &Model::Engine);
  }
  bool operator==(const Model&) const = default;
};
struct Garage {
  std::vector<Model> Models;
  std::vector<std::int32_t> Bays;
  static void describeXml(XmlShape<Garage>& s) {
    // A list takes the wrapper's name first and the item's second, giving
    // <Models><Model>...</Model></Models>. One list holds records and the other plain numbers, so
    // both kinds of item are covered.
    s.root("Garage").list("Models", "Model", &Garage::Models).list("Bays", "Bay", &Garage::Bays);
  }
  bool operator==(const Garage&) const = default;
};

class XmlConverter : public ::testing::Test {
protected:
  PugiXml xml;
};

TEST_F(XmlConverter, ReadsTheSampleCollectionOfThreeCars) {
  const CarCollection cars = Converter::Deserialize<CarCollection>(xml, readData("xml/car_collection.xml"));
  // Vectors compare in order, and 1020 stands before 1010, so the cars have to come back in
  // document order, not sorted.
  const std::vector<Car> expected = {
      {"1020", "Nissan", "Sentra"}, {"1010", "Toyota", "Corolla"}, {"1111", "Honda", "Accord"}};
  EXPECT_EQ(cars.Car, expected);
}

TEST_F(XmlConverter, TextStreamAndTreeReadAlike) {
  const std::string text = readData("xml/car_collection.xml");
  const CarCollection fromText = Converter::Deserialize<CarCollection>(xml, text);
  std::stringstream stream = Converter::GenerateStreamFromString(text);
  EXPECT_EQ(Converter::Deserialize<CarCollection>(xml, stream), fromText);
  // This overload starts from an element already parsed, so it takes the tree's root and not the
  // text.
  EXPECT_EQ(Converter::Deserialize<CarCollection>(xml.parse(text).root), fromText);
}

TEST_F(XmlConverter, WrittenRecordsReadBackEqual) {
  // The second car needs escaping: its "&amp;" is literal text and must not come back as a bare
  // "&". It also holds UTF-8 of up to four bytes a character. The third has empty fields and outer
  // blanks, which must survive in text although they are dropped around numbers.
  const CarCollection cars{{{"1020", "Nissan", "Sentra"},
                            {"<b>&amp;</b> \"q\"", "Größe", "停车场 \xF0\x9F\x9A\x97"},
                            {"", "", "  spaced  "}}};
  const std::string text = Converter::Serialize(xml, cars);
  EXPECT_EQ(Converter::Deserialize<CarCollection>(xml, text), cars) << text;
  std::ostringstream writer;
  Converter::Serialize(xml, cars, writer);
  EXPECT_EQ(writer.str(), text);

  // The nesting by the declared names: CarCollection / Cars / Car / StockNumber, Make, Model.
  const XmlElement root = xml.parse(text).root;
  ASSERT_EQ(root.name, "CarCollection");
  ASSERT_EQ(root.children.size(), 1u);
  const XmlElement& list = root.children[0];
  EXPECT_EQ(list.name, "Cars");
  ASSERT_EQ(list.childrenNamed("Car").size(), 3u);
  std::vector<std::string> names;
  for (const XmlElement& e : list.children[0].children) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"StockNumber", "Make", "Model"}));

  // No cars and one blank car must stay different: the second has to be written with an item even
  // though its fields are all empty.
  for (const CarCollection& c : {CarCollection{}, CarCollection{{Car{}}}})
    EXPECT_EQ(Converter::Deserialize<CarCollection>(xml, Converter::Serialize(xml, c)), c);
  // Covers a negative number, the largest 32-bit value, an empty text-free engine left at its
  // default and a zero that must not be dropped from the list.
  const Garage garage{{{"Coupe", -1970, {250}}, {"Van", 2024, {}}}, {3, 0, 2147483647}};
  EXPECT_EQ(Converter::Deserialize<Garage>(xml, Converter::Serialize(xml, garage)), garage);
}

TEST_F(XmlConverter, UndeclaredElementsAreIgnoredAndMissingOnesLeftAlone) {
  const CarCollection cars = Converter::Deserialize<CarCollection>(xml,
                                                                   "<CarCollection><Owner>me</Owner><Cars>"
                                                                   "<Car><Make>Fiat</Make><Colour>red</Colour></Car>"
                                                                   "<Truck><Make>Volvo</Make></Truck>"
                                                                   "</Cars></CarCollection>");
  // The <Truck> sits inside the <Cars> wrapper but isn't named as an item, so it adds no car.
  ASSERT_EQ(cars.Car.size(), 1u);
  EXPECT_EQ(cars.Car[0], (Car{"", "Fiat", ""}));
}

TEST_F(XmlConverter, BrokenOrForeignDocumentsAreRefusedWithWhatAndWhere) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Lines and columns count from 1. In the second case the two start tags fill columns 1 to 21 and
  // <Car> 22 to 26, so </Cars> opens at 27 and the error points at its name, at 29. Element names
  // are case-sensitive, which is why <carcollection/> is refused.
  const Case cases[] = {
      {"", "malformed XML: line 1, column 1: no root element"},
      {"<CarCollection><Cars><Car></Cars></CarCollection>",
       "malformed XML: line 1, column 29: an end tag that does not match its start tag, or one missing"},
      {"<CarCollection>\n  <Cars>\n", "malformed XML: line 3, column 1: the text ends before every element is closed"},
      {"{\"cars\": []}", "malformed XML: line 1, column 1: text outside the root element"},
      {"<Car><Make>Fiat</Make></Car>", "the document's root element is <Car>, not <CarCollection>"},
      {"<carcollection/>", "the document's root element is <carcollection>, not <CarCollection>"},
  };
  for (const Case& c : cases) {
    try {
      Converter::Deserialize<CarCollection>(xml, c.text);
      // Reached only when nothing was thrown; without it, a document wrongly accepted would pass
      // unnoticed.
      ADD_FAILURE() << "read without an error: " << c.text;
    } catch (const ConversionError& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.text;
    }
  }
  // Paths number list items from 1, even when there is just one. The empty <Model/> is accepted
  // because its Year is missing, while the empty <Bay> is refused because it is there with no
  // digits. 2147483648 is one past the largest 32-bit value, and "1990s" fails although it starts
  // with digits.
  const Case numbers[] = {
      {"<Garage><Models><Model/><Model><Year>1990s</Year></Model></Models></Garage>",
       "Garage/Models/Model[2]/Year: \"1990s\" is not a whole number of 32 bits"},
      {"<Garage><Models><Model><Engine><Power>2147483648</Power></Engine></Model></Models></Garage>",
       "Garage/Models/Model[1]/Engine/Power: \"2147483648\" is not a whole number of 32 bits"},
      {"<Garage><Bays><Bay>1</Bay><Bay></Bay></Bays></Garage>",
       "Garage/Bays/Bay[2]: \"\" is not a whole number of 32 bits"},
  };
  for (const Case& c : numbers) {
    try {
      Converter::Deserialize<Garage>(xml, c.text);
      ADD_FAILURE() << "read without an error: " << c.text;
    } catch (const ConversionError& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.text;
    }
  }
  EXPECT_EQ(Converter::Deserialize<Garage>(xml, "<Garage><Bays><Bay> 7\n</Bay></Bays></Garage>").Bays,
            std::vector<std::int32_t>{7})
      << "blanks around a number are layout";
}

TEST_F(XmlConverter, ReadsTheMoreGamesCatalogue) {
  using namespace MoreGames;
  const std::string text = readData("more_games/catalogue.xml");
  const LatestGameCollection catalogue = Converter::Deserialize<LatestGameCollection>(xml, text);
  // The list is optional, so it must be known to hold a value before it is dereferenced below.
  ASSERT_TRUE(catalogue.GameInfoCollection);
  const std::vector<GameInfo>& games = *catalogue.GameInfoCollection;
  ASSERT_EQ(games.size(), 3u);

  const GameInfo& harbour = games[0];
  EXPECT_EQ(harbour.Identifier, "harbour_run");
  EXPECT_EQ(harbour.Title, "Harbour Run");
  EXPECT_EQ(harbour.Summary, "Race the ferries.");
  EXPECT_EQ(harbour.Description, "Boats, docks & tight turns.");
  EXPECT_EQ(harbour.StoreInfoCollection,
            (std::vector<StoreInfo>{{"iOS", "https://apps.example.com/harbour-run"},
                                    {"Android", "market://details?id=com.torvane.harbourrun"}}));
  EXPECT_EQ(harbour.ImageURLs, (std::vector<std::string>{"http://127.0.0.1/pictures/harbour_0.png",
                                                         "http://127.0.0.1/pictures/harbour_1.jpg"}));
  // Keeping the blank entry holds later pictures at their positions: tow_2.png stays at index 2.
  EXPECT_EQ(games[1].ImageURLs, (std::vector<std::string>{"http://127.0.0.1/pictures/tow_0.png", "",
                                                          "http://127.0.0.1/pictures/tow_2.png"}))
      << "an empty entry stays in the list";
  EXPECT_EQ(games[1].Description, "");
  EXPECT_EQ(games[2].Summary, "") << "a missing element reads as empty";
  // The name comes back in the case it was written in, here lower case, unlike the first game's
  // "Android".
  EXPECT_EQ((*games[2].StoreInfoCollection)[0].Name, "android");

  EXPECT_EQ(Converter::Deserialize<LatestGameCollection>(xml, Converter::Serialize(xml, catalogue)), catalogue);
}

TEST_F(XmlConverter, AMissingListReadsApartFromAnEmptyOne) {
  using namespace MoreGames;
  // With no wrapper element the optional holds no value; a wrapper with no items, read next, gives
  // a list of size zero.
  EXPECT_FALSE(Converter::Deserialize<LatestGameCollection>(xml, "<MoreGameCollection/>").GameInfoCollection);
  const auto empty = Converter::Deserialize<LatestGameCollection>(
      xml, "<MoreGameCollection><GameInfoCollection/></MoreGameCollection>");
  ASSERT_TRUE(empty.GameInfoCollection);
  EXPECT_TRUE(empty.GameInfoCollection->empty());
  // The same rule holds one level down: the game itself is present, but its own lists have no
  // wrapper and so no value.
  const auto bare = Converter::Deserialize<LatestGameCollection>(
      xml, "<MoreGameCollection><GameInfoCollection><GameInfo/></GameInfoCollection></MoreGameCollection>");
  ASSERT_EQ(bare.GameInfoCollection->size(), 1u);
  EXPECT_FALSE((*bare.GameInfoCollection)[0].ImageURLs);
  EXPECT_FALSE((*bare.GameInfoCollection)[0].StoreInfoCollection);
  // For these to read back equal, writing must leave the wrapper out for a missing list and keep
  // it for an empty one.
  for (const LatestGameCollection& c : {LatestGameCollection{}, empty, bare})
    EXPECT_EQ(Converter::Deserialize<LatestGameCollection>(xml, Converter::Serialize(xml, c)), c);
}

// The sample collection reads with its list, and a document cut short names where it ends.
TEST(Converter, ReadsTheSampleCollectionOrSaysWhereItBroke) {
  PugiXml xml;
  const CarCollection cars = Converter::Deserialize<CarCollection>(
      xml, "<CarCollection><Cars><Car><Make>A</Make></Car><Car/><Car/></Cars></CarCollection>");
  // A <Car/> with nothing in it still counts as an item, so the list has three cars and not one.
  ASSERT_EQ(cars.Car.size(), 3u);
  EXPECT_EQ(cars.Car[0].Make, "A");
  try {
    Converter::Deserialize<CarCollection>(xml, "<CarCollection><Cars>");
    ADD_FAILURE() << "a cut-short document was read";
  } catch (const ConversionError& e) {
    // The text is 21 characters long, so column 22 is the place just after its end.
    EXPECT_STREQ(e.what(), "malformed XML: line 1, column 22: the text ends before every element is closed");
  }
}

}  // namespace
}  // namespace bay::test
