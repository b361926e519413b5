// The pull reader of page files: it must take every valid JSON text the same
// way a general parser does and refuse every malformed one, whatever the
// caller reads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/report/json_scan.h"

namespace vlt::report::detail {
namespace {

// Rebuilds a value through the scanner, as a general JSON tree, so that the
// two readers can be compared value for value.
nlohmann::json rebuild(JsonScanner& in) {
  switch (in.peek()) {
    case JsonScanner::Type::Object: {
      nlohmann::json object = nlohmann::json::object();
      in.beginObject();
      std::string key;
      while (in.nextMember(key)) object[key] = rebuild(in);
      return object;
    }
    case JsonScanner::Type::Array: {
      nlohmann::json array = nlohmann::json::array();
      in.beginArray();
      while (in.nextElement()) array.push_back(rebuild(in));
      return array;
    }
    case JsonScanner::Type::String: {
      std::string text;
      in.readString(text);
      return text;
    }
    case JsonScanner::Type::Integer: {
      std::int64_t value = 0;
      in.readInteger(value);
      return value;
    }
    case JsonScanner::Type::True:
    case JsonScanner::Type::False: {
      bool value = false;
      in.readBool(value);
      return value;
    }
    default:
      // Numbers with fractions and null are only skipped by page reading.
      in.skipValue();
      return "(skipped)";
  }
}

std::optional<nlohmann::json> scan(std::string_view text) {
  JsonScanner in(text);
  nlohmann::json value = rebuild(in);
  if (!in.finish()) return std::nullopt;
  return value;
}

TEST(JsonScanTest, ReadsWhatAGeneralParserReads) {
  const char* cases[] = {
      R"({"fonts":[{"face":"Liberation Sans","size":8}],"items":[],"width":8500})",
      R"( { "a" : [ 1 , -2 , 0 , -0 ] , "b" : { } , "c" : [ ] } )",
      R"({"t":true,"f":false,"n":null,"x":1.5e3,"y":-0.25})",
      R"(["q\"b\\s\/\b\f\n\r\t", "\u00e9\u20AC", "\ud83d\ude00", "café €"])",
      R"({"big":9223372036854775807,"small":-9223372036854775808})",
      R"({"k":1,"k":2})",
      "[[[[[[1]]]]]]",
  };
  for (const char* text : cases) {
    std::optional<nlohmann::json> read = scan(text);
    ASSERT_TRUE(read.has_value()) << text;
    nlohmann::json expected = nlohmann::json::parse(text);
    for (const char* skipped : {"n", "x", "y"})
      if (expected.is_object() && expected.contains(skipped)) expected[skipped] = "(skipped)";
    EXPECT_EQ(*read, expected) << text;
  }
}

TEST(JsonScanTest, RefusesMalformedText) {
  const char* cases[] = {
      "",          "{",           "{}}",            "[1,]",         "{\"a\":1,}",     "[,1]",
      "{\"a\" 1}", "{\"a\":1 \"b\":2}", "[1 2]",     "{a:1}",        "['a']",          "[01]",
      "[1.]",      "[-]",         "[.5]",           "[1e]",         "[tru]",          "[nul]",
      "[\"a\tb\"]", "[\"\\x\"]",  "[\"\\u12\"]",    "[\"\\udc00\"]", "[\"\\ud800\"]", "[\"\\ud800\\u0041\"]",
      "[\"abc",    "{} x",        "[\"\xff\"]",     "[\"\xc0\xaf\"]", "[\"\xed\xa0\x80\"]", "[\"\xf4\x90\x80\x80\"]",
  };
  for (const char* text : cases) EXPECT_FALSE(scan(text).has_value()) << text;
  // Nesting deeper than any page file has is refused, not followed down.
  EXPECT_FALSE(scan(std::string(100, '[') + std::string(100, ']')).has_value());
}

TEST(JsonScanTest, AFaultStopsEveryLaterCall) {
  JsonScanner in(R"({"a":x,"b":1})");
  ASSERT_TRUE(in.beginObject());
  std::string key;
  ASSERT_TRUE(in.nextMember(key));
  EXPECT_EQ(in.peek(), JsonScanner::Type::Bad);
  EXPECT_FALSE(in.skipValue());
  EXPECT_TRUE(in.failed());
  EXPECT_FALSE(in.nextMember(key));
  std::int64_t value = 0;
  EXPECT_FALSE(in.readInteger(value));
  EXPECT_FALSE(in.finish());
}

TEST(JsonScanTest, AnIntegerBeyondSixtyFourBitsIsANumber) {
  JsonScanner in("[9223372036854775808]");
  ASSERT_TRUE(in.beginArray());
  ASSERT_TRUE(in.nextElement());
  EXPECT_EQ(in.peek(), JsonScanner::Type::Number);
}

}  // namespace
}  // namespace vlt::report::detail
