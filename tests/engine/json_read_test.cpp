// Reading outside JSON: nesting refused before it is built, numbers beyond a double, typed reads
// with ranges, and the readers that stand on it (templates, effects).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/json_read.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "tests/support/test_world.h"

namespace fs = std::filesystem;

namespace {

// Puts depth copies of open before a 1 and as many of close after it: Nested(2) gives [[1]], and a
// depth of 0 gives a bare 1. Other brackets work too, as long as each open leaves room for a
// value.
std::string Nested(int depth, const std::string& open = "[", const std::string& close = "]") {
  std::string s;
  for (int k = 0; k < depth; ++k) s += open;
  s += "1";
  for (int k = 0; k < depth; ++k) s += close;
  return s;
}

// Returns the parser's message, or an empty string when the text parses. A search for a mention
// then fails on text that was wrongly accepted, and an exception of another type escapes and fails
// the test.
std::string ErrorOf(const std::string& text) {
  try {
    engine::ParseOrderedJson(text);
  } catch (const engine::JsonReadError& e) {
    return e.what();
  }
  return "";
}

TEST(JsonRead, NestingIsRefusedBeyondTheLimitAndAcceptedUpToIt) {
  // At the limit of 256 the dump is 256 opening brackets, the 1 and 256 closing ones: 513
  // characters, so no level was dropped.
  EXPECT_EQ(engine::ParseJson(Nested(engine::kJsonMaxDepth)).dump().size(), 2u * engine::kJsonMaxDepth + 1);
  EXPECT_NE(ErrorOf(Nested(engine::kJsonMaxDepth + 1)).find("nested deeper than 256"), std::string::npos);
  // 80,000 levels inside an otherwise valid object: refused, not a stack overflow.
  const std::string deep = R"({"player_coin":1,"extra":)" + Nested(80000, R"({"a":)", "}") + "}";
  EXPECT_NE(ErrorOf(deep).find("nested deeper"), std::string::npos);
  // The same refusal has to hold for ParseJson, not just for the ordered parser that ErrorOf
  // calls.
  EXPECT_THROW(engine::ParseJson(Nested(200000)), engine::JsonReadError);
}

TEST(JsonRead, EveryParseFaultIsOneNamedError) {
  struct Case {
    const char* text;
    const char* mention;
  } cases[] = {
      {R"({"moves": 1e400})", "number overflow"},
      {R"([-1e400])", "number overflow"},
      {R"({"a": )", "unexpected end of input"},
      {"", "unexpected end of input"},
      {"\xff\xfe", "invalid literal"},
      {R"({"a": 1} x)", "expected end of input"},
  };
  for (const auto& c : cases) {
    const std::string e = ErrorOf(c.text);
    EXPECT_NE(e.find(c.mention), std::string::npos) << c.text << " -> " << e;
    // The JSON library starts its own messages with this tag. It must not show through in the
    // error that callers get.
    EXPECT_EQ(e.find("[json.exception"), std::string::npos) << e;
  }
}

// The values sit just past the limits of their types: big is above the largest 64-bit signed
// integer (about 9.22e18), neg is one below the smallest 32-bit one, and huge fits a double but
// not a float (about 3.4e38).
TEST(JsonRead, TypedReadsRefuseWrongTypesAndValuesOutOfRange) {
  const auto j = engine::ParseJson(
      R"({"i": 7, "big": 19000000000000000000, "neg": -2147483649, "f": 1.5, "huge": 1e39, "s": "x", "b": true})");
  EXPECT_EQ(engine::JsonInt(j["i"], "i"), 7);
  // Both bounds are inclusive, so 7 passes a range of 0 to 7.
  EXPECT_EQ(engine::JsonInt(j["i"], "i", 0, 7), 7);
  EXPECT_THROW(engine::JsonInt(j["i"], "i", 8, 9), engine::JsonReadError);
  EXPECT_THROW(engine::JsonInt(j["big"], "big"), engine::JsonReadError);
  EXPECT_THROW(engine::JsonInt64(j["big"], "big"), engine::JsonReadError);
  EXPECT_THROW(engine::JsonInt(j["neg"], "neg"), engine::JsonReadError);
  EXPECT_THROW(engine::JsonInt(j["f"], "f"), engine::JsonReadError);
  EXPECT_THROW(engine::JsonInt(j["s"], "s"), engine::JsonReadError);
  EXPECT_FLOAT_EQ(engine::JsonFloat(j["f"], "f"), 1.5f);
  EXPECT_FLOAT_EQ(engine::JsonFloat(j["i"], "i"), 7.f);
  EXPECT_DOUBLE_EQ(engine::JsonDouble(j["huge"], "huge"), 1e39);
  EXPECT_THROW(engine::JsonFloat(j["huge"], "huge"), engine::JsonReadError);
  EXPECT_THROW(engine::JsonFloat(j["s"], "s"), engine::JsonReadError);
  EXPECT_EQ(engine::JsonString(j["s"], "s"), "x");
  EXPECT_THROW(engine::JsonString(j["i"], "i"), engine::JsonReadError);
  EXPECT_TRUE(engine::JsonBool(j["b"], "b"));
  EXPECT_THROW(engine::JsonBool(j["i"], "i"), engine::JsonReadError);
  try {
    engine::JsonInt(j["i"], "\"lives\"", 0, 5);
    // Reached only if the read above did not throw. Without it a missing exception would go
    // unnoticed.
    ADD_FAILURE();
  } catch (const engine::JsonReadError& e) {
    EXPECT_STREQ(e.what(), "\"lives\": 7 is outside 0 to 5");
  }
}

// A content root made of small files. Put creates the folders on the way, and its stream is a
// temporary that closes at the end of the statement, so the text is on disk before anything loads
// it.
struct ContentFolder {
  testing_support::TempDir dir;
  void Put(const std::string& path, const std::string& text) {
    fs::create_directories((dir.path() / path).parent_path());
    std::ofstream(dir.path() / path) << text;
  }
};

TEST(JsonRead, TemplatesAndEffectsRefuseDeepOrBadFilesWithALogLine) {
  ContentFolder c;
  std::string children = R"({"name":"x"})";
  // Each pass wraps the text in one more object and one more array, so 20,000 passes nest 40,000
  // JSON levels, far beyond the parser's limit.
  for (int k = 0; k < 20000; ++k) children = R"({"children":[)" + children + "]}";
  c.Put("Prefabs/deep.json", children);
  c.Put("Prefabs/huge.json", R"({"position":[1e39, 0]})");
  c.Put("Prefabs/order.json", R"({"order": 1e30})");
  c.Put("Prefabs/fine.json", R"({"position":[1, 2], "children":[{"name":"c"}]})");
  c.Put("Effects/many.json", R"({"count": 2000000000})");
  c.Put("Effects/overflow.json", R"({"gravity": 1e400})");
  c.Put("Effects/fine.json", R"({"count": 3, "speed": [1, 2]})");
  engine::Resources r(c.dir.path());
  // The capture has to exist before the loads, since the checks below look for the lines they log.
  engine::LogCapture log;
  for (const char* bad : {"Prefabs/deep", "Prefabs/huge", "Prefabs/order"}) {
    EXPECT_EQ(r.LoadTemplate(bad), nullptr) << bad;
    EXPECT_TRUE(log.Contains(std::string("Bad template ") + bad)) << bad;
  }
  for (const char* bad : {"Effects/many", "Effects/overflow"}) {
    EXPECT_EQ(r.LoadEffect(bad), nullptr) << bad;
    EXPECT_TRUE(log.Contains(std::string("Bad effect ") + bad)) << bad;
  }
  const auto* fine = r.LoadTemplate("Prefabs/fine");
  ASSERT_NE(fine, nullptr);
  EXPECT_EQ(fine->root.children.size(), 1u);
  // Checked for null first, because the next line dereferences what the loader returns.
  ASSERT_NE(r.LoadEffect("Effects/fine"), nullptr);
  EXPECT_EQ(r.LoadEffect("Effects/fine")->count, 3);
}

}  // namespace
