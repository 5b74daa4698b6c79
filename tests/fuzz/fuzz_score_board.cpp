// The best-scores board: any bytes as "highScore.json". A board that reads is written and read
// again to the same entries; one that does not is a named error and stays on disk as it was.
#include <cstdint>

#include "engine/files.h"
#include "services/score_board.h"
#include "tests/fuzz/fuzz_support.h"

using namespace Quillmark::ScoreBoards;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  const std::string bytes = fuzz::Text(data, size);
  const auto file = ScoreBoardFile(fuzz::FreshFolder("scores"));
  engine::WriteFileAtomic(file, bytes);
  ScoreBoardSaveData board;
  try {
    board = ReadScoreBoard(file);
  } catch (const ScoreBoardReadError&) {
    fuzz::Expect(engine::ReadFile(file) == bytes, "a board that could not be read was changed");
    return 0;
  }
  fuzz::Expect(WriteScoreBoard(file, board), "the board could not be written");
  const ScoreBoardSaveData again = ReadScoreBoard(file);
  fuzz::Expect(again.highScores.size() == board.highScores.size(), "the board lost entries on a round trip");
  for (size_t k = 0; k < board.highScores.size(); ++k)
    fuzz::Expect(again.highScores[k].entryName == board.highScores[k].entryName &&
                     again.highScores[k].entryScore == board.highScores[k].entryScore,
                 "an entry changed on a round trip");
  return 0;
}
