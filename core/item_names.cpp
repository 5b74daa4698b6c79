/*
 * Turns colour numbers and piece types into their words, and words back into numbers and types.
 * ItemName builds a name from the item_rules tests, the colour word and the family suffix.
 * ItemTypeFromName keeps no second list: it runs ItemName over the type values once and searches
 * the result, so a renamed piece changes in both directions.
 */
#include "core/item_names.h"

#include <map>

#include "core/item_rules.h"

namespace item_names {

namespace {
const char* const kColourWords[6] = {"blue", "green", "orange", "purple", "red", "yellow"};
}  // namespace

const char* ColourWord(int colour) { return colour >= 1 && colour <= 6 ? kColourWords[colour - 1] : nullptr; }

int ColourOfWord(std::string_view word) {
  for (int k = 0; k < 6; ++k)
    if (word == kColourWords[k]) return k + 1;
  return 0;
}

const char* FamilyKind(ITEM_TYPE type) {
  using namespace item_rules;
  // Null means outside the families, while "" is a valid answer for the plain cookie, so callers
  // must test the pointer, not the text.
  if (!FamilyColor(type)) return nullptr;
  if (IsCookie(type)) return "";
  if (IsColumnBreaker(type)) return "_column_breaker";
  if (IsRowBreaker(type)) return "_row_breaker";
  if (IsBombBreaker(type)) return "_bomb_breaker";
  return "_x_breaker";
}

std::string ItemName(ITEM_TYPE type) {
  using namespace item_rules;
  const int v = Value(type);
  if (const char* kind = FamilyKind(type)) return std::string(ColourWord(FamilyColor(type))) + kind;
  switch (type) {
    case ITEM_TYPE::COOKIE_RAMDOM: return "random_item";
    case ITEM_TYPE::COOKIE_RAINBOW: return "rainbow";
    case ITEM_TYPE::MARSHMALLOW: return "marshmallow";
    case ITEM_TYPE::GINGERBREAD_RANDOM: return "generic_gingerbread";
    case ITEM_TYPE::ROCK_CANDY_RANDOM: return "generic_rock_candy";
    default: break;
  }
  if (IsGingerbread(type)) return std::string(ColourWord(ColorOf(type))) + "_gingerbread";
  if (IsRockCandy(type)) return std::string(ColourWord(ColorOf(type))) + "_rock_candy";
  // Layers count from 1: CHOCOLATE_1_LAYER itself gives 0 + 1, hence "chocolate_1".
  if (IsChocolate(type)) return "chocolate_" + std::to_string(v - Value(ITEM_TYPE::CHOCOLATE_1_LAYER) + 1);
  if (IsCollectible(type)) return "collectible_" + std::to_string(ColorOf(type));
  return {};
}

ITEM_TYPE ItemTypeFromName(std::string_view name) {
  static const std::map<std::string, ITEM_TYPE, std::less<>> table = [] {
    std::map<std::string, ITEM_TYPE, std::less<>> t;
    // COLLECTIBLE_20 bounds the scan, so a type valued above it would not be found by name.
    for (int v = 1; v <= item_rules::Value(ITEM_TYPE::COLLECTIBLE_20); ++v) t[ItemName(item_rules::Type(v))] = item_rules::Type(v);
    return t;
  }();
  auto it = table.find(name);
  return it == table.end() ? ITEM_TYPE::NONE : it->second;
}

}  // namespace item_names
