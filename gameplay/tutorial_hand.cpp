#include "gameplay/tutorial_hand.h"

#include <vector>

#include "board/board.h"
#include "board/item.h"
#include "board/node.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "level/level_loader.h"

namespace {

// The drawn hand: 96 x 96 picture units over this many world units, fingertip at (38, 8).
constexpr float kHandSize = 1.1f;
const engine::Vec3 kTipToCentre{(48 - 38) / 96.f * kHandSize, -(48 - 8) / 96.f * kHandSize, 0};

Item* PlainCookie(const Node* node) {
  Item* piece = node ? node->item.get() : nullptr;
  return piece && piece->IsCookie() && piece->Movable() ? piece : nullptr;
}

// Colours of the matchable pieces by cell (0 for none), to try swaps on.
struct Colours {
  int rows, columns;
  std::vector<int> c;
  int at(int i, int j) const { return i < 0 || j < 0 || i >= rows || j >= columns ? 0 : c[i * columns + j]; }
  bool LinesUp(int i, int j) const {
    const int colour = at(i, j);
    if (colour == 0) return false;
    auto run = [&](int di, int dj) {
      int n = 0;
      for (int k = 1; at(i + k * di, j + k * dj) == colour; ++k) ++n;
      return n;
    };
    return run(0, -1) + run(0, 1) >= 2 || run(-1, 0) + run(1, 0) >= 2;
  }
};

}  // namespace

TutorialHand::Swipe TutorialHand::FindSwipe(const Board& board) {
  const LevelLoader* level = LevelLoader::instance;
  if (!level) return {};
  Colours grid{level->row, level->column, std::vector<int>(static_cast<size_t>(level->row * level->column), 0)};
  for (int i = 0; i < grid.rows; ++i)
    for (int j = 0; j < grid.columns; ++j) {
      const Node* node = board.GetNode(i, j);
      const Item* piece = node ? node->item.get() : nullptr;
      if (piece && piece->Matchable()) grid.c[i * grid.columns + j] = piece->color;
    }
  for (int i = 0; i < grid.rows; ++i)
    for (int j = 0; j < grid.columns; ++j) {
      Node* from = board.GetNode(i, j);
      if (!PlainCookie(from)) continue;
      for (Node* to : {from->RightNeighbor(), from->BottomNeighbor()}) {
        if (!PlainCookie(to) || grid.at(i, j) == grid.at(to->i, to->j)) continue;
        std::swap(grid.c[i * grid.columns + j], grid.c[to->i * grid.columns + to->j]);
        const bool matches = grid.LinesUp(i, j) || grid.LinesUp(to->i, to->j);
        std::swap(grid.c[i * grid.columns + j], grid.c[to->i * grid.columns + to->j]);
        if (matches) return {from, to};
      }
    }
  return {};
}

void TutorialHand::Start() {
  sprite_ = gameObject->GetComponent<engine::SpriteRenderer>();
  StartRoutine(Demonstrate(), "Demonstrate");
}

bool TutorialHand::BoardWaits() const {
  return board && board->state == GAME_STATE::WAITING_USER_SWAP && !board->lockSwap && board->matching == 0 &&
         !world().input().GetMouseButton();
}

void TutorialHand::Update() {
  if (!board) return;
  // The first move spent is the end of the lesson. Moves only counted from the first wait for a
  // swipe (the board sets them as it builds), and moves given on top raise the mark.
  if (board->state == GAME_STATE::WAITING_USER_SWAP && moves_ < 0) moves_ = board->moveLeft;
  if (moves_ >= 0 && board->moveLeft > moves_) moves_ = board->moveLeft;
  if (moves_ >= 0 && board->moveLeft < moves_) {
    world().Destroy(gameObject);
    return;
  }
  // A touch stops the lesson at once; it starts over from the beginning once the board is quiet.
  if (world().input().GetMouseButtonDown()) {
    StopRoutine("Demonstrate");
    world().tweens().StopByName(gameObject, "Swipe");
    swiping_ = false;
    StartRoutine(Demonstrate(), "Demonstrate");
  }
  if (sprite_) sprite_->enabled = swiping_ && BoardWaits();
}

engine::Routine TutorialHand::Demonstrate() {
  for (;;) {
    swiping_ = false;
    // Quiet for a moment first: a swap the player just made may still be under way.
    co_await engine::Wait(0.8);
    while (!BoardWaits()) co_await engine::NextFrame();
    const Swipe swipe = FindSwipe(*board);
    if (!swipe.from) {
      co_await engine::Wait(0.5);
      continue;
    }
    const engine::Vec3 from = swipe.from->item->gameObject->position() + kTipToCentre;
    const engine::Vec3 to = swipe.to->item->gameObject->position() + kTipToCentre;
    gameObject->transform.localPosition = from;
    swiping_ = true;
    co_await engine::Wait(0.3);  // rest on the piece first, so it reads as a press
    world().tweens().MoveTo(gameObject, to, {.time = swipeTime, .ease = engine::Ease::EaseInOutSine, .name = "Swipe"});
    co_await engine::Wait(swipeTime + restTime);
    swiping_ = false;
    co_await engine::Wait(0.4);
  }
}

void AddTutorialHand(engine::World& world, Board& board) {
  if (!LevelLoader::instance || LevelLoader::instance->level != 1) return;
  engine::GameObject* hand = world.CreateObject("TutorialHand");
  auto* sprite = hand->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = "UI/hand";
  sprite->sortingLayer = "On Top UI";
  sprite->drawSize = {kHandSize, kHandSize};
  sprite->enabled = false;
  hand->AddComponent<TutorialHand>()->board = &board;
}
