/*
 * Classifies and converts piece types by arithmetic on their integer values. Values 3 to 26 hold
 * six colours in blocks of four (cookie, column, row and bomb breaker), so colour n starts at 4n -
 * 1; X breakers sit apart at 48 to 53. FamilyColor turns a member into its colour, and the Get
 * functions build another member from that colour. The literals depend on the numbering of
 * ITEM_TYPE, so the two must change together.
 */
#include "core/item_rules.h"

#include <cmath>

namespace item_rules {

namespace {
bool Between(ITEM_TYPE t, ITEM_TYPE low, ITEM_TYPE high) { return Value(t) >= Value(low) && Value(t) <= Value(high); }
}  // namespace

// Steps by four through the families: 3, 7, 11, 15, 19 and 23 pass, while 8 fails because (8 - 3)
// % 4 is 1.
bool IsCookie(ITEM_TYPE t) {
  const int v = Value(t);
  return v >= 3 && v <= 23 && (v - 3) % 4 == 0;
}
bool IsMarshmallow(ITEM_TYPE t) { return t == ITEM_TYPE::MARSHMALLOW; }
bool IsGingerbread(ITEM_TYPE t) { return Between(t, ITEM_TYPE::GINGERBREAD_1, ITEM_TYPE::GINGERBREAD_6); }
bool IsChocolate(ITEM_TYPE t) { return Between(t, ITEM_TYPE::CHOCOLATE_1_LAYER, ITEM_TYPE::CHOCOLATE_6_LAYER); }
bool IsRockCandy(ITEM_TYPE t) { return Between(t, ITEM_TYPE::ROCK_CANDY_1, ITEM_TYPE::ROCK_CANDY_6); }
bool IsCollectible(ITEM_TYPE t) { return Between(t, ITEM_TYPE::COLLECTIBLE_1, ITEM_TYPE::COLLECTIBLE_20); }
bool Destroyable(ITEM_TYPE t) { return !IsCollectible(t); }

bool Matchable(ITEM_TYPE t) {
  // An exclusion list: a type added to the enum counts as matchable until it is named here.
  // Collectibles 10 to 20 are not excluded and so pass.
  return t != ITEM_TYPE::COOKIE_RAINBOW && t != ITEM_TYPE::MARSHMALLOW && !IsChocolate(t) && !IsRockCandy(t) &&
         !Between(t, ITEM_TYPE::COLLECTIBLE_1, ITEM_TYPE::COLLECTIBLE_9);
}

bool MovableType(ITEM_TYPE t) { return !IsChocolate(t) && !IsRockCandy(t); }

bool IsColumnBreaker(ITEM_TYPE c) {
  const int v = Value(c);
  return v >= 4 && v <= 24 && v % 4 == 0;
}
bool IsRowBreaker(ITEM_TYPE c) {
  const int v = Value(c);
  return v >= 5 && v <= 25 && (v - 5) % 4 == 0;
}
bool IsBombBreaker(ITEM_TYPE c) {
  const int v = Value(c);
  return v >= 6 && v <= 26 && (v - 6) % 4 == 0;
}
bool IsXBreaker(ITEM_TYPE c) { return Between(c, ITEM_TYPE::COOKIE_1_X_BREAKER, ITEM_TYPE::COOKIE_6_X_BREAKER); }
bool IsBreaker(ITEM_TYPE c) { return IsColumnBreaker(c) || IsRowBreaker(c) || IsBombBreaker(c) || IsXBreaker(c); }

bool IsSpecialCombination(ITEM_TYPE a, ITEM_TYPE b) {
  auto rainbowWith = [](ITEM_TYPE rainbow, ITEM_TYPE other) {
    return rainbow == ITEM_TYPE::COOKIE_RAINBOW &&
           (IsCookie(other) || IsBreaker(other) || other == ITEM_TYPE::COOKIE_RAINBOW);
  };
  return rainbowWith(a, b) || rainbowWith(b, a) || (IsBreaker(a) && IsBreaker(b));
}

int FamilyColor(ITEM_TYPE c) {
  const int v = Value(c);
  // Integer division drops the position inside the block: 13 gives (13 - 3) / 4 + 1 = 3. X breaker
  // 50 also gives 50 - 47 = 3.
  if (v >= 3 && v <= 26) return (v - 3) / 4 + 1;
  if (v >= 48 && v <= 53) return v - 47;
  return 0;
}

ITEM_TYPE GetCookie(ITEM_TYPE c) {
  const int n = FamilyColor(c);
  // Colour 0 must be caught first, or 4 * 0 - 1 would cast -1 to a type.
  return n ? Type(4 * n - 1) : ITEM_TYPE::NONE;
}
ITEM_TYPE GetColumnBreaker(ITEM_TYPE c) {
  const int n = FamilyColor(c);
  return n ? Type(4 * n) : ITEM_TYPE::NONE;
}
ITEM_TYPE GetRowBreaker(ITEM_TYPE c) {
  const int n = FamilyColor(c);
  return n ? Type(4 * n + 1) : ITEM_TYPE::NONE;
}
ITEM_TYPE GetBombBreaker(ITEM_TYPE c) {
  const int n = FamilyColor(c);
  return n ? Type(4 * n + 2) : ITEM_TYPE::NONE;
}
ITEM_TYPE GetXBreaker(ITEM_TYPE c) {
  const int n = FamilyColor(c);
  return n ? Type(47 + n) : ITEM_TYPE::NONE;
}
ITEM_TYPE GetColRowBreaker(ITEM_TYPE c, engine::Vec3 d) {
  return std::abs(d.x) > std::abs(d.y) ? GetRowBreaker(c) : GetColumnBreaker(c);
}

// The range check keeps the cast inside the collectibles; 20 gives 73, which ColorOf turns back
// into 20.
ITEM_TYPE ColorToCollectible(int color) { return color >= 1 && color <= 20 ? Type(color + 53) : ITEM_TYPE::NONE; }

int ColorOf(ITEM_TYPE t) {
  if (const int n = FamilyColor(t)) return n;
  if (IsGingerbread(t)) return Value(t) - 28;
  if (IsRockCandy(t)) return Value(t) - 41;
  if (IsCollectible(t)) return Value(t) - 53;
  return 0;
}

}  // namespace item_rules

const char* GameStateName(GAME_STATE state) {
  switch (state) {
    case GAME_STATE::PREPARING_LEVEL: return "PREPARING_LEVEL";
    case GAME_STATE::WAITING_USER_SWAP: return "WAITING_USER_SWAP";
    case GAME_STATE::PRE_WIN_AUTO_PLAYING: return "PRE_WIN_AUTO_PLAYING";
    case GAME_STATE::OPENING_POPUP: return "OPENING_POPUP";
    case GAME_STATE::NO_MATCHES_REGENERATING: return "NO_MATCHES_REGENERATING";
    case GAME_STATE::DESTROYING_ITEMS: return "DESTROYING_ITEMS";
  }
  // Reached for a value that matches no case above.
  return "UNKNOWN";
}
