#pragma once
// Classification rules over piece types. Item's own tests (IsCookie(), Matchable(), ...) and its
// conversions (GetCookie(check), ...) are these functions applied to its type.
#include "core/vocabulary.h"
#include "engine/math.h"

namespace item_rules {

constexpr int Value(ITEM_TYPE t) { return static_cast<int>(t); }
constexpr ITEM_TYPE Type(int v) { return static_cast<ITEM_TYPE>(v); }

bool IsCookie(ITEM_TYPE t);
bool IsMarshmallow(ITEM_TYPE t);
bool IsGingerbread(ITEM_TYPE t);
bool IsChocolate(ITEM_TYPE t);
bool IsRockCandy(ITEM_TYPE t);
bool IsCollectible(ITEM_TYPE t);
bool Destroyable(ITEM_TYPE t);
bool Matchable(ITEM_TYPE t);
// Movable as far as the type goes; a cage in the cell also holds a piece (Item::Movable).
bool MovableType(ITEM_TYPE t);

bool IsColumnBreaker(ITEM_TYPE check);
bool IsRowBreaker(ITEM_TYPE check);
bool IsBombBreaker(ITEM_TYPE check);
bool IsXBreaker(ITEM_TYPE check);
bool IsBreaker(ITEM_TYPE check);
// A swap of these two is taken without a line: a rainbow with a plain cookie, a breaker or another
// rainbow, or two breakers.
bool IsSpecialCombination(ITEM_TYPE a, ITEM_TYPE b);

// Colour 1 to 6 of a member of a cookie family; 0 for anything else.
int FamilyColor(ITEM_TYPE check);
ITEM_TYPE GetCookie(ITEM_TYPE check);
ITEM_TYPE GetColumnBreaker(ITEM_TYPE check);
ITEM_TYPE GetRowBreaker(ITEM_TYPE check);
ITEM_TYPE GetBombBreaker(ITEM_TYPE check);
ITEM_TYPE GetXBreaker(ITEM_TYPE check);
// A row breaker when the swipe ran mostly sideways (|x| > |y|), else a column breaker.
ITEM_TYPE GetColRowBreaker(ITEM_TYPE check, engine::Vec3 direction);

// COLLECTIBLE_color for 1 to 20, NONE otherwise.
ITEM_TYPE ColorToCollectible(int color);
// The colour a concrete type carries (0 for none; placeholders have none until created).
int ColorOf(ITEM_TYPE t);

}  // namespace item_rules
