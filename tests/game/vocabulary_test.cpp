// Piece classification: every rule over the whole range of types, and the conversions.
#include <gtest/gtest.h>

#include "core/item_rules.h"

using namespace item_rules;
using T = ITEM_TYPE;

namespace {

// Checks the piece rules as plain functions on numeric types, with no world or board. Arithmetic
// formulas pin the numbering of the families first, then a table states what each rule says of
// chosen types, and counts over the whole range catch types the table leaves out. The last test
// covers conversions between family members, which give NONE where there is no counterpart.
TEST(Vocabulary, BindingValuesFollowTheirFormulas) {
  for (int n = 1; n <= 6; ++n) {
    EXPECT_EQ(Value(GetCookie(Type(4 * n - 1))), 4 * n - 1);
    // For colour 2 the cookie is 7, its column, row and bomb breakers are 8, 9 and 10, and its X
    // breaker is 49. The X breakers sit apart from the other kinds, so their formula steps by one
    // per colour instead of four.
    EXPECT_EQ(Value(GetColumnBreaker(Type(4 * n - 1))), 4 * n);
    EXPECT_EQ(Value(GetRowBreaker(Type(4 * n - 1))), 4 * n + 1);
    EXPECT_EQ(Value(GetBombBreaker(Type(4 * n - 1))), 4 * n + 2);
    EXPECT_EQ(Value(GetXBreaker(Type(4 * n - 1))), 47 + n);
    EXPECT_EQ(ColorOf(Type(28 + n)), n);  // gingerbread
    EXPECT_EQ(ColorOf(Type(41 + n)), n);  // rock candy
  }
  EXPECT_EQ(Value(T::CHOCOLATE_6_LAYER), 40);
  EXPECT_EQ(Value(T::COLLECTIBLE_20), 73);
  EXPECT_EQ(ColorOf(T::COLLECTIBLE_17), 17);
}

// Each row: a type and what every rule says of it.
struct Row {
  T type;
  bool cookie, matchable, destroyable, movable, breaker;
};

TEST(Vocabulary, ClassificationTable) {
  // Rows favour the ends of a family, such as collectibles 9 and 10, between which matching
  // changes.
  const Row rows[] = {
      {T::NONE, false, true, true, true, false},
      {T::COOKIE_RAMDOM, false, true, true, true, false},
      {T::COOKIE_RAINBOW, false, false, true, true, false},
      {T::COOKIE_1, true, true, true, true, false},
      {T::COOKIE_6, true, true, true, true, false},
      {T::COOKIE_2_COLUMN_BREAKER, false, true, true, true, true},
      {T::COOKIE_4_ROW_BREAKER, false, true, true, true, true},
      {T::COOKIE_6_BOMB_BREAKER, false, true, true, true, true},
      {T::COOKIE_6_X_BREAKER, false, true, true, true, true},
      {T::MARSHMALLOW, false, false, true, true, false},
      {T::GINGERBREAD_RANDOM, false, true, true, true, false},
      {T::GINGERBREAD_2, false, true, true, true, false},
      {T::CHOCOLATE_1_LAYER, false, false, true, false, false},
      {T::CHOCOLATE_6_LAYER, false, false, true, false, false},
      {T::ROCK_CANDY_RANDOM, false, true, true, true, false},
      {T::ROCK_CANDY_3, false, false, true, false, false},
      {T::COLLECTIBLE_1, false, false, false, true, false},
      {T::COLLECTIBLE_9, false, false, false, true, false},
      {T::COLLECTIBLE_10, false, true, false, true, false},
      {T::COLLECTIBLE_20, false, true, false, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(Value(r.type));
    EXPECT_EQ(IsCookie(r.type), r.cookie);
    EXPECT_EQ(Matchable(r.type), r.matchable);
    EXPECT_EQ(Destroyable(r.type), r.destroyable);
    EXPECT_EQ(MovableType(r.type), r.movable);
    EXPECT_EQ(IsBreaker(r.type), r.breaker);
  }
  // The RANDOM types are not members of their families, although the table has them as matchable
  // and movable.
  EXPECT_FALSE(IsGingerbread(T::GINGERBREAD_RANDOM));
  EXPECT_TRUE(IsGingerbread(T::GINGERBREAD_6));
  EXPECT_FALSE(IsRockCandy(T::ROCK_CANDY_RANDOM));
  EXPECT_TRUE(IsRockCandy(T::ROCK_CANDY_1));
  EXPECT_TRUE(IsMarshmallow(T::MARSHMALLOW));
  EXPECT_TRUE(IsChocolate(T::CHOCOLATE_3_LAYER));
  // Counting over the whole range catches a rule that is off by one step.
  int cookies = 0, breakers = 0, unmatchable = 0;
  // 73 is the value of COLLECTIBLE_20, the top of the range. Adding a bool counts one for each
  // type the rule accepts.
  for (int v = 0; v <= 73; ++v) {
    cookies += IsCookie(Type(v));
    breakers += IsBreaker(Type(v));
    unmatchable += !Matchable(Type(v));
  }
  EXPECT_EQ(cookies, 6);
  // Four breaker kinds in six colours.
  EXPECT_EQ(breakers, 24);
  // In order: the rainbow, the marshmallow, six chocolates, six rock candies and collectibles 1 to
  // 9, which makes 23.
  EXPECT_EQ(unmatchable, 1 + 1 + 6 + 6 + 9);
}

TEST(Vocabulary, ConversionsNameTheFamilyMember) {
  // The direction is judged by the size of x against y, ignoring sign: {2, -3} is mostly vertical
  // and gives a column breaker, {-3, 2} gives a row breaker, and a tie goes to the column.
  EXPECT_EQ(GetColRowBreaker(T::COOKIE_3_BOMB_BREAKER, {2, -3, 0}), T::COOKIE_3_COLUMN_BREAKER);
  EXPECT_EQ(GetColRowBreaker(T::COOKIE_3_BOMB_BREAKER, {-3, 2, 0}), T::COOKIE_3_ROW_BREAKER);
  EXPECT_EQ(GetColRowBreaker(T::COOKIE_3_BOMB_BREAKER, {1, 1, 0}), T::COOKIE_3_COLUMN_BREAKER);
  EXPECT_EQ(GetBombBreaker(T::COOKIE_5_X_BREAKER), T::COOKIE_5_BOMB_BREAKER);
  EXPECT_EQ(GetCookie(T::COOKIE_RAINBOW), T::NONE);
  EXPECT_EQ(GetXBreaker(T::COLLECTIBLE_2), T::NONE);
  EXPECT_EQ(GetCookie(T::GINGERBREAD_2), T::NONE);
  EXPECT_EQ(GetRowBreaker(T::COOKIE_RAMDOM), T::NONE);
  EXPECT_EQ(GetColRowBreaker(T::MARSHMALLOW, {1, 0, 0}), T::NONE);
  EXPECT_TRUE(IsBreaker(T::COOKIE_6_X_BREAKER));
  EXPECT_FALSE(IsBreaker(T::COOKIE_RAINBOW));
  // Collectible kinds run from 1 to 20, so 0 and 21 test the first value outside each end.
  EXPECT_EQ(ColorToCollectible(0), T::NONE);
  EXPECT_EQ(ColorToCollectible(21), T::NONE);
  EXPECT_EQ(ColorToCollectible(20), T::COLLECTIBLE_20);
  EXPECT_EQ(ColorToCollectible(1), T::COLLECTIBLE_1);
}

}  // namespace
