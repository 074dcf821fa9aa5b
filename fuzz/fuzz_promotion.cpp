// Bytes as a downloaded promotion record: a record, or no record with the reason; never both.
// A record read from bytes reads the same from their JSON re-encoding.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/nlohmann_json.h"
#include "promo/promotion_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bay::NlohmannJson json;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bay::PromotionRecordRead r = bay::ParseJSON_ToGame(json, text);
  if (r.game.has_value() == !r.error.empty()) __builtin_trap();
  if (!r.game) return 0;
  const bay::PromotionRecord& g = *r.game;
  nlohmann::json out = {{"showPromo", g.showPromo},
                        {"id", g.id},
                        {"name", g.name},
                        {"playStoreID", g.playStoreID},
                        {"appStoreID", g.appStoreID},
                        {"btnText", g.btnText},
                        {"isReward", g.isReward},
                        {"rewardAmount", g.rewardAmount},
                        {"image", g.image}};
  std::string again;
  try {
    again = out.dump();
  } catch (const nlohmann::json::exception&) {
    return 0;  // a text that is not UTF-8 can't be re-encoded; the reader kept it as bytes
  }
  const bay::PromotionRecordRead r2 = bay::ParseJSON_ToGame(json, again);
  if (!r2.game || !(*r2.game == g)) __builtin_trap();
  return 0;
}
