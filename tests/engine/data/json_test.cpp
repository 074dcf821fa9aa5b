// The JSON service: values read in document order, fields looked up by the type the caller
// expects (found, absent, or the wrong type), and broken text refused with where and what.
#include "engine/data/nlohmann_json.h"

#include <gtest/gtest.h>

#include <string>

namespace bay {
namespace {

// Parses short texts with NlohmannJson and checks the JsonDocument that comes back: a tree of
// values when the text is good, an error and a null value when it is not. Fields are read in two
// ways. A plain find gives a pointer, null when the key is missing, while the typed lookups give a
// value together with how the search went. Each test makes its own parser, so they can run in any
// order.
TEST(Json, ReadsEveryKindOfValue) {
  NlohmannJson json;
  const JsonDocument doc = json.parse(R"({"z": 1, "a": [true, null, -2.5, "t\u00e9xt"], "o": {"k": {}}, "z": 2})");
  ASSERT_TRUE(doc.ok()) << doc.error;
  const JsonValue& v = doc.value;
  ASSERT_TRUE(v.isObject());
  // Four and not three: the repeated "z" is kept as a member of its own (z, a, o, z), and the
  // lookup by name picks the later one.
  ASSERT_EQ(v.members().size(), 4u);
  EXPECT_EQ(v.members()[0].first, "z") << "members keep the document's order";
  EXPECT_EQ(v.int32At("z").value, 2) << "a repeated key reads as its last value";
  const JsonValue::Array& a = v.find("a")->items();
  ASSERT_EQ(a.size(), 4u);
  EXPECT_TRUE(a[0].asBool());
  EXPECT_TRUE(a[1].isNull());
  EXPECT_EQ(a[2].asNumber(), -2.5);
  EXPECT_EQ(a[3].asString(), "t\xC3\xA9xt");
  EXPECT_TRUE(v.find("o")->find("k")->isObject());
  EXPECT_EQ(v.find("missing"), nullptr);
}

TEST(Json, FieldsAreFoundAbsentOrOfTheWrongType) {
  NlohmannJson json;
  // The numbers sit on the edges of 32 bits: "big" is 2^31, one more than an int32 holds, and
  // "low" is -2^31, the smallest that fits. "huge" is 2^64 - 1, past a signed 64-bit integer as
  // well.
  const JsonDocument doc = json.parse(R"({
    "flag": true, "name": "Torvane", "count": 7, "whole": 3.0, "half": 3.5, "big": 2147483648,
    "low": -2147483648, "huge": 18446744073709551615, "text7": "7", "nothing": null, "list": [1]
  })");
  ASSERT_TRUE(doc.ok()) << doc.error;
  const JsonValue& v = doc.value;
  using L = JsonLookup;

  EXPECT_EQ(v.boolAt("flag").lookup, L::found);
  EXPECT_TRUE(v.boolAt("flag").value);
  EXPECT_EQ(v.stringAt("name").value, "Torvane");
  EXPECT_EQ(v.int32At("count").value, 7);
  // 3.0 is written as a fraction but has a whole value, so it reads as an int; 3.5 below is the
  // wrong type.
  EXPECT_EQ(v.int32At("whole").value, 3);
  EXPECT_EQ(v.int32At("low").value, INT32_MIN);
  EXPECT_EQ(v.numberAt("half").value, 3.5);
  // The value is not compared, because a double can't hold 2^64 - 1 exactly.
  EXPECT_EQ(v.numberAt("huge").lookup, L::found);

  struct Case {
    // A lambda without captures converts to a plain function pointer, so lookups of different
    // types share one table.
    L (*lookup)(const JsonValue&);
    L expected;
    const char* what;
  };
  // Absent and wrong type are kept apart so that a caller can accept a missing field and still
  // report a bad one. A key asked of an array counts as absent, since an array has no keys.
  const Case cases[] = {
      {[](const JsonValue& j) { return j.boolAt("absent").lookup; }, L::absent, "bool, no key"},
      {[](const JsonValue& j) { return j.stringAt("absent").lookup; }, L::absent, "string, no key"},
      {[](const JsonValue& j) { return j.boolAt("name").lookup; }, L::wrongType, "bool from a string"},
      {[](const JsonValue& j) { return j.boolAt("count").lookup; }, L::wrongType, "bool from a number"},
      {[](const JsonValue& j) { return j.stringAt("count").lookup; }, L::wrongType, "string from a number"},
      {[](const JsonValue& j) { return j.stringAt("nothing").lookup; }, L::wrongType, "string from null"},
      {[](const JsonValue& j) { return j.stringAt("list").lookup; }, L::wrongType, "string from an array"},
      {[](const JsonValue& j) { return j.int32At("text7").lookup; }, L::wrongType, "number from a string"},
      {[](const JsonValue& j) { return j.int32At("half").lookup; }, L::wrongType, "int from a fraction"},
      {[](const JsonValue& j) { return j.int32At("big").lookup; }, L::wrongType, "int past 32 bits"},
      {[](const JsonValue& j) { return j.int32At("huge").lookup; }, L::wrongType, "int past 64 bits"},
      {[](const JsonValue& j) { return j.find("list")->stringAt("x").lookup; }, L::absent, "a key of an array"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.lookup(v), c.expected) << c.what;
  EXPECT_EQ(v.stringAt("count").value, "") << "a wrong type leaves the default";
  EXPECT_EQ(v.int32At("half").value, 0);
}

TEST(Json, MalformedTextIsRefusedWithWhereAndWhat) {
  NlohmannJson json;
  struct Case {
    std::string text;
    const char* error;  // how the message starts
  };
  // Columns count from 1 and point at the character that broke the parse. In {"a": 1}{"b": 2} the
  // first object takes eight columns, so the error is at 9; when the text ends too early it is one
  // past the last character. In "trailing" the parser follows "tr" as the start of true and stops
  // at the "a", column 12. Texts with a NUL inside give their length, or the string would end
  // there.
  const Case cases[] = {
      {"", "line 1, column 1: syntax error while parsing value - unexpected end of input"},
      {"{\"showPromo\": true,\n \"id\": }", "line 2, column 8: syntax error while parsing value - unexpected '}'"},
      {"{\"a\": 1} trailing", "line 1, column 12: syntax error while parsing value - invalid literal"},
      {"{\"a\": 1}{\"b\": 2}", "line 1, column 9: syntax error while parsing value - unexpected '{'"},
      {"{'a': 1}", "line 1, column 2: syntax error while parsing object key - invalid literal"},
      {"{\"a\": 1,}", "line 1, column 9: syntax error while parsing object key - unexpected '}'"},
      {"[1, 2", "line 1, column 6: syntax error while parsing array - unexpected end of input"},
      {"{\"a\": \"open", "line 1, column 12: syntax error while parsing value - invalid string: missing closing quote"},
      {"{\"a\": \"\xC3\x28\"}",
       "line 1, column 9: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"?('"},
      {"{\"a\": 01}", "line 1, column 8: syntax error while parsing object - unexpected number literal"},
      {"<html>404</html>", "line 1, column 1: syntax error while parsing value - invalid literal"},
      // A NUL ends the text for the parser underneath: what follows it must not slip through.
      {std::string("{\"a\": 1}\0{\n\"b\"", 14), "line 1, column 9: a NUL byte, which JSON text never holds"},
      {std::string("{\"a\": \"x\0y\"}", 12), "line 1, column 9: a NUL byte"},
      {std::string(300, '[') + std::string(300, ']'), "line 1, column 257: values nested deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    const JsonDocument doc = json.parse(c.text);
    EXPECT_FALSE(doc.ok()) << c.text;
    // rfind with position 0 matches at the very start or not at all, so this is a test for a
    // prefix; the parser may add more detail after it.
    EXPECT_EQ(doc.error.rfind(c.error, 0), 0u) << "for: " << c.text << "\n got: " << doc.error;
    EXPECT_TRUE(doc.value.isNull()) << "nothing half-read is handed on: " << c.text;
  }
}

TEST(Json, DeepNestingIsRefusedNotBuilt) {
  NlohmannJson json;
  // The limit itself is allowed: kMaxDepth levels parse, and the next opening bracket is refused.
  std::string ok = std::string(Json::kMaxDepth, '[') + std::string(Json::kMaxDepth, ']');
  EXPECT_TRUE(json.parse(ok).ok());
  // None of the million brackets is closed, yet the error is about the depth and points at bracket
  // 257. Parsing stopped there instead of running to the end, and no tree was built that could
  // exhaust the stack.
  const JsonDocument deep = json.parse(std::string(1000000, '['));
  EXPECT_EQ(deep.error, "line 1, column 257: values nested deeper than 256 levels");
}

}  // namespace
}  // namespace bay
