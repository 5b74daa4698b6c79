// Board: how many marshmallows and collectibles the refill may still add.
#include "board/board.h"
#include "board/item.h"
#include "board/node.h"
#include "level/level_loader.h"

// The list may hold null entries, which count as zero.
int Board::MarshmallowOnBoard() const {
  int n = 0;
  for (const Item* p : GetListItems()) n += p && p->IsMarshmallow() ? 1 : 0;
  return n;
}

// Colour 0 counts collectibles of every colour; any other value counts that colour alone.
int Board::CollectibleOnBoard(int color) const {
  int n = 0;
  for (const Item* p : GetListItems()) n += p && p->IsCollectible() && (color == 0 || p->color == color) ? 1 : 0;
  return n;
}

// Slots with a marshmallow goal add up what they still need, and the level's margin goes on top.
// With 5 left and a margin of 2, the answer is true up to 6 on the board and false from 7. Without
// such a goal it is false whatever the margin.
bool Board::CheckGenerateMarshmallow() {
  const LevelLoader& l = level();
  const TARGET_TYPE types[4] = {l.target1Type, l.target2Type, l.target3Type, l.target4Type};
  const int left[4] = {target1Left, target2Left, target3Left, target4Left};
  bool goal = false;
  int missing = 0;
  for (int k = 0; k < 4; ++k)
    if (types[k] == TARGET_TYPE::MARSHMALLOW) {
      goal = true;
      missing += left[k];
    }
  return goal && MarshmallowOnBoard() < l.marshmallowMoreThanTarget + missing;
}

// One entry stands for each piece a goal still lacks on the board: 3 left with 1 present gives two
// entries of that colour, and a goal already covered gives none. The list is empty when no slot
// wants collectibles or the board holds its maximum, counted over all colours.
std::vector<ITEM_TYPE> Board::CheckGenerateCollectible() {
  const LevelLoader& l = level();
  const TARGET_TYPE types[4] = {l.target1Type, l.target2Type, l.target3Type, l.target4Type};
  const int colors[4] = {l.target1Color, l.target2Color, l.target3Color, l.target4Color};
  const int left[4] = {target1Left, target2Left, target3Left, target4Left};
  bool goal = false;
  for (TARGET_TYPE t : types) goal |= t == TARGET_TYPE::COLLECTIBLE;
  if (!goal || CollectibleOnBoard(0) >= l.collectibleMaxOnBoard) return {};
  std::vector<ITEM_TYPE> quota;
  for (int k = 0; k < 4; ++k) {
    if (types[k] != TARGET_TYPE::COLLECTIBLE) continue;
    const int onBoard = CollectibleOnBoard(colors[k]);
    for (int n = onBoard; n < left[k]; ++n) quota.push_back(ColorToCollectible(colors[k]));
  }
  return quota;
}
