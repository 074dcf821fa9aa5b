/*
 * Turns the JSON text of a promotion into a record, or into an error that says why there is none.
 * The text is parsed, checked to be an object, then read key by key into a local record, which
 * reaches the result only when no key holds a wrong type. So the caller gets a whole record or an
 * error, not a half-filled record.
 */
#include "promo/promotion_record.h"

#include "platform/json.h"

namespace bay {

namespace {

// Copies a field found with its type; false (with `error` set) when the key holds another type.
template <class V, class F>
bool take(const JsonField<F>& f, std::string_view key, const char* expected, V& into, std::string& error) {
  // An absent key is neither wrong nor found: `into` keeps its default and reading goes on.
  if (f.lookup == JsonLookup::wrongType) {
    error = "key \"" + std::string(key) + "\" is not " + expected;
    return false;
  }
  if (f.found()) into = f.value;
  return true;
}

}  // namespace

PromotionRecordRead ParseJSON_ToGame(const Json& reader, std::string_view json) {
  PromotionRecordRead out;
  JsonDocument doc = reader.parse(json);
  if (!doc.ok()) {
    out.error = doc.error;
    return out;
  }
  const JsonValue& v = doc.value;
  if (!v.isObject()) {
    out.error = "the text is no JSON object";
    return out;
  }
  PromotionRecord g;
  std::string& e = out.error;
  // The && chain stops at the first key of a wrong type, so the error names that one.
  const bool read = take(v.boolAt("showPromo"), "showPromo", "true or false", g.showPromo, e) &&
                    take(v.stringAt("id"), "id", "a string", g.id, e) &&
                    take(v.stringAt("name"), "name", "a string", g.name, e) &&
                    take(v.stringAt("playStoreID"), "playStoreID", "a string", g.playStoreID, e) &&
                    take(v.stringAt("appStoreID"), "appStoreID", "a string", g.appStoreID, e) &&
                    take(v.stringAt("btnText"), "btnText", "a string", g.btnText, e) &&
                    take(v.boolAt("isReward"), "isReward", "true or false", g.isReward, e) &&
                    take(v.int32At("rewardAmount"), "rewardAmount", "a 32-bit whole number", g.rewardAmount, e) &&
                    take(v.stringAt("image"), "image", "a string", g.image, e);
  if (read) out.game = std::move(g);
  return out;
}

}  // namespace bay
