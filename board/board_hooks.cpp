// Board: the calls the turn cycle makes into boosters, the in-level display and the level end.
// They keep their names and signatures; each does nothing (or reports that nothing happened)
// until its part of the game is built on top of the board.
#include "board/board.h"
#include "gameplay/ui_top.h"

engine::Routine Board::PreWinAutoPlay() { co_return; }
void Board::ShowInspiringPopup() {}
void Board::SaveLevelInfo() {}

// The display, when the scene has one.
void Board::ShowMovesLeft() {
  if (UITop) UITop->DecreaseMoves(false);
}

void Board::ShowScore() {
  if (!UITop) return;
  UITop->UpdateProgressBar(score);
  UITop->UpdateScoreAmount(score);
}
