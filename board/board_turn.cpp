// Board: the pointer, the goal popup at the start, and the end of every move.
#include "board/board.h"
#include "board/board_input_gate.h"
#include "board/item.h"
#include "board/node.h"
#include "core/configure.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "ui/audio_manager.h"
#include "ui/popup.h"
#include "ui/popup_opener.h"

namespace {

Item* ItemUnderPointer(engine::World& w) {
  const engine::Vec3 at = w.camera().ScreenToWorld(w.input().mousePosition());
  engine::GameObject* hit = w.OverlapPoint({at.x, at.y});
  return hit ? hit->GetComponent<Item>() : nullptr;
}

// Whether a UI element under the pointer takes taps of its own (a button, a slider).
bool OnButton(const engine::GameObject* target) {
  for (const engine::GameObject* o = target; o; o = o->parent())
    for (const auto& b : o->behaviours())
      if (dynamic_cast<const engine::PointerHandler*>(b.get())) return true;
  return false;
}

}  // namespace

bool Board::InputOpen() const {
  return state == GAME_STATE::WAITING_USER_SWAP && !lockSwap && moveLeft > 0 &&
         !(Configure::instance && Configure::instance->touchIsSwallowed);
}

void Board::Update() {
  if (!built_) return;
  engine::World& w = world();
  // A tap on the board (not on a button) during the closing auto-play skips to its end: the world
  // hurries through the rest, frame for frame, so its score is the one it would have given.
  if (autoPlaying_ && w.input().GetMouseButtonDown() && !OnButton(w.PointerTargetUI())) w.hurry = true;
  const bool open = InputOpen();
  // A board that shuts (a dead board, a booster, a popup, the last move) ends the swipe in
  // progress: a finger held through it must not swap once the pointer moves.
  if (!open)
    for (Item* piece : GetListItems())
      if (piece && piece->drag) piece->drag = false;
  if (open && booster == BOOSTER_TYPE::NONE && w.input().GetMouseButtonDown()) {
    Item* piece = ItemUnderPointer(w);
    // A piece in motion (still swapping or swapping back, falling, shrinking away) cannot be
    // taken: a new swipe would cut its running swap short and leave it between cells.
    if (piece && piece->Movable() && !w.tweens().IsMovingOrScaling(piece->gameObject) &&
        (!inputGate || inputGate->AllowPress(*piece))) {
      piece->drag = true;
      piece->mousePostion = piece->GetMousePosition();
      piece->deltaPosition = engine::Vec3::Zero();
      skipGenerateGingerbread = false;
      movingGingerbread = false;
      generatingGingerbread = false;
    }
  } else if (open && w.input().GetMouseButtonDown()) {
    Item* piece = ItemUnderPointer(w);
    if (piece && (!inputGate || inputGate->AllowPress(*piece))) DestroyBoosterItems(piece);
  }
  // Letting go always ends the pressed piece's swipe, whatever the board is doing and wherever the
  // pointer is: a piece pressed while input was open and let go after it closed (a clearing, a
  // re-colouring, a popup) must not stay held and swap at the next touch elsewhere.
  if (w.input().GetMouseButtonUp()) {
    Item* under = ItemUnderPointer(w);
    for (Item* piece : GetListItems())
      if (piece && (piece == under || piece->drag)) {
        piece->drag = false;
        piece->swapDirection = engine::Vec3::Zero();
      }
  }
}

void Board::OpenPopup(PopupOpener* opener) {
  if (opener) opener->OpenPopup();
}

engine::Routine Board::StartTargetPopup() {
  state = GAME_STATE::OPENING_POPUP;
  co_await engine::Wait(0.5);
  if (AudioManager::instance) AudioManager::instance->PopupTargetAudio();
  OpenPopup(targetPopup);
  co_await engine::Wait(3.0);
  if (world().Find("TargetPopup(Clone)")) ClosePopupNamed(world(), "TargetPopup(Clone)");
  co_await engine::Wait(0.5);
  state = GAME_STATE::WAITING_USER_SWAP;
  StartRoutine(CheckHint(), "CheckHint");
  if (Configure::instance && Configure::instance->beginFiveMoves) StartRoutine(Plus5MovesPopup(), "Plus5MovesPopup");
}

void Board::TargetPopup() { StartRoutine(StartTargetPopup(), "StartTargetPopup"); }

bool Board::IsLevelCompleted() const {
  return target1Left == 0 && target2Left == 0 && target3Left == 0 && target4Left == 0;
}

// The steps after the last clearing routine of a move has settled: play on, the closing
// auto-play, or the win or lose popup; input opens again 0.2 s later.
engine::Routine Board::EndOfMove() {
  const Configure& cfg = *Configure::instance;
  if (state == GAME_STATE::WAITING_USER_SWAP) {
    if (moveLeft >= 1 && IsLevelCompleted()) {
      // Won: on record at once, so leaving during the closing auto-play keeps the win.
      RecordWin(true);
      StartRoutine(PreWinAutoPlay(), "PreWinAutoPlay");
    } else if (moveLeft >= 1) {
      if (MoveGingerbread()) {
        co_await engine::Wait(cfg.swapTime);
        co_await engine::Wait(0.2);
        FindMatches();
      }
      if (GenerateGingerbread()) {
        co_await engine::Wait(0.2);
        FindMatches();
      }
      StartRoutine(CheckHint(), "CheckHint");
    } else if (moveLeft == 0 && IsLevelCompleted()) {
      RecordWin(false);
      state = GAME_STATE::OPENING_POPUP;
      OpenPopup(winPopup);
      if (AudioManager::instance) AudioManager::instance->PopupWinAudio();
    } else if (moveLeft == 0) {
      state = GAME_STATE::OPENING_POPUP;
      OpenPopup(losePopup);
      if (AudioManager::instance) AudioManager::instance->PopupLoseAudio();
    }
  }
  --matching;
  if (dropTime >= cfg.encouragingPopup && state == GAME_STATE::WAITING_USER_SWAP && !showingInspiringPopup)
    ShowInspiringPopup();
  co_await engine::Wait(0.2);
  // A dead board found by this move's hint check keeps swaps locked until it has been re-coloured,
  // slid back and cleared: the clearing that follows the re-colouring opens input at its own end.
  if (state != GAME_STATE::NO_MATCHES_REGENERATING) lockSwap = false;
}
