#pragma once
// Item: one piece on the board. It is created in a cell, may change its type in place, follows a
// swipe, falls, and is destroyed by shrinking away, leaving its follow-up piece behind.
#include <string>
#include <vector>

#include "core/item_rules.h"
#include "core/vocabulary.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/tween.h"

class Board;
class Node;

class Item : public engine::Behaviour {
 public:
  Board* board = nullptr;
  Node* node = nullptr;
  int color = 0;
  ITEM_TYPE type = ITEM_TYPE::NONE;
  ITEM_TYPE next = ITEM_TYPE::NONE;
  BREAKER_EFFECT effect = BREAKER_EFFECT::NORMAL;
  bool drag = false;
  bool nextSound = true;
  bool destroying = false;
  bool dropping = false;
  bool changing = false;
  engine::Vec3 mousePostion;
  engine::Vec3 deltaPosition;
  engine::Vec3 swapDirection;
  Node* neighborNode = nullptr;
  engine::Handle<Item> swapItem;
  std::vector<engine::Vec3> dropPath;

  void Update() override;

  // Classification of this piece (the shared rules over its type).
  bool IsCookie() const { return item_rules::IsCookie(type); }
  bool IsMarshmallow() const { return item_rules::IsMarshmallow(type); }
  bool IsGingerbread() const { return item_rules::IsGingerbread(type); }
  bool IsChocolate() const { return item_rules::IsChocolate(type); }
  bool IsRockCandy() const { return item_rules::IsRockCandy(type); }
  bool IsCollectible() const { return item_rules::IsCollectible(type); }
  bool Destroyable() const { return item_rules::Destroyable(type); }
  bool Matchable() const { return item_rules::Matchable(type); }
  bool Movable() const;
  ITEM_TYPE OriginCookieType() const;
  static bool IsColumnBreaker(ITEM_TYPE check) { return item_rules::IsColumnBreaker(check); }
  static bool IsRowBreaker(ITEM_TYPE check) { return item_rules::IsRowBreaker(check); }
  static bool IsBombBreaker(ITEM_TYPE check) { return item_rules::IsBombBreaker(check); }
  static bool IsXBreaker(ITEM_TYPE check) { return item_rules::IsXBreaker(check); }
  static bool IsBreaker(ITEM_TYPE check) { return item_rules::IsBreaker(check); }
  static ITEM_TYPE GetCookie(ITEM_TYPE check) { return item_rules::GetCookie(check); }
  static ITEM_TYPE GetColumnBreaker(ITEM_TYPE check) { return item_rules::GetColumnBreaker(check); }
  static ITEM_TYPE GetRowBreaker(ITEM_TYPE check) { return item_rules::GetRowBreaker(check); }
  static ITEM_TYPE GetBombBreaker(ITEM_TYPE check) { return item_rules::GetBombBreaker(check); }
  static ITEM_TYPE GetXBreaker(ITEM_TYPE check) { return item_rules::GetXBreaker(check); }
  static ITEM_TYPE GetColRowBreaker(ITEM_TYPE check, engine::Vec3 direction) {
    return item_rules::GetColRowBreaker(check, direction);
  }

  // Type changes in place: the piece keeps its object and links, only its picture changes.
  void GenerateColor(int except);
  void ChangeSpriteAndType(int itemColor);
  void ChangeToRainbow();
  void ChangeToBombBreaker();
  void ChangeToXBreaker();
  void ChangeToColRowBreaker();
  void ChangeToGingerbread(ITEM_TYPE check);
  void SetRandomNextType();

  // The swipe and the swap.
  engine::Vec3 GetMousePosition() const;
  void SwapDirection(engine::Vec3 delta);
  void Swap(bool forced);
  void OnStartSwap();
  void OnCompleteSwap(const engine::TweenArgs& args);
  void SwapItem();
  void SwapItemBack();
  void OnStartSwapBack();
  void OnCompleteSwapBack();
  void Reset();

  // Falling.
  void Drop();
  void OnStartDrop();
  void OnCompleteDrop();

  // Destruction.
  void Destroy(bool forced);
  void OnStartDestroy();
  void OnCompleteDestroy();
  engine::Routine ResetDestroying();

  // Effects of pieces that clear nothing else.
  void CookieExplosion();
  void GingerbreadExplosion();
  void MarshmallowExplosion();
  void ChocolateExplosion();
  void RockCandyExplosion();
  void CollectibleExplosion();
  void RainbowExplosion();

  // Breaker explosions.
  void ColumnBreakerExplosion();
  void RowBreakerExplosion();
  void BombBreakerExplosion();
  void XBreakerExplosion();
  void BigColumnBreakerExplosion();
  void BigRowBreakerExplosion();
  void CrossBreakerExplosion();
  void BombXBreakerExplosion();
  void CrossXBreakerExplosion();

  // Areas cleared around this piece (-1: its own column or row) and the one-by-one clearing of a
  // colour.
  void ColumnDestroy(int col);
  void RowDestroy(int row);
  void BombBreakerDestroy();
  void XBreakerDestroy();
  void DestroyItemsSameColor(int color);

  // Combinations of two special pieces, tried in this order by a swap.
  void RainbowDestroy(Item* thisItem, Item* otherItem);
  void TwoColRowBreakerDestroy(Item* thisItem, Item* otherItem);
  void TwoBombBreakerDestroy(Item* thisItem, Item* otherItem);
  void TwoXBreakerDestory(Item* thisItem, Item* otherItem);
  void ColRowBreakerAndBombBreakerDestroy(Item* thisItem, Item* otherItem);
  void ColRowBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem);
  void BombBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem);
  // Rainbow with a breaker: the cookies of `color` become breakers of that kind, queued to fire.
  void ChangeItemsType(int color, ITEM_TYPE changeToType);
  // A breaker paired with a bomb grows, then sweeps three lines.
  void ChangeToBig();
  void CompleteChangeToBig();

 private:
  // Copies the picture of a template onto this piece.
  void TakeSpriteOf(const std::string& templatePath);
  void SetSortingOrder(int order);
};

// Template path of a concrete piece type; empty for NONE and the placeholders.
std::string ItemTemplatePath(ITEM_TYPE type);
