// Item: following a swipe, the swap of two pieces and its undoing.
#include <any>
#include <cmath>

#include "board/board.h"
#include "board/board_input_gate.h"
#include "board/item.h"
#include "board/node.h"
#include "core/configure.h"
#include "engine/object.h"
#include "engine/world.h"
#include "ui/audio_manager.h"

namespace {

// Sends a piece left between cells by a swap that was broken up back to the cell it stands in.
void BackToCell(Item* piece) {
  if (!piece || !piece->node || piece->dropping) return;
  const engine::Vec3 target = piece->board->NodeLocalPosition(piece->node->i, piece->node->j);
  const engine::Vec3 at = piece->gameObject->transform.localPosition;
  // A cell further down is reached by falling; one beside is gone back to like a swap back.
  if (at.y - target.y > 0.1f) {
    piece->Drop();
    return;
  }
  if ((at - target).Magnitude() < 0.01f) return;
  engine::TweenOptions back;
  back.time = Configure::instance->swapTime;
  back.ease = engine::Ease::Linear;
  // A refill meanwhile may move it on again: it then carries on to its new cell.
  back.onComplete = [handle = engine::Handle<Item>(piece)](const engine::TweenArgs&) { BackToCell(handle.get()); };
  piece->world().tweens().MoveTo(piece->gameObject, target, std::move(back));
}

bool Neighbours(const Node* a, const Node* b) { return std::abs(a->i - b->i) + std::abs(a->j - b->j) == 1; }

// The partner's side of a swap or of its undoing. Should the moved piece be destroyed on the way
// (input stays open during a cascade), its own completion never comes and the cells are never
// exchanged: the partner then goes back to the cell it still stands in.
engine::TweenCallback PartnerLanded(Item* mover, Item* partner) {
  return [mover = engine::Handle<Item>(mover), partner = engine::Handle<Item>(partner)](const engine::TweenArgs&) {
    if (!mover.get()) BackToCell(partner.get());
  };
}

}  // namespace

void Item::Update() {
  if (!drag) return;
  // The board may have shut since the press, earlier in this frame than its own update.
  if (!board || !board->InputOpen()) {
    drag = false;
    return;
  }
  deltaPosition = mousePostion - GetMousePosition();
  if (swapDirection == engine::Vec3::Zero()) SwapDirection(deltaPosition);
}

engine::Vec3 Item::GetMousePosition() const {
  return world().camera().ScreenToWorld(world().input().mousePosition());
}

void Item::SwapDirection(engine::Vec3 delta) {
  deltaPosition = delta;
  // A swipe is the player's: none starts while the board does not take input.
  if (!board || !board->InputOpen()) {
    Reset();
    return;
  }
  if (delta.Magnitude() <= 0.1f) return;
  const float ax = std::abs(delta.x), ay = std::abs(delta.y);
  if (ax > ay) swapDirection.x = delta.x > 0 ? 1.f : -1.f;
  else if (ax < ay) swapDirection.y = delta.y > 0 ? 1.f : -1.f;

  // The delta runs from the pointer back to the start: +x means the pointer went left.
  Node* candidate = nullptr;
  if (node) {
    if (swapDirection.x > 0) candidate = node->LeftNeighbor();
    else if (swapDirection.x < 0) candidate = node->RightNeighbor();
    else if (swapDirection.y > 0) candidate = node->BottomNeighbor();
    else if (swapDirection.y < 0) candidate = node->TopNeighbor();
  }
  // A piece in motion (still swapping, falling or shrinking away) takes no part in a new swap: the
  // two moves would leave pieces between cells.
  auto still = [this](const Item* p) { return !world().tweens().IsMovingOrScaling(p->gameObject); };
  if (candidate && candidate->item && candidate->item->Movable() && still(this) && still(candidate->item.get()))
    neighborNode = candidate;
  if (neighborNode && node && board->inputGate && !board->inputGate->AllowSwap(*node, *neighborNode))
    neighborNode = nullptr;

  if (neighborNode && neighborNode->item) {
    swapItem = neighborNode->item.get();
    board->touchedItem = this;
    board->swappedItem = swapItem.get();
    Swap(false);
  } else {
    Reset();
  }
}

void Item::Swap(bool forced) {
  if (swapDirection == engine::Vec3::Zero() || !neighborNode || !swapItem) return;
  Item* partner = swapItem.get();
  const float time = Configure::instance->swapTime;
  const engine::Vec3 mine = gameObject->transform.localPosition;
  const engine::Vec3 theirs = partner->gameObject->transform.localPosition;

  engine::TweenOptions own;
  own.time = time;
  own.ease = engine::Ease::Linear;
  own.onStart = [this](const engine::TweenArgs&) { OnStartSwap(); };
  own.onComplete = [this](const engine::TweenArgs& args) { OnCompleteSwap(args); };
  own.onCompleteParams["forced"] = forced;
  world().tweens().MoveTo(gameObject, theirs, std::move(own));

  engine::TweenOptions other;
  other.time = time;
  other.ease = engine::Ease::Linear;
  other.onComplete = PartnerLanded(this, partner);
  world().tweens().MoveTo(partner->gameObject, mine, std::move(other));
}

void Item::OnStartSwap() {
  SetSortingOrder(1);
  if (AudioManager::instance) AudioManager::instance->SwapAudio();
  // A dead board keeps swaps locked until its re-coloured board has cleared.
  if (board->state != GAME_STATE::NO_MATCHES_REGENERATING) board->lockSwap = false;
  board->HideHint();
  board->dropTime = 1;
}

void Item::OnCompleteSwap(const engine::TweenArgs& args) {
  bool forced = false;
  if (auto it = args.find("forced"); it != args.end()) forced = std::any_cast<bool>(it->second);
  SetSortingOrder(0);
  Item* partner = swapItem.get();
  // Input stays open during a cascade: while the two were swapping, the partner may have been
  // destroyed or a refill may have moved either piece on. Then the swap no longer applies, and
  // each piece goes on to the cell it now stands in.
  const bool stillNeighbours = partner && neighborNode && node && node->item.get() == this &&
                               partner->node == neighborNode && neighborNode->item.get() == partner &&
                               Neighbours(node, neighborNode);
  if (!stillNeighbours) {
    Reset();
    BackToCell(this);
    BackToCell(partner);
    return;
  }
  SwapItem();

  auto count = [](Item* piece) {
    auto run = piece->node ? piece->node->FindMatches(FIND_DIRECTION::NONE, 3) : std::nullopt;
    return run ? static_cast<int>(run->size()) : 0;
  };
  const int own = count(this);
  const int theirs = count(partner);

  const bool combination = item_rules::IsSpecialCombination(type, partner->type);

  if (own == 0 && theirs == 0 && !combination && !forced && Configure::instance->checkSwap) {
    const float time = Configure::instance->swapTime;
    engine::TweenOptions back;
    back.time = time;
    back.ease = engine::Ease::Linear;
    back.onStart = [this](const engine::TweenArgs&) { OnStartSwapBack(); };
    back.onComplete = [this](const engine::TweenArgs&) { OnCompleteSwapBack(); };
    const engine::Vec3 mine = gameObject->transform.localPosition;
    const engine::Vec3 other = partner->gameObject->transform.localPosition;
    world().tweens().MoveTo(gameObject, other, std::move(back));
    engine::TweenOptions partnerBack;
    partnerBack.time = time;
    partnerBack.ease = engine::Ease::Linear;
    partnerBack.onComplete = PartnerLanded(this, partner);
    world().tweens().MoveTo(partner->gameObject, mine, std::move(partnerBack));
    return;
  }

  if (!forced) {
    --board->moveLeft;
    board->ShowMovesLeft();
    board->refillWaves = 0;
  }

  if (combination) {
    RainbowDestroy(this, partner);
    TwoColRowBreakerDestroy(this, partner);
    TwoBombBreakerDestroy(this, partner);
    TwoXBreakerDestory(this, partner);
    ColRowBreakerAndBombBreakerDestroy(this, partner);
    ColRowBreakerAndXBreakerDestroy(this, partner);
    BombBreakerAndXBreakerDestroy(this, partner);
    Reset();
    return;
  }

  // The special piece the swap forms; the swipe's direction picks row or column.
  const engine::Vec3 v = gameObject->transform.localPosition - partner->gameObject->transform.localPosition;
  if (own == 4) next = GetColRowBreaker(type, v);
  else if (theirs == 4) partner->next = GetColRowBreaker(partner->type, v);
  else if (own > 4) next = ITEM_TYPE::COOKIE_RAINBOW;
  else if (theirs > 4) partner->next = ITEM_TYPE::COOKIE_RAINBOW;
  board->FindMatches();
  Reset();
}

void Item::SwapItem() {
  Item* partner = swapItem.get();
  Node* from = node;
  Node* to = neighborNode;
  if (!partner || !from || !to) return;
  from->item = partner;
  to->item = this;
  partner->node = from;
  node = to;
  gameObject->SetParent(to->gameObject, true);
}

void Item::SwapItemBack() {
  Item* partner = swapItem.get();
  if (!partner) return;
  Node* home = partner->node;  // the partner stands in this piece's old cell
  Node* away = node;
  home->item = this;
  away->item = partner;
  partner->node = away;
  node = home;
  gameObject->SetParent(home->gameObject, true);
}

void Item::OnStartSwapBack() {
  SetSortingOrder(1);
  if (AudioManager::instance) AudioManager::instance->SwapBackAudio();
}

void Item::OnCompleteSwapBack() {
  SetSortingOrder(0);
  Item* partner = swapItem.get();
  SwapItemBack();
  if (node) gameObject->transform.localPosition = board->NodeLocalPosition(node->i, node->j);
  // Swapped during a cascade, the pair may have broken up a line the clearing routine had still to
  // find, and that routine has ended meanwhile: put back, the line is cleared now.
  auto inLine = [](const Item* p) {
    const auto run = p && p->node ? p->node->FindMatches(FIND_DIRECTION::NONE, 3) : std::nullopt;
    return run && !run->empty();
  };
  if (inLine(this) || inLine(partner)) board->FindMatches();
  // A refill during the swap back may have moved the partner's cell down: it falls on to it.
  BackToCell(partner);
  Reset();
  if (board->state != GAME_STATE::NO_MATCHES_REGENERATING) board->lockSwap = false;
  board->StartRoutine(board->ShowHint(), "ShowHint");
}

void Item::Reset() {
  drag = false;
  swapDirection = engine::Vec3::Zero();
  neighborNode = nullptr;
  swapItem.reset();
}
