// Board: what the in-level boosters do to the pieces, the oven's marker, and the start boosters
// placed when the level is built. A booster never costs a move; its clearing ends like a move.
#include <vector>

#include "board/board.h"
#include "board/board_display.h"
#include "board/item.h"
#include "board/node.h"
#include "core/configure.h"
#include "core/game_data.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "level/level_loader.h"
#include "ui/audio_manager.h"
#include "ui/popup.h"
#include "ui/popup_opener.h"

namespace {

AudioManager* Audio() { return AudioManager::instance; }

void Click() {
  if (Audio()) Audio()->ButtonClickAudio();
}

// The booster has acted: the bar disarms it and spends one. Without a bar there is nothing to
// spend from, but the board must not stay armed.
void Complete(Board& board) {
  if (BoardBoosterBar* bar = BoardBoosterBar::current) bar->BoosterComplete();
  else board.booster = BOOSTER_TYPE::NONE;
}

// A rainbow in a swept line turns into the clearing of one colour of the level, as in a breaker's
// explosion.
void DestroyInLine(Item* piece) {
  if (piece->type == ITEM_TYPE::COOKIE_RAINBOW && LevelLoader::instance)
    piece->DestroyItemsSameColor(LevelLoader::instance->RandomColor());
  piece->Destroy(false);
}

// The oven moves pieces by tween and relinks them; a piece that is falling, shrinking, growing or
// swapping already has a tween and a destination of its own.
bool AtRest(const Item* piece) {
  return !piece->destroying && !piece->dropping && !piece->changing &&
         !piece->world().tweens().IsMovingOrScaling(piece->gameObject);
}

std::vector<engine::Handle<Item>> Handles(const std::vector<Item*>& items) {
  return {items.begin(), items.end()};
}

// A booster's line, a piece every 0.1 s. Handles: a piece of the line may be cleared by something
// else during the waits.
// A lambda, not a free function: clang 14 with UBSan's function check and fuzzing coverage cannot
// assemble a free coroutine ("Cannot represent a difference across sections").
constexpr auto DestroyOneByOne = [](std::vector<engine::Handle<Item>> line) -> engine::Routine {
  for (const auto& entry : line) {
    Item* piece = entry.get();
    if (!piece) continue;
    DestroyInLine(piece);
    co_await engine::Wait(0.1);
  }
};

}  // namespace

void Board::DestroyBoosterItems(Item* boosterItem) {
  if (!boosterItem || !boosterItem->node) return;
  if (boosterItem->Destroyable() && booster != BOOSTER_TYPE::OVEN_BREAKER) {
    switch (booster) {
      case BOOSTER_TYPE::SINGLE_BREAKER:
        // Already on its way out (or its cage just broke): the breaker would do nothing.
        if (boosterItem->destroying) return;
        break;
      case BOOSTER_TYPE::RAINBOW_BREAKER:
        if (!boosterItem->IsCookie()) return;
        break;
      case BOOSTER_TYPE::COLUMN_BREAKER:
      case BOOSTER_TYPE::ROW_BREAKER:
        break;
      default:
        return;
    }
    lockSwap = true;
    refillWaves = 0;
    switch (booster) {
      case BOOSTER_TYPE::SINGLE_BREAKER: DestroySingleBooster(boosterItem); break;
      case BOOSTER_TYPE::COLUMN_BREAKER: StartRoutine(DestroyColumnBooster(boosterItem), "DestroyColumnBooster"); break;
      case BOOSTER_TYPE::ROW_BREAKER: StartRoutine(DestroyRowBooster(boosterItem), "DestroyRowBooster"); break;
      case BOOSTER_TYPE::RAINBOW_BREAKER:
        StartRoutine(DestroyRainbowBooster(boosterItem), "DestroyRainbowBooster");
        break;
      default: break;
    }
    Complete(*this);
  } else if (booster == BOOSTER_TYPE::OVEN_BREAKER && boosterItem->Movable() && AtRest(boosterItem)) {
    // While the first pick is still on the move (its swap is running) no second swap starts.
    if (Item* first = ovenTouchItem.get(); first && !AtRest(first)) return;
    refillWaves = 0;
    StartRoutine(DestroyOvenBooster(boosterItem), "DestroyOvenBooster");
  }
}

void Board::DestroySingleBooster(Item* boosterItem) {
  HideHint();
  if (Audio()) Audio()->SingleBoosterAudio();
  if (boosterItem->type == ITEM_TYPE::COOKIE_RAINBOW && LevelLoader::instance)
    boosterItem->DestroyItemsSameColor(LevelLoader::instance->RandomColor());
  boosterItem->Destroy(false);
  FindMatches();
}

engine::Routine Board::DestroyRowBooster(Item* boosterItem) {
  HideHint();
  if (Audio()) Audio()->RowBoosterAudio();
  co_await DestroyOneByOne(Handles(RowItems(boosterItem->node->i)));
  FindMatches();
}

engine::Routine Board::DestroyColumnBooster(Item* boosterItem) {
  HideHint();
  if (Audio()) Audio()->ColumnBoosterAudio();
  co_await DestroyOneByOne(Handles(ColumnItems(boosterItem->node->j)));
  FindMatches();
}

engine::Routine Board::DestroyRainbowBooster(Item* boosterItem) {
  HideHint();
  if (Audio()) Audio()->RainbowBoosterAudio();
  // The same-colour clearing starts the clearing routine itself when it has gone through the list.
  boosterItem->DestroyItemsSameColor(boosterItem->color);
  co_await engine::FixedTick();
}

engine::Routine Board::DestroyOvenBooster(Item* boosterItem) {
  HideHint();
  const engine::Handle<Item> second(boosterItem);
  const engine::Handle<Item> first = ovenTouchItem;

  if (!first) {
    CancelOvenPick();  // a first pick that has been cleared meanwhile leaves no marker behind
    ovenTouchItem = boosterItem;
    boosterItem->node->AddOvenBoosterActive();
    Click();
    co_await engine::FixedTick();
    co_return;
  }

  if (first->node && first->node->OrderOnBoard() == boosterItem->node->OrderOnBoard()) {
    CancelOvenPick();
    Click();
    co_await engine::FixedTick();
    co_return;
  }

  lockSwap = true;
  boosterItem->node->AddOvenBoosterActive();
  if (Audio()) Audio()->OvenBoosterAudio();
  Click();
  const float time = Configure::instance->swapTime;
  const engine::Vec3 firstAt = first->gameObject->transform.localPosition;
  const engine::Vec3 secondAt = boosterItem->gameObject->transform.localPosition;
  engine::TweenOptions move;
  move.time = time;
  move.ease = engine::Ease::Linear;
  world().tweens().MoveTo(first->gameObject, secondAt, move);
  world().tweens().MoveTo(boosterItem->gameObject, firstAt, move);
  co_await engine::Wait(time);

  for (Node* node : nodes)
    if (node) node->RemoveOvenBoosterActive();
  Item* a = first.get();
  Item* b = second.get();
  bool exchanged = false;
  if (a && b && a->node && b->node) {
    Node* cellA = a->node;
    Node* cellB = b->node;
    cellA->item = b;
    cellB->item = a;
    a->node = cellB;
    b->node = cellA;
    a->gameObject->SetParent(cellB->gameObject, true);
    b->gameObject->SetParent(cellA->gameObject, true);
    exchanged = true;
  }
  // A piece cleared by a running move during the swap: the other one goes back to its own cell.
  for (Item* piece : {a, b})
    if (piece && piece->node) piece->gameObject->transform.localPosition = NodeLocalPosition(piece->node->i, piece->node->j);
  co_await engine::EndOfFrame();

  ovenTouchItem.reset();
  if (exchanged) Complete(*this);
  else if (BoardBoosterBar* bar = BoardBoosterBar::current) bar->CancelBooster(BOOSTER_TYPE::OVEN_BREAKER);
  else booster = BOOSTER_TYPE::NONE;
  co_await engine::Wait(0.1);
  // Also when the swap made no line: this clearing routine is what releases lockSwap.
  FindMatches();
  co_await engine::FixedTick();
}

void Board::CancelOvenPick() {
  ovenTouchItem.reset();
  for (Node* node : nodes)
    if (node) node->RemoveOvenBoosterActive();
}

engine::Routine Board::Plus5MovesPopup() {
  if (Configure::instance) Configure::instance->beginFiveMoves = false;
  OpenPopup(plus5MovesPopup);
  co_await engine::Wait(1.0);
  if (world().Find("Plus5MovesPopup(Clone)")) ClosePopupNamed(world(), "Plus5MovesPopup(Clone)");
}

namespace {

// One movable plain cookie, uniformly at random in board order; nullptr when there is none.
Item* RandomPlainCookie(Board& board) {
  std::vector<Item*> candidates;
  for (Item* piece : board.GetListItems())
    if (piece && piece->IsCookie() && piece->Movable()) candidates.push_back(piece);
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(board.world().random().Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace

void Board::BeginBooster() {
  Configure* cfg = Configure::instance;
  GameData* data = GameData::instance;
  if (!cfg) return;
  // A chosen start booster is only applied while one is in stock, so the stock never goes below 0.
  if (cfg->beginFiveMoves) {
    if (data && data->beginFiveMoves >= 1) {
      data->SaveBeginFiveMoves(data->beginFiveMoves - 1);
      moveLeft += cfg->plusMoves;
    } else {
      cfg->beginFiveMoves = false;
    }
  }
  if (cfg->beginRainbow) {
    cfg->beginRainbow = false;
    if (data && data->beginRainbow >= 1) {
      data->SaveBeginRainbow(data->beginRainbow - 1);
      if (Item* piece = RandomPlainCookie(*this)) piece->ChangeToRainbow();
    }
  }
  if (cfg->beginBombBreaker) {
    cfg->beginBombBreaker = false;
    if (data && data->beginBombBreaker >= 1) {
      data->SaveBeginBombBreaker(data->beginBombBreaker - 1);
      if (Item* piece = RandomPlainCookie(*this)) piece->ChangeToBombBreaker();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Node: the oven's marker, a looping effect of its own on the cell (the pool's instances would be
// shared between the two picked cells), around a glowing ring that makes the pick plain to see.

void Node::AddOvenBoosterActive() {
  RemoveOvenBoosterActive();
  engine::World& w = world();
  engine::GameObject* marker = w.CreateObject("Booster Active", gameObject);
  auto* ring = marker->AddComponent<engine::SpriteRenderer>();
  ring->sprite = "UI/booster_active";
  ring->sortingLayer = "Effect";
  ring->drawSize = {Board::NodeSize() * 1.15f, Board::NodeSize() * 1.15f};
  if (const engine::EffectDesc* desc = w.resources().LoadEffect(Configure::BoosterActive())) {
    auto* effect = marker->AddComponent<engine::ParticleSystem>();
    effect->desc = desc;
    effect->Play();
  }
  marker->transform.localPosition = board->NodeLocalPosition(i, j);
  ovenActive = marker;
}

void Node::RemoveOvenBoosterActive() {
  if (engine::GameObject* marker = ovenActive.get()) marker->Destroy();
  ovenActive.reset();
}
