#include "engine/data/nlohmann_json.h"

#include <nlohmann/json.hpp>

#include "engine/data/text_position.h"

namespace bay {

namespace {

// Builds the value as the parser reports it, so members keep their order and nothing deeper
// than the limit is ever built.
class Builder final : public nlohmann::json_sax<nlohmann::json> {
public:
  explicit Builder(std::string_view text) : text_(text) {}

  bool null() override { return put(JsonValue()); }
  bool boolean(bool b) override { return put(JsonValue::boolean(b)); }
  bool number_integer(number_integer_t n) override { return put(JsonValue::integer(n)); }
  bool number_unsigned(number_unsigned_t n) override {
    // JsonValue integers are signed, so a value past INT64_MAX becomes a double:
    // 9223372036854775807 stays an integer, 9223372036854775808 does not.
    return put(n <= number_unsigned_t(INT64_MAX) ? JsonValue::integer(std::int64_t(n)) : JsonValue::number(double(n)));
  }
  bool number_float(number_float_t n, const string_t&) override { return put(JsonValue::number(n)); }
  bool string(string_t& s) override { return put(JsonValue::string(std::move(s))); }
  bool binary(binary_t&) override { return put(JsonValue()); }  // never in text
  bool start_object(std::size_t) override { return open(true); }
  bool key(string_t& k) override {
    // The name waits in its own frame until the value is complete. A nested object pushes another
    // frame, so its keys don't overwrite this one.
    stack_.back().key = std::move(k);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(false); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..."
    std::string what = e.what();
    const std::string at = " parse error at ";
    if (const auto p = what.find(at); p != std::string::npos) what.erase(0, p + at.size());
    // The quoted input may hold line breaks or broken UTF-8: keep the log line one plain line.
    for (char& c : what)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80) c = '?';
    error = what;
    return false;
  }

  JsonValue result;
  std::string error;

private:
  struct Frame {
    // True for an object, which fills members and key; false for an array, which fills only items.
    bool object;
    JsonValue::Array items;
    JsonValue::Members members;
    std::string key;
  };

  bool put(JsonValue v) {
    if (stack_.empty())
      result = std::move(v);
    else if (stack_.back().object)
      stack_.back().members.emplace_back(std::move(stack_.back().key), std::move(v));
    else
      stack_.back().items.push_back(std::move(v));
    return true;
  }
  bool open(bool object) {
    // Checked before the push, so kMaxDepth containers may be open and the next is refused. With a
    // limit of 2, "[[1]]" passes and "[[[1]]]" stops at the third bracket.
    if (int(stack_.size()) >= Json::kMaxDepth) {
      error = textPosition(text_, deepOffset()) + ": values nested deeper than " + std::to_string(Json::kMaxDepth) +
              " levels";
      return false;
    }
    stack_.push_back(Frame{object, {}, {}, {}});
    return true;
  }
  bool close() {
    // The frame must be off the stack before put runs, so that the finished container lands in its
    // parent and not in itself.
    Frame f = std::move(stack_.back());
    stack_.pop_back();
    return put(f.object ? JsonValue::object(std::move(f.members)) : JsonValue::array(std::move(f.items)));
  }
  // Where the first bracket past the limit opens (outside strings).
  std::size_t deepOffset() const {
    // The start events carry no position, so the text is scanned again, counting brackets as the
    // parser met them.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text_.size(); ++i) {
      const char c = text_[i];
      if (inString) {
        // Skips the escaped character, so that \" doesn't end the string.
        if (c == '\\')
          ++i;
        else if (c == '"')
          inString = false;
      } else if (c == '"') {
        inString = true;
      } else if (c == '[' || c == '{') {
        if (++depth > Json::kMaxDepth) return i;
      } else if (c == ']' || c == '}') {
        --depth;
      }
    }
    return text_.size();
  }

  std::string_view text_;
  std::vector<Frame> stack_;
};

}  // namespace

JsonDocument NlohmannJson::parse(std::string_view text) const {
  JsonDocument doc;
  // nlohmann reads a NUL as the end of the text, so "{}\0anything" would pass; JSON holds none.
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    doc.error = textPosition(text, nul) + ": a NUL byte, which JSON text never holds";
    return doc;
  }
  Builder b(text);
  const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &b);
  if (!ok || !b.error.empty()) {
    doc.error = b.error.empty() ? "unreadable JSON" : b.error;
    return doc;
  }
  doc.value = std::move(b.result);
  return doc;
}

}  // namespace bay
