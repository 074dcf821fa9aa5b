// The promotion record, read from the JSON object the promotion address answers with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bay {

class Json;

struct PromotionRecord {
  bool showPromo = false;   // false: no pop-up at all
  std::string id;           // the promoted game; also the store key of its pop-up state
  std::string name;         // also the name of its cached picture
  std::string playStoreID;  // the link the store button opens
  std::string appStoreID;   // copied, not used
  std::string btnText;      // the store button's label
  bool isReward = false;
  std::int32_t rewardAmount = 0;
  std::string image;  // the picture's address

  bool operator==(const PromotionRecord&) const = default;
};

// What reading a record gave: the record, or why the text is none.
struct PromotionRecordRead {
  std::optional<PromotionRecord> game;
  std::string error;  // "" when read
};

// The record in `json`: a missing key leaves its field empty, a key of the wrong type (or text
// that is no JSON object) gives no record, with what is wrong and where.
PromotionRecordRead ParseJSON_ToGame(const Json& reader, std::string_view json);

}  // namespace bay
