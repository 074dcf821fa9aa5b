// The cost of the cross-promotion's data work on the main thread: reading a catalogue into
// records, reading a promotion record, and the picture codecs at a promotion picture's size.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/data/nlohmann_json.h"
#include "engine/data/pugi_xml.h"
#include "engine/data/stb_images.h"
#include "promo/converter.h"
#include "promo/latest_game_collection.h"

namespace bay {
namespace {

// A catalogue of `games` games with three pictures and two stores each.
std::string catalogue(int games) {
  // The text is assembled without line breaks between games, and the number i keeps identifiers,
  // titles and links distinct. For zero games the loops add nothing and the result is still a
  // well-formed document with an empty GameInfoCollection.
  std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MoreGameCollection><GameInfoCollection>";
  for (int i = 0; i < games; ++i) {
    const std::string id = "game_" + std::to_string(i);
    s += "<GameInfo><Identifier>" + id + "</Identifier><Title>Game " + std::to_string(i) +
         "</Title><Summary>A short summary of the game.</Summary><Description>A longer description of what "
         "the game is about, two lines on the store page.</Description><StoreInfoCollection>"
         "<StoreInfo><Name>iOS</Name><URL>https://apps.example.com/" +
         id + "</URL></StoreInfo><StoreInfo><Name>Android</Name><URL>market://details?id=com.example." + id +
         "</URL></StoreInfo></StoreInfoCollection><ImageURLs>";
    for (int p = 0; p < 3; ++p) s += "<URL>https://cdn.example.com/" + id + "/" + std::to_string(p) + ".png</URL>";
    s += "</ImageURLs></GameInfo>";
  }
  return s + "</GameInfoCollection></MoreGameCollection>";
}

// Builds the text once before the loop, so the timing covers Deserialize and the destruction of
// its result, which leaves scope at the end of every pass. The one PugiXml serves all passes.
void catalogueRead(benchmark::State& state) {
  PugiXml xml;
  const std::string text = catalogue(int(state.range(0)));
  for (auto _ : state) {
    auto c = XMLUtils::Converter::Deserialize<MoreGames::LatestGameCollection>(xml, text);
    benchmark::DoNotOptimize(c);
  }
  // A plain figure, not a rate: the length of the XML text, to set the time against.
  state.counters["bytes"] = double(text.size());
}
// Each Arg reaches catalogueRead as range(0), the number of games; the two sizes, ten times apart,
// show how the cost grows with the catalogue.
BENCHMARK(catalogueRead)->Name("catalogue_read_games")->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void promotionRecordRead(benchmark::State& state) {
  NlohmannJson json;
  const std::string text = R"({"showPromo": true, "id": "promo_harbour_run", "name": "Harbour Run",
    "playStoreID": "market://details?id=com.example.harbour", "appStoreID": "id123456789",
    "btnText": "PLAY NOW", "isReward": false, "rewardAmount": 0,
    "image": "https://cdn.example.com/promo/harbour_run.jpg"})";
  // Each pass parses the whole record again but looks up a single field, so the parse is repeated
  // work and not a cached result.
  for (auto _ : state) {
    JsonDocument d = json.parse(text);
    benchmark::DoNotOptimize(d.value.stringAt("id"));
  }
}
BENCHMARK(promotionRecordRead)->Name("promotion_record_read")->Unit(benchmark::kMicrosecond);

// A 1024 x 512 picture with gradients and edges, so the codecs have real work.
Picture promotionPicture() {
  Picture p;
  p.width = 1024;
  p.height = 512;
  // The cast comes first so the product is computed in size_t: 1024 * 512 * 4 = 2,097,152 bytes,
  // four per pixel.
  p.rgba.resize(std::size_t(p.width) * p.height * 4);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      // Rows follow one another without padding, so the pixel at x = 1, y = 1 starts at byte (1024
      // + 1) * 4 = 4100.
      std::uint8_t* px = &p.rgba[(std::size_t(y) * p.width + x) * 4];
      // The divisors fit the picture's size to a byte: x = 1023 gives 255 here, and y = 511 gives
      // 255 below. A larger picture would wrap round and add edges.
      px[0] = std::uint8_t(x / 4);
      px[1] = std::uint8_t(y / 2);
      // A checkerboard of 32-pixel squares supplies the hard edges: x = 32, y = 0 sums to 1 and
      // gives 220, while x = 32, y = 32 sums to 2 and gives 40.
      px[2] = ((x / 32 + y / 32) % 2) ? 220 : 40;
      px[3] = 255;
    }
  return p;
}

void jpegEncode(benchmark::State& state) {
  StbImages images;
  const Picture p = promotionPicture();
  for (auto _ : state) benchmark::DoNotOptimize(images.encodeJpeg(p));
}
BENCHMARK(jpegEncode)->Name("jpeg_encode_1024x512")->Unit(benchmark::kMillisecond);

// Encodes the picture once, outside the timed loop, so only decoding is measured. The flag picks
// the format of the input; decode is called the same way for both.
void pictureDecode(benchmark::State& state, bool jpeg) {
  StbImages images;
  const Picture p = promotionPicture();
  const auto bytes = jpeg ? images.encodeJpeg(p) : images.encodePng(p);
  for (auto _ : state) benchmark::DoNotOptimize(images.decode(bytes));
  state.counters["bytes"] = double(bytes.size());
}
BENCHMARK_CAPTURE(pictureDecode, jpeg, true)->Name("jpeg_decode_1024x512")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pictureDecode, png, false)->Name("png_decode_1024x512")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bay

BENCHMARK_MAIN();
