// The board's hot paths and the simulator's speed: match search on a full 9 x 9 board, one move
// from the swipe to an idle board, and a whole level played by the bot.
#include <benchmark/benchmark.h>

#include "app/sim/sim_bot.h"
#include "app/sim/sim_session.h"
#include "bench/bench_folder.h"
#include "board/board.h"
#include "engine/log.h"
#include "engine/world.h"

namespace {

// Every session starts on an empty data folder, as a run of the simulator does.
sim::SessionOptions Level400(uint64_t seed, bench::BenchFolder& folder) {
  sim::SessionOptions o;
  o.contentDir = COOKIE_CONTENT_DIR;
  o.dataDir = folder.Fresh();
  o.level = 400;
  o.seed = seed;
  return o;
}

void BM_GetMatchesFull9x9(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  bench::BenchFolder folder;
  sim::Session s(Level400(1, folder));
  s.Settle();
  for (auto _ : state) benchmark::DoNotOptimize(s.board().GetMatches(FIND_DIRECTION::NONE, 3));
}
BENCHMARK(BM_GetMatchesFull9x9)->Unit(benchmark::kMicrosecond);

void BM_OneMoveSwipeToIdle(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  bench::BenchFolder folder;
  uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    sim::Session s(Level400(seed++, folder));
    s.Settle();
    engine::Random bot(seed);
    auto move = sim::ChooseMove(s.board(), bot);
    state.ResumeTiming();
    if (move) {
      s.Swipe(move->row, move->column, move->dRow, move->dColumn);
      s.Settle();
    }
  }
}
BENCHMARK(BM_OneMoveSwipeToIdle)->Unit(benchmark::kMillisecond);

void BM_WholeLevelAutoplayed(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  bench::BenchFolder folder;
  uint64_t seed = 1;
  double simulated = 0;
  for (auto _ : state) {
    sim::Session s(Level400(seed, folder));
    engine::Random bot(seed++);
    s.Settle();
    while (!s.LevelEnded()) {
      auto move = sim::ChooseMove(s.board(), bot);
      if (!move) {
        s.Wait(0.5);
        s.Settle();
        continue;
      }
      s.Swipe(move->row, move->column, move->dRow, move->dColumn);
      s.Settle();
    }
    simulated += s.gameSeconds();
  }
  state.counters["simulated_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeLevelAutoplayed)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
