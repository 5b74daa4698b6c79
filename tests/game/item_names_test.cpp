// The names of colours and piece types: one table read by the level files, the pieces' pictures and
// the level checker's messages.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/item_names.h"
#include "core/item_rules.h"

// Holds the name table to a two-way mapping. Numbers 1 to 73 are turned into piece types, each
// type into its name and the name back into the same type, so a piece saved by name comes back
// unchanged. Colour words get the same two-way check. Input outside the table gives an empty name,
// NONE, a null pointer or 0, depending on the function asked.
TEST(ItemNames, EveryTypeHasItsOwnNameAndTheNameGivesItBack) {
  std::set<std::string> names;
  for (int v = 1; v <= 73; ++v) {
    const ITEM_TYPE t = item_rules::Type(v);
    const std::string name = item_names::ItemName(t);
    EXPECT_FALSE(name.empty()) << v;
    EXPECT_EQ(item_names::ItemTypeFromName(name), t) << name;
    names.insert(name);
  }
  // A set drops duplicates, so two types sharing one name would leave fewer than 73 entries.
  EXPECT_EQ(names.size(), 73u);
  EXPECT_EQ(item_names::ItemName(ITEM_TYPE::NONE), "");
  EXPECT_EQ(item_names::ItemName(item_rules::Type(74)), "");
  struct Case {
    ITEM_TYPE type;
    const char* name;
  } cases[] = {
      {ITEM_TYPE::COOKIE_RAMDOM, "random_item"},           {ITEM_TYPE::COOKIE_1, "blue"},
      {ITEM_TYPE::COOKIE_3_ROW_BREAKER, "orange_row_breaker"}, {ITEM_TYPE::COOKIE_6_X_BREAKER, "yellow_x_breaker"},
      {ITEM_TYPE::GINGERBREAD_RANDOM, "generic_gingerbread"}, {ITEM_TYPE::GINGERBREAD_2, "green_gingerbread"},
      {ITEM_TYPE::CHOCOLATE_6_LAYER, "chocolate_6"},       {ITEM_TYPE::ROCK_CANDY_4, "purple_rock_candy"},
      {ITEM_TYPE::COLLECTIBLE_20, "collectible_20"},
  };
  for (const Case& c : cases) EXPECT_EQ(item_names::ItemName(c.type), c.name);
  EXPECT_EQ(item_names::ItemTypeFromName("Blue"), ITEM_TYPE::NONE);  // exact and case-sensitive
  EXPECT_EQ(item_names::ItemTypeFromName(""), ITEM_TYPE::NONE);
}

// Colours count from 1 while the array counts from 0, hence c - 1: colour 5 is words[4], "red".
TEST(ItemNames, ColourWordsAreTheSixCookieColours) {
  const char* words[] = {"blue", "green", "orange", "purple", "red", "yellow"};
  for (int c = 1; c <= 6; ++c) {
    EXPECT_STREQ(item_names::ColourWord(c), words[c - 1]);
    EXPECT_EQ(item_names::ColourOfWord(words[c - 1]), c);
  }
  // Out of range gives a null pointer here, not the empty text ItemName gives, so a caller must
  // test it before use.
  EXPECT_EQ(item_names::ColourWord(0), nullptr);
  EXPECT_EQ(item_names::ColourWord(7), nullptr);
  EXPECT_EQ(item_names::ColourOfWord("Red"), 0);
  EXPECT_EQ(item_names::ColourOfWord("none"), 0);
}
