#pragma once
// The names the game gives colours and pieces: the colour words (the stems of the cookies'
// pictures, and how a level names its colours) and the tile name of every piece type in level files.
#include <string>
#include <string_view>

#include "core/vocabulary.h"

namespace item_names {

// "blue", "green", "orange", "purple", "red", "yellow" for colours 1 to 6; nullptr for any other.
const char* ColourWord(int colour);
// The colour a word names, 1 to 6; 0 for any other text (the comparison is exact).
int ColourOfWord(std::string_view word);

// A cookie family member's kind after its colour word: "" for the plain cookie, then
// "_column_breaker", "_row_breaker", "_bomb_breaker", "_x_breaker"; nullptr outside the families.
const char* FamilyKind(ITEM_TYPE type);

// The tile name of a type in level files ("blue_bomb_breaker", "random_item", "collectible_7");
// "" for NONE and for values outside the enumeration.
std::string ItemName(ITEM_TYPE type);
// The type a tile name stands for; NONE for a name of none (exact and case-sensitive).
ITEM_TYPE ItemTypeFromName(std::string_view name);

}  // namespace item_names
