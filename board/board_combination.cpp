// Combinations: two special pieces swapped together. The swap tries the seven operations in a
// fixed order; each acts only on its own pair of kinds, so at most one of them does anything.
// Most set the pieces' explosion effects and reuse the explosions; the rainbow ones run routines.
#include "board/board.h"
#include "board/item.h"
#include "board/node.h"
#include "core/configure.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "level/level_loader.h"

namespace {

bool IsColRow(const Item* p) { return Item::IsColumnBreaker(p->type) || Item::IsRowBreaker(p->type); }
bool IsBomb(const Item* p) { return Item::IsBombBreaker(p->type); }
bool IsX(const Item* p) { return Item::IsXBreaker(p->type); }
bool IsRainbow(const Item* p) { return p->type == ITEM_TYPE::COOKIE_RAINBOW; }

// One piece of each kind, whichever of the two was dragged.
template <class A, class B>
bool OneOfEach(const Item* x, const Item* y, A isA, B isB) {
  return (isA(x) && isB(y)) || (isA(y) && isB(x));
}

// Both pieces go, the dragged one first, and a clearing routine picks up what falls.
void DestroyBoth(Item* moved, Item* partner) {
  moved->Destroy(false);
  partner->Destroy(false);
  moved->board->FindMatches();
}

}  // namespace

void Item::RainbowDestroy(Item* thisItem, Item* otherItem) {
  if (!thisItem || !otherItem) return;
  if (thisItem->IsCollectible() || otherItem->IsCollectible()) return;
  if (IsRainbow(thisItem) && IsRainbow(otherItem)) {
    board->DoubleRainbowDestroy();
    thisItem->Destroy(false);
    otherItem->Destroy(false);
    return;
  }
  Item* rainbow = IsRainbow(thisItem) ? thisItem : IsRainbow(otherItem) ? otherItem : nullptr;
  if (!rainbow) return;
  Item* other = rainbow == thisItem ? otherItem : thisItem;
  if (other->IsCookie()) {
    rainbow->Destroy(false);
    rainbow->DestroyItemsSameColor(other->color);
  } else if (IsBreaker(other->type)) {
    // The partner breaker itself is neither converted nor destroyed here.
    rainbow->ChangeItemsType(other->color, other->type);
    rainbow->Destroy(false);
  }
}

void Item::TwoColRowBreakerDestroy(Item* thisItem, Item* otherItem) {
  if (!thisItem || !otherItem || !IsColRow(thisItem) || !IsColRow(otherItem)) return;
  thisItem->effect = BREAKER_EFFECT::CROSS;
  otherItem->effect = BREAKER_EFFECT::NONE;
  DestroyBoth(thisItem, otherItem);
}

void Item::TwoBombBreakerDestroy(Item* thisItem, Item* otherItem) {
  if (!thisItem || !otherItem || !IsBomb(thisItem) || !IsBomb(otherItem)) return;
  DestroyBoth(thisItem, otherItem);
}

void Item::TwoXBreakerDestory(Item* thisItem, Item* otherItem) {
  if (!thisItem || !otherItem || !IsX(thisItem) || !IsX(otherItem)) return;
  DestroyBoth(thisItem, otherItem);
}

void Item::ColRowBreakerAndBombBreakerDestroy(Item* thisItem, Item* otherItem) {
  if (!thisItem || !otherItem || !OneOfEach(thisItem, otherItem, IsColRow, IsBomb)) return;
  Item* breaker = IsColRow(thisItem) ? thisItem : otherItem;
  Item* bomb = breaker == thisItem ? otherItem : thisItem;
  breaker->effect = IsRowBreaker(breaker->type) ? BREAKER_EFFECT::BIG_ROW_BREAKER : BREAKER_EFFECT::BIG_COLUMN_BREAKER;
  // The bomb is swept as a plain cookie; it keeps its picture for the moment it has left.
  bomb->type = GetCookie(bomb->type);
  breaker->ChangeToBig();
}

void Item::ColRowBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
  if (!thisItem || !otherItem || !OneOfEach(thisItem, otherItem, IsColRow, IsX)) return;
  thisItem->effect = BREAKER_EFFECT::CROSS_X_BREAKER;
  otherItem->type = GetCookie(otherItem->type);
  DestroyBoth(thisItem, otherItem);
}

void Item::BombBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
  if (!thisItem || !otherItem || !OneOfEach(thisItem, otherItem, IsBomb, IsX)) return;
  thisItem->effect = BREAKER_EFFECT::BOMB_X_BREAKER;
  otherItem->type = GetCookie(otherItem->type);
  DestroyBoth(thisItem, otherItem);
}

// ---------------------------------------------------------------------------------------------
// Rainbow with a breaker: the cookies of the breaker's colour become breakers of its kind.

void Item::ChangeItemsType(int color, ITEM_TYPE changeToType) {
  for (Item* piece : board->GetListItems()) {
    if (!piece || piece->color != color || !piece->IsCookie()) continue;
    world().particles().Spawn(Configure::RainbowExplosion(), piece->gameObject->position());
    if (IsColumnBreaker(changeToType) || IsRowBreaker(changeToType)) piece->ChangeToColRowBreaker();
    else if (IsBombBreaker(changeToType)) piece->ChangeToBombBreaker();
    else if (IsXBreaker(changeToType)) piece->ChangeToXBreaker();
    board->changingList.emplace_back(piece);
  }
  board->DestroyChangingList();
}

// ---------------------------------------------------------------------------------------------
// A column or row breaker with a bomb grows before its wide sweep.

void Item::ChangeToBig() {
  if (changing) return;
  changing = true;
  if (auto* sprite = gameObject->GetComponent<engine::SpriteRenderer>()) sprite->sortingLayer = "Effect";
  engine::TweenOptions grow;
  grow.time = Configure::instance->changingTime;
  grow.ease = engine::Ease::Linear;
  grow.onComplete = [this](const engine::TweenArgs&) { CompleteChangeToBig(); };
  world().tweens().ScaleTo(gameObject, {2.5f, 2.5f, 0}, std::move(grow));
}

void Item::CompleteChangeToBig() {
  Destroy(false);
  board->FindMatches();
}

// ---------------------------------------------------------------------------------------------
// Two rainbows: the whole board, column by column.

void Board::DoubleRainbowDestroy() { StartRoutine(DestroyWholeBoard(), "DestroyWholeBoard"); }

engine::Routine Board::DestroyWholeBoard() {
  for (int c = 0; c < level().column; ++c) {
    for (Item* piece : ColumnItems(c)) {
      if (!piece || !piece->Destroyable()) continue;
      world().particles().Spawn(Configure::RainbowExplosion(), piece->gameObject->position());
      piece->Destroy(false);  // a caged piece only loses its cage
    }
    co_await engine::Wait(0.2);
  }
  FindMatches();
}
