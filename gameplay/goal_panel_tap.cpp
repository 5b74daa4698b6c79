/*
 * Opens the goal popup on a press and runs its whole showing as one routine, which holds the board
 * in OPENING_POPUP from the opening until the popup has closed.
 */
#include "gameplay/goal_panel_tap.h"

#include "board/board.h"
#include "engine/handle.h"
#include "engine/world.h"
#include "ui/audio_manager.h"
#include "ui/popup.h"
#include "ui/popup_opener.h"

namespace {
const char* const kGoalPopup = "TargetPopup(Clone)";
}

void GoalPanelTap::OnPointerDown() {
  if (!board || !board->targetPopup || board->state != GAME_STATE::WAITING_USER_SWAP || board->lockSwap) return;
  if (world().Find(kGoalPopup)) return;
  StartRoutine(ShowGoals(), "ShowGoals");
}

engine::Routine GoalPanelTap::ShowGoals() {
  // The routine waits across many frames, so the board is held by a handle that is tested again
  // before the last write.
  engine::Handle<Board> owner(board);
  owner->state = GAME_STATE::OPENING_POPUP;
  if (AudioManager::instance) AudioManager::instance->PopupTargetAudio();
  owner->targetPopup->OpenPopup();
  // The press that opened it is this frame's; the one that closes it comes later.
  co_await engine::NextFrame();
  float shown = 0;
  while (shown < showTime && !world().input().GetMouseButtonDown()) {
    co_await engine::NextFrame();
    shown += world().deltaTime();
  }
  if (world().Find(kGoalPopup)) ClosePopupNamed(world(), kGoalPopup);
  co_await engine::Wait(0.5);  // the popup's closing
  // Only its own state is undone: if the board has moved on to another one meanwhile, that one
  // stays.
  if (owner && owner->state == GAME_STATE::OPENING_POPUP) owner->state = GAME_STATE::WAITING_USER_SWAP;
}
