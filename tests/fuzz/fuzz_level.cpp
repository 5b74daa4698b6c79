// A level file as the simulator plays it: load it; when it loads and the checker passes it, play a few hundred frames with
// the bot's swipes and every invariant checked after each frame. A load fault is a named error
// (fine); a crash, a sanitizer report or a broken invariant is a finding.
#include <cstdint>

#include "app/sim/level_check.h"
#include "app/sim/sim_bot.h"
#include "app/sim/sim_session.h"
#include "board/board.h"
#include "level/level_loader.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  if (size == 0) return 0;
  sim::SessionOptions options;
  options.contentDir = COOKIE_CONTENT_DIR;
  options.dataDir = fuzz::FreshFolder("data");
  options.levelText = fuzz::Text(data, size);
  options.seed = size;
  options.checkInvariants = true;
  try {
    sim::Session session(options);
    // Play only what the level checker passes: a level it refuses (a fixed run of three, say)
    // breaks the invariants on purpose.
    if (!sim::CheckLoadedLevel(*LevelLoader::instance, "fuzz").empty()) return 0;
    engine::Random bot(7);
    // The goal popup holds the board for 4 s; then about 6 s of play.
    while (session.frames() < 600 && !session.LevelEnded()) {
      if (session.IsIdle()) {
        if (auto move = sim::ChooseMove(session.board(), bot)) {
          session.Swipe(move->row, move->column, move->dRow, move->dColumn);
          continue;
        }
      }
      session.StepFrame();
    }
  } catch (const sim::SessionError&) {
    // the loader's or the session's own named refusal
  } catch (const sim::InvariantViolation& e) {
    fuzz::Finding(e.what());
  }
  return 0;
}
