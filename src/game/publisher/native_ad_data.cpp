/*
 * Reads a native advertisement record from JSON and accepts it only when every key it reads is
 * absent or of the right type. readNativeAdData walks the document with one Reader per JSON
 * object, and these all write to the same `problem` text. A wrong field does not stop the walk at
 * once; the text is tested at the end, where it decides between returning the record and logging
 * one line and dropping it.
 */
#include "publisher/native_ad_data.h"

#include "platform/json.h"
#include "platform/log.h"

namespace bay {
namespace {

// Fills fields from one JSON object; remembers the first wrong one with its path.
class Reader {
public:
  // Keeps references to `object` and `problem`, so both must outlive the Reader; the path is its
  // own copy.
  Reader(const JsonValue& object, std::string path, std::string& problem)
      : object_(object), path_(std::move(path)), problem_(problem) {}

  void text(const char* key, std::string& out) { take(key, object_.stringAt(key), out, "a string"); }
  void flag(const char* key, bool& out) { take(key, object_.boolAt(key), out, "true or false"); }
  void int32(const char* key, std::int32_t& out) { take(key, object_.int32At(key), out, "a 32-bit whole number"); }
  // Stops at the first entry that is no string, leaving the earlier ones in `out`; that does no
  // harm, as the noted problem drops the whole record. A number in second place gives a path such
  // as adList[0].imgUrlList[1].
  void texts(const char* key, std::vector<std::string>& out) {
    const JsonValue* v = member(key, JsonValue::Type::array, "a list of strings");
    if (!v) return;
    for (std::size_t i = 0; i < v->items().size(); ++i) {
      const JsonValue& item = v->items()[i];
      if (item.type() != JsonValue::Type::string) return fail(where(key) + "[" + std::to_string(i) + "]", "a string");
      out.push_back(item.asString());
    }
  }
  // The member `key` when it is an object (nullptr when absent or wrong, the latter noted).
  const JsonValue* object(const char* key) { return member(key, JsonValue::Type::object, "an object"); }
  const JsonValue* list(const char* key, const char* expected) { return member(key, JsonValue::Type::array, expected); }
  // At the top level the path is empty and the key stands alone, as in "code"; inside an item
  // "adList[2]" and "creativeType" join to "adList[2].creativeType".
  std::string where(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
  void fail(const std::string& at, const char* expected) {
    // Only the first problem is kept, in the order the code reads the fields, which need not be
    // their order in the text.
    if (problem_.empty()) problem_ = at + " is not " + expected;
  }

private:
  template <class V>
  void take(const char* key, const JsonField<V>& field, V& out, const char* expected) {
    if (field.lookup == JsonLookup::found)
      out = field.value;
    else if (field.lookup == JsonLookup::wrongType)
      fail(where(key), expected);
  }
  // Returns nullptr both for an absent key and for a wrong type, but only the wrong type is noted,
  // so callers can skip the member in either case. The pointer leads into the parsed document and
  // is valid no longer than that.
  const JsonValue* member(const char* key, JsonValue::Type type, const char* expected) {
    const JsonValue* v = object_.find(key);
    if (!v) return nullptr;
    if (v->type() != type) {
      fail(where(key), expected);
      return nullptr;
    }
    return v;
  }

  const JsonValue& object_;
  std::string path_;
  std::string& problem_;
};

// Returns an item even when a field was wrong; the caller learns of it only through `problem`.
NativeAdItem readItem(const JsonValue& v, const std::string& path, std::string& problem) {
  NativeAdItem item;
  Reader r(v, path, problem);
  r.text("adId", item.adId);
  r.text("title", item.title);
  r.text("desc", item.desc);
  r.text("source", item.source);
  r.text("icon", item.icon);
  r.texts("imgUrlList", item.imgUrlList);
  r.texts("videoUrlList", item.videoUrlList);
  r.texts("videoRatio", item.videoRatio);
  r.text("logoUrl", item.logoUrl);
  r.text("clickBtnTxt", item.clickBtnTxt);
  r.int32("creativeType", item.creativeType);
  r.int32("interactionType", item.interactionType);
  return item;
}

}  // namespace

std::optional<NativeAdData> readNativeAdData(const Json& json, std::string_view text, Log& log) {
  const char* kWhat = "native advertisement record: ";
  JsonDocument doc = json.parse(text);
  if (!doc.ok()) {
    log.warn(std::string(kWhat) + "not JSON (" + doc.error + "); record dropped");
    return std::nullopt;
  }
  if (!doc.value.isObject()) {
    log.warn(std::string(kWhat) + "not a JSON object; record dropped");
    return std::nullopt;
  }
  NativeAdData data;
  std::string problem;
  // The empty path marks the top level, so its keys are reported without a prefix.
  Reader r(doc.value, "", problem);
  if (const JsonValue* list = r.list("adList", "a list of objects")) {
    for (std::size_t i = 0; i < list->items().size(); ++i) {
      std::string at = "adList[" + std::to_string(i) + "]";
      const JsonValue& v = list->items()[i];
      if (!v.isObject()) {
        r.fail(at, "an object");
        // One wrong entry already condemns the record, so the rest of the list need not be read.
        break;
      }
      data.adList.push_back(readItem(v, at, problem));
    }
  }
  r.int32("code", data.code);
  if (const JsonValue* v = r.object("config")) {
    Reader c(*v, "config", problem);
    c.flag("closeBgBtn", data.config.closeBgBtn);
    c.flag("isTest", data.config.isTest);
    c.flag("isTextBtn", data.config.isTextBtn);
    c.int32("closeBtnWidth", data.config.closeBtnWidth);
    c.int32("closeBtnHeight", data.config.closeBtnHeight);
    c.int32("closePosX", data.config.closePosX);
    c.int32("closePosY", data.config.closePosY);
  }
  if (const JsonValue* v = r.object("icon")) {
    Reader c(*v, "icon", problem);
    c.int32("type", data.icon.type);
    c.text("horizontal", data.icon.horizontal);
    c.text("vertical", data.icon.vertical);
    c.int32("horizontal_num", data.icon.horizontal_num);
    c.int32("vertical_num", data.icon.vertical_num);
  }
  // The one place where field errors take effect: whatever was filled in so far is given up with
  // the record.
  if (!problem.empty()) {
    log.warn(std::string(kWhat) + problem + "; record dropped");
    return std::nullopt;
  }
  return data;
}

}  // namespace bay
