// Board: the calls the turn cycle makes into the in-level display.
#include "board/board.h"
#include "board/board_display.h"

// The display, when the scene has one.
void Board::ShowMovesLeft() {
  if (UITop) UITop->DecreaseMoves(false);
}

void Board::ShowScore() {
  if (!UITop) return;
  UITop->UpdateProgressBar(score);
  UITop->UpdateScoreAmount(score);
}
