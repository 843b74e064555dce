// The quick document reader against nlohmann's parser: what it takes it must build exactly as
// nlohmann would (numbers keep their kind and value, strings their bytes, keys their order),
// and what nlohmann refuses, or builds in its own way, it must leave to nlohmann.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/FastParser.h"
#include "platform/content/SceneJson.h"

namespace vantrel {
namespace {

using json = PooledJson;

enum class Fast { Takes, Declines };

struct Case {
  const char* what;
  std::string text;
  Fast fast;
};

std::string nestedArrays(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

// The loader tells numbers apart by kind (int, float) and reads them by value; dump() spells
// both out ("1" and "1.0", "-0.0"), and strings and keys byte by byte, in the map's order.
void expectSameAsNlohmann(scenejson::FastParser& reader, const Case& c) {
  SCOPED_TRACE(c.what);
  json fast;
  const bool took = reader.parse(c.text, &fast);
  json slow = json::parse(c.text, nullptr, false);
  if (took) {
    ASSERT_FALSE(slow.is_discarded()) << "taken, but nlohmann refuses it";
    EXPECT_EQ(fast.dump(), slow.dump());
    EXPECT_EQ(fast.type(), slow.type());
  } else {
    EXPECT_TRUE(fast.is_null()) << "a declined text leaves no document";
  }
  EXPECT_EQ(took, c.fast == Fast::Takes);
}

TEST(FastParserTest, TakesOnlyWhatItBuildsAsNlohmannDoes) {
  const std::vector<Case> cases = {
      {"a scene", R"({"objects": [{"name": "A", "tag": "Cone", "position": [1, 0, 1.5],
          "components": [{"type": "T", "label": "x", "next": {"ref": "B"}, "on": true, "off": false, "none": null}],
          "children": []}], "name": "S"})",
       Fast::Takes},
      {"integers at the edges of int64 and uint64",
       "[0, -0, 1, -1, 9223372036854775807, 9223372036854775808, 18446744073709551615, -9223372036854775808]",
       Fast::Takes},
      {"floats", "[1.0, -0.0, 1.5e3, 1E-3, 1e308, 1e-400, -1e-400, 2.2250738585072011e-308, 0.1, 3.14159265358979323846264338327]",
       Fast::Takes},
      {"escapes and characters beyond ASCII",
       R"(["\n\t\r\b\f\"\\\/", "\u00e9\u4e2d\u0000x", "é中", "\ud83d\ude00", "\\ud800 is text after an escaped backslash"])",
       Fast::Takes},
      {"keys out of order, an empty key, nested empties", R"({"b": {}, "a": [], "": [[]], "c": [{}]})", Fast::Takes},
      {"a bare value", "  42  ", Fast::Takes},
      // What nlohmann builds in its own way: a huge integer becomes a float, a key given
      // twice keeps the last (the loader's own parse refuses it, with its message).
      {"an integer past uint64", "[18446744073709551616]", Fast::Declines},
      {"an integer below int64", "[-9223372036854775809]", Fast::Declines},
      {"a float past double", "[1e400]", Fast::Declines},
      {"a key given twice", R"({"a": 1, "b": 2, "a": 3})", Fast::Declines},
      {"a key given twice, deeper", R"([{"x": {"k": 1, "k": 1}}])", Fast::Declines},
      {"a lone low surrogate", R"(["\udc00"])", Fast::Declines},
      {"a lone high surrogate", R"(["\uD800x"])", Fast::Declines},
      {"a high surrogate before another escape", R"(["\ud800\u0041"])", Fast::Declines},
      {"nesting past the quick reader's depth", nestedArrays(1100), Fast::Declines},
      // What nlohmann refuses.
      {"empty", "", Fast::Declines},
      {"only white space", " \n\t ", Fast::Declines},
      {"a trailing comma", "[1, 2,]", Fast::Declines},
      {"text after the document", "{} x", Fast::Declines},
      {"two documents", "{} {}", Fast::Declines},
      {"an unescaped control character", "[\"a\x01" "b\"]", Fast::Declines},
      {"a line break inside a string", "[\"a\nb\"]", Fast::Declines},
      {"bytes that are not UTF-8", "[\"\xff\xfe\"]", Fast::Declines},
      {"a comment", "[1 /* no */]", Fast::Declines},
      {"a leading zero", "[01]", Fast::Declines},
      {"a bare dot", "[1.]", Fast::Declines},
      {"an unknown escape", R"(["\q"])", Fast::Declines},
      {"an unclosed object", R"({"a": 1)", Fast::Declines},
      {"a single quote", "['a']", Fast::Declines},
      {"NaN", "[NaN]", Fast::Declines},
  };
  // One reader for every case: its buffers, kept from text to text (and after a refusal),
  // must not change what it builds.
  scenejson::FastParser reader;
  for (const Case& c : cases) expectSameAsNlohmann(reader, c);
}

// parseText goes the quick way where it can and keeps every message of the careful way.
TEST(FastParserTest, ParseTextGivesTheSameDocumentOrMessageEitherWay) {
  struct Text {
    const char* what;
    std::string text;
    const char* error;  // null: parses
  };
  const std::vector<Text> texts = {
      {"taken by the quick reader", R"({"objects": [{"name": "A", "position": [1, 2.5, -3]}]})", nullptr},
      {"left to nlohmann, and valid", R"({"objects": [{"name": "\ud83d\ude00", "n": 18446744073709551616}]})", nullptr},
      {"a key given twice", R"({"objects": [{"name": "A", "name": "B"}]})",
       "f.json: the key 'name' is given twice in 'objects[0]'"},
      {"nested past the file bound", nestedArrays(2049), "f.json: nested deeper than 2048 levels"},
      {"not JSON", "{\"objects\": [}",
       "f.json: not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 14: syntax error while "
       "parsing value - unexpected '}'; expected '[', '{', or a literal"},
  };
  for (const Text& t : texts) {
    SCOPED_TRACE(t.what);
    pmr::monotonic_buffer_resource pool;
    json doc;
    std::string error;
    const bool ok = scenejson::parseText(t.text, "f.json", &doc, &pool, &error);
    if (!t.error) {
      ASSERT_TRUE(ok) << error;
      EXPECT_EQ(doc.dump(), json::parse(t.text).dump());
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(error, t.error);
    }
  }
}

}  // namespace
}  // namespace vantrel
