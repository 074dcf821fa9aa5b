// The records in which the service sends native advertisements. Its own views draw them; the
// game only reads them from JSON, the field names being the keys. A key that is absent keeps
// the field's default; a key with a value of another type makes the record malformed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bay {

class Json;
class Log;

struct NativeAdItem {
  std::string adId;
  std::string title;
  std::string desc;
  std::string source;
  std::string icon;
  std::vector<std::string> imgUrlList;
  std::vector<std::string> videoUrlList;
  std::vector<std::string> videoRatio;
  std::string logoUrl;
  std::string clickBtnTxt;
  std::int32_t creativeType = 0;
  std::int32_t interactionType = 0;
};

struct NativeAdConfig {
  bool closeBgBtn = false;
  bool isTest = false;
  bool isTextBtn = false;
  std::int32_t closeBtnWidth = 0;
  std::int32_t closeBtnHeight = 0;
  std::int32_t closePosX = 0;
  std::int32_t closePosY = 0;
};

struct IconAdConfig {
  std::int32_t type = 0;
  std::string horizontal;
  std::string vertical;
  std::int32_t horizontal_num = 0;
  std::int32_t vertical_num = 0;
};

struct NativeAdData {
  std::vector<NativeAdItem> adList;
  std::int32_t code = 0;
  NativeAdConfig config;
  IconAdConfig icon;
};

// The record in `text`, or nothing when it is malformed: then one log line names the first
// field that is wrong (as a path such as adList[2].creativeType) and what it should be.
std::optional<NativeAdData> readNativeAdData(const Json& json, std::string_view text, Log& log);

}  // namespace bay
