// Board: the areas special pieces clear, the one-by-one clearing of a colour, and the changing
// list of a rainbow combination that fires its converted breakers one wave at a time.
#include "board/board.h"
#include "board/item.h"
#include "board/node.h"
#include "core/configure.h"
#include "engine/object.h"
#include "engine/world.h"
#include "level/level_loader.h"

// ---------------------------------------------------------------------------------------------
// Areas: plain lists in board order; an existing cell without a piece gives an empty entry.

std::vector<Item*> Board::ColumnItems(int column) {
  std::vector<Item*> items;
  if (column < 0 || column >= level().column) return items;
  for (int i = 0; i < level().row; ++i)
    if (Node* n = GetNode(i, column)) items.push_back(n->item.get());
  return items;
}

std::vector<Item*> Board::RowItems(int row) {
  std::vector<Item*> items;
  if (row < 0 || row >= level().row) return items;
  for (int j = 0; j < level().column; ++j)
    if (Node* n = GetNode(row, j)) items.push_back(n->item.get());
  return items;
}

std::vector<Item*> Board::ItemAround(Node* node) {
  std::vector<Item*> items;
  if (!node) return items;
  for (int i = node->i - 1; i <= node->i + 1; ++i)
    for (int j = node->j - 1; j <= node->j + 1; ++j)
      if (Node* n = GetNode(i, j)) items.push_back(n->item.get());
  return items;
}

std::vector<Item*> Board::XCrossItems(Node* node) {
  std::vector<Item*> items;
  if (!node) return items;
  auto add = [&](int i, int j) {
    if (Node* n = GetNode(i, j); n && n->item) items.push_back(n->item.get());
  };
  for (int r = 0; r < level().row; ++r) {
    if (r == node->i) {
      add(r, node->j);
      continue;
    }
    const int d = r > node->i ? r - node->i : node->i - r;
    add(r, node->j - d);
    add(r, node->j + d);
  }
  return items;
}

// ---------------------------------------------------------------------------------------------
// Holding the board in DESTROYING_ITEMS. These routines overlap (two rainbows in one sweep, a
// clearing started during a changing list); the first one remembers the state it found and the
// last one to end puts it back, so no routine restores DESTROYING_ITEMS that another had set.

void Board::HoldDestroyingState() {
  if (destroyingRoutines++ == 0) stateBeforeDestroying = state;
  state = GAME_STATE::DESTROYING_ITEMS;
}

void Board::ReleaseDestroyingState() {
  if (destroyingRoutines == 0) return;
  // Only our own DESTROYING_ITEMS is undone: a state another routine set meanwhile (the end of a
  // dead-board re-colouring opening the board) is newer than the one found, which may be stale.
  if (--destroyingRoutines == 0 && state == GAME_STATE::DESTROYING_ITEMS) state = stateBeforeDestroying;
}

// ---------------------------------------------------------------------------------------------
// Same-colour clearing

void Board::DestroySameColorList() { StartRoutine(StartDestroySameColorList(), "StartDestroySameColorList"); }

engine::Routine Board::StartDestroySameColorList() {
  HoldDestroyingState();
  co_await engine::Wait(0.1);
  // The list may grow while we walk it: a later clearing appends its colour to the same list.
  for (size_t k = 0; k < sameColorList.size(); ++k) {
    Item* piece = sameColorList[k].get();
    if (!piece || piece->destroying) continue;  // gone or going already: no wait for it
    world().particles().Spawn(Configure::RainbowExplosion(), piece->gameObject->position());
    piece->Destroy(false);
    co_await engine::Wait(0.1);
  }
  sameColorList.clear();
  ReleaseDestroyingState();
  FindMatches();
}

// ---------------------------------------------------------------------------------------------
// Changing list: the breakers a rainbow made, fired one at a time, each after the previous wave
// and its refill have settled.

void Board::DestroyChangingList() { StartRoutine(StartDestroyChangingList(), "StartDestroyChangingList"); }

engine::Routine Board::StartDestroyChangingList() {
  HoldDestroyingState();
  co_await engine::Wait(0.5);
  for (size_t k = 0; k < changingList.size(); ++k) {
    // A breaker that fell explodes where it is now; one an earlier wave took is passed over.
    if (Item* piece = changingList[k].get()) piece->Destroy(false);
    while (destroyingItems > 0) co_await engine::Wait(0.1);
    co_await engine::EndOfFrame();
    Drop();
    while (droppingItems > 0) co_await engine::Wait(0.1);
    co_await engine::EndOfFrame();
  }
  changingList.clear();
  ReleaseDestroyingState();
  FindMatches();
}
