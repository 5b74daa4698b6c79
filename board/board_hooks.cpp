// Board: the calls the turn cycle makes into boosters, the in-level display and the level end.
// They keep their names and signatures; each does nothing (or reports that nothing happened)
// until its part of the game is built on top of the board.
#include "board/board.h"

void Board::BeginBooster() {}
void Board::DestroyBoosterItems(Item*) {}
engine::Routine Board::Plus5MovesPopup() { co_return; }
engine::Routine Board::PreWinAutoPlay() { co_return; }
void Board::ShowInspiringPopup() {}
void Board::SaveLevelInfo() {}
void Board::ShowMovesLeft() {}
void Board::ShowScore() {}
