// The board's hot paths and the simulator's speed: match search on a full 9 x 9 board, one move
// from the swipe to an idle board, and a whole level played by the bot.
#include <benchmark/benchmark.h>

#include "app/sim/sim_bot.h"
#include "app/sim/sim_session.h"
#include "bench/bench_folder.h"
#include "board/board.h"
#include "engine/frame_demand.h"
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

// The map at rest, as the window looks at it whenever it wakes: the hash of what a frame would
// show (60 level buttons, three of them on the screen), and one step of the world.
sim::SessionOptions Map(bench::BenchFolder& folder) {
  sim::SessionOptions o = Level400(1, folder);
  o.level = 0;
  return o;
}

void BM_IdleMapVisibleState(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  bench::BenchFolder folder;
  sim::Session s(Map(folder));
  s.Wait(2);
  for (auto _ : state) benchmark::DoNotOptimize(engine::VisibleState(s.world()));
  state.counters["objects"] = static_cast<double>(s.world().ObjectCount());
}
BENCHMARK(BM_IdleMapVisibleState)->Unit(benchmark::kMicrosecond);

void BM_IdleMapStep(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  bench::BenchFolder folder;
  sim::Session s(Map(folder));
  s.Wait(2);
  for (auto _ : state) s.world().Step(1.0 / 60);
}
BENCHMARK(BM_IdleMapStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
