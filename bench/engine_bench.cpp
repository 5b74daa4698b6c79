// One frame of a busy scene: 500 objects with a behaviour each, 200 routines waiting and
// 200 tweens running.
#include <benchmark/benchmark.h>

#include "bench/bench_folder.h"
#include "engine/world.h"

namespace {

struct Spinner : engine::Behaviour {
  float angle = 0;
  void Update() override { angle += world().deltaTime(); }
};

// Never returns, so the number of waiting routines does not fall as the benchmark runs; 0.1 s
// spans about six steps of 1/60 s.
engine::Routine Waiting() {
  for (;;) co_await engine::Wait(0.1);
}

void BM_WorldStep(benchmark::State& state) {
  // Declared before the world, so it is destroyed after it and the data folder outlasts the world.
  bench::BenchFolder folder;
  engine::World world({{}, folder.Fresh(), 1, nullptr});
  std::vector<engine::GameObject*> objects;
  for (int i = 0; i < 500; ++i) {
    auto* o = world.CreateObject("Item");
    o->AddComponent<Spinner>();
    objects.push_back(o);
  }
  for (int i = 0; i < 200; ++i) objects[i]->GetComponent<Spinner>()->StartRoutine(Waiting());
  // Tweens take objects 300 to 499 and routines 0 to 199, so no object carries both; looping keeps
  // the tweens running however many iterations are timed.
  for (int i = 0; i < 200; ++i)
    world.tweens().MoveTo(objects[300 + i], {1, 1, 0}, {.time = 1.f, .loop = engine::LoopType::PingPong});
  for (auto _ : state) world.Step(1.0 / 60);
  state.counters["objects"] = static_cast<double>(world.ObjectCount());
  state.counters["tweens"] = world.tweens().CountRunning();
  state.counters["routines"] = static_cast<double>(world.routines().TaskCount());
}
BENCHMARK(BM_WorldStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
