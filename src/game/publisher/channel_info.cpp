/*
 * Reads the one key the quit flow needs and reports trouble through `problem`, so the caller gets
 * a ChannelInfo to act on either way.
 */
#include "publisher/channel_info.h"

#include "platform/json.h"

namespace bay {

ChannelInfo readChannelInfo(const Json& json, std::string_view text, std::string& problem) {
  // The caller takes an empty `problem` as success, so text from an earlier call must not remain.
  problem.clear();
  ChannelInfo info;
  JsonDocument doc = json.parse(text);
  if (!doc.ok()) {
    problem = "not JSON (" + doc.error + ")";
    return info;
  }
  if (!doc.value.isObject()) {
    problem = "not a JSON object";
    return info;
  }
  JsonField<bool> showExit = doc.value.boolAt("showExit");
  if (showExit.lookup == JsonLookup::absent)
    problem = "no \"showExit\"";
  else if (showExit.lookup == JsonLookup::wrongType)
    problem = "\"showExit\" is not true or false";
  info.showExit = showExit.value;
  return info;
}

}  // namespace bay
