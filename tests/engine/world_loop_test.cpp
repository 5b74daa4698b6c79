// The frame loop: phase order, waits, fixed ticks, nested routines, stopping, destruction.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/world.h"
#include "tests/support/test_world.h"

using engine::EndOfFrame;
using engine::FixedTick;
using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::Wait;
using engine::WaitUntil;
using testing_support::TestWorld;

namespace {

// Records, in order, what the world called during each frame.
struct Recorder : engine::Behaviour {
  std::vector<std::string>* log = nullptr;
  // Awake runs inside AddComponent, before the test can set log, so it has to accept null, and
  // "awake" is missing from the expected lists. The other methods have no such check: log must be
  // set before the first frame or the object's destruction.
  void Awake() override { if (log) log->push_back("awake"); }
  void Start() override { log->push_back("start"); }
  void Update() override { log->push_back("update"); }
  void FixedUpdate() override { log->push_back("fixed"); }
  void OnDestroy() override { log->push_back("destroy"); }
};

// Passes through one wait of each kind and leaves a mark after it, so the marks show where in the
// frame a routine is resumed.
Routine Phases(std::vector<std::string>* log, GameObject* target, engine::World* world) {
  log->push_back("routine-start");
  co_await NextFrame();
  log->push_back("next-frame");
  // Routines resume before tweens are updated, so a tween of zero length begun here completes in
  // the same frame, ahead of the end-of-frame mark.
  world->tweens().MoveTo(target, {1, 0, 0}, {.time = 0, .onComplete = [log](const engine::TweenArgs&) { log->push_back("tween"); }});
  co_await EndOfFrame();
  log->push_back("end-of-frame");
  co_await FixedTick();
  log->push_back("fixed-tick");
}

TEST(WorldLoop, PhasesRunInTheDocumentedOrder) {
  std::vector<std::string> log;  // outlives the world, whose objects write to it as they go
  TestWorld w;
  GameObject* obj = w->CreateObject("Recorder");
  auto* rec = obj->AddComponent<Recorder>();
  rec->log = &log;
  rec->StartRoutine(Phases(&log, obj, w.world.get()));
  EXPECT_EQ(log, (std::vector<std::string>{"routine-start"}));  // runs at once to its first wait

  // A step of 0.02 s equals the fixed interval, so these frames hold one fixed tick each and the
  // order is easy to read.
  w->Step(0.02);  // frame 1: start, fixed tick, update, routine, tween (zero time) completes, end of frame
  w->Step(0.02);  // frame 2: the fixed tick resumes the routine
  w->Step(0.02);
  // Started outside a frame, the routine's "next frame" is frame 1.
  const std::vector<std::string> expected = {"routine-start", "start", "fixed", "update", "next-frame", "tween",
                                             "end-of-frame", "fixed", "fixed-tick", "update", "fixed", "update"};
  EXPECT_EQ(log, expected);
}

Routine WaitThenMark(double seconds, double* resumedAt, engine::World* world) {
  co_await Wait(seconds);
  *resumedAt = world->time();
}

TEST(WorldLoop, WaitResumesOnTheFirstFrameAtOrAfterItsDueTime) {
  struct Case {
    double wait, fps, expected;
  };
  // At 25 fps a wait of 0.1 s is not due at 0.08, so it resumes at 0.12, the third frame. At 60
  // fps it falls due right on the sixth, and rounding in the summed steps must not cost a seventh.
  // A wait of zero still takes until the next frame.
  for (const Case c : {Case{0.1, 60, 6 / 60.0}, Case{0.1, 30, 3 / 30.0}, Case{0.1, 25, 3 / 25.0}, Case{0.0, 60, 1 / 60.0}}) {
    TestWorld w;
    auto* b = w->CreateObject("Owner")->AddComponent<engine::Behaviour>();
    double resumedAt = -1;
    b->StartRoutine(WaitThenMark(c.wait, &resumedAt, w.world.get()));
    // The negative start value means "not resumed yet". The limit of 20 frames lets a routine that
    // never resumes fail the check instead of hanging the test.
    for (int i = 0; i < 20 && resumedAt < 0; ++i) w->Step(1.0 / c.fps);
    EXPECT_NEAR(resumedAt, c.expected, 1e-9) << "wait " << c.wait << " at " << c.fps << " fps";
  }
}

TEST(WorldLoop, FixedTicksFollowGameTimeWhateverTheFrameRate) {
  // At 7 fps a frame lasts about 0.143 s and has to hold about seven ticks; at 144 fps most frames
  // hold none. Both must come to about 100 ticks in 2 s, with at most one still pending.
  for (double fps : {30.0, 60.0, 144.0, 7.0}) {
    std::vector<std::string> log;
    TestWorld w;
    auto* rec = w->CreateObject("R")->AddComponent<Recorder>();
    rec->log = &log;
    w.Run(2.0, fps);
    const auto ticks = std::count(log.begin(), log.end(), "fixed");
    EXPECT_NEAR(static_cast<double>(ticks), w->time() / 0.02, 1.0) << fps;
    EXPECT_EQ(w->fixedTickCount(), static_cast<uint64_t>(ticks));
  }
}

TEST(WorldLoop, TimeScaleSlowsGameTimeButNotRealTime) {
  TestWorld w;
  w->timeScale = 0.5f;
  // Run counts real seconds, so one second at half scale moves game time by 0.5.
  w.Run(1.0);
  EXPECT_NEAR(w->time(), 0.5, 1e-6);
  EXPECT_NEAR(w->unscaledTime(), 1.0, 1e-6);
}

Routine Inner(std::vector<int>* log) {
  log->push_back(2);
  co_await Wait(0.05);
  log->push_back(3);
}

Routine Outer(std::vector<int>* log) {
  log->push_back(1);
  // Awaiting a routine starts it at once and runs it to its first wait within the same call. That
  // is why 1 and 2 are both logged before StartRoutine returns.
  co_await Inner(log);
  log->push_back(4);
  co_await Inner(log);
  log->push_back(5);
}

TEST(Routines, NestedRoutinesRunToTheirEndBeforeTheCallerGoesOn) {
  TestWorld w;
  auto* b = w->CreateObject("Owner")->AddComponent<engine::Behaviour>();
  std::vector<int> log;
  const uint64_t id = b->StartRoutine(Outer(&log));
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  // The two inner waits of 0.05 s run one after the other, so 0.2 s covers both with frames to
  // spare.
  w.Run(0.2);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 2, 3, 5}));
  EXPECT_FALSE(w->routines().IsRunning(id));
}

Routine Forever(int* counter) {
  for (;;) {
    // The count goes up before the wait, so starting the routine already adds one, ahead of any
    // frame.
    ++*counter;
    co_await NextFrame();
  }
}

// A local whose destruction shows that a suspended frame was freed.
struct Guard {
  int* destroyed;
  ~Guard() { ++*destroyed; }
};

Routine HoldsGuardNested(int* destroyed, std::vector<int>* scratch) {
  // The guard lives in the coroutine's frame. It is destroyed when the routine ends or when its
  // suspended frame is freed, and the test must rule out the first to prove the second.
  Guard g{destroyed};
  co_await Inner(scratch);
}

TEST(Routines, StopByNameStopsOnlyThatName) {
  TestWorld w;
  auto* b = w->CreateObject("Owner")->AddComponent<engine::Behaviour>();
  int hint = 0, other = 0;
  b->StartRoutine(Forever(&hint), "HintAnimation");
  b->StartRoutine(Forever(&other), "Other");
  w.Run(0.05);
  EXPECT_TRUE(b->IsRoutineRunning("HintAnimation"));
  b->StopRoutine("HintAnimation");
  // Both counts are saved at the stop, so the comparison does not depend on how many frames Run
  // makes.
  const int hintAtStop = hint, otherAtStop = other;
  w.Run(0.05);
  EXPECT_EQ(hint, hintAtStop);
  EXPECT_GT(other, otherAtStop);
  EXPECT_FALSE(b->IsRoutineRunning("HintAnimation"));
}

TEST(Routines, DestroyingTheOwnerMidWaitStopsAndFreesItsRoutines) {
  TestWorld w;
  GameObject* obj = w->CreateObject("Owner");
  auto* b = obj->AddComponent<engine::Behaviour>();
  int destroyed = 0;
  std::vector<int> scratch;
  int ticks = 0;
  b->StartRoutine(HoldsGuardNested(&destroyed, &scratch));
  b->StartRoutine(Forever(&ticks));
  w->Step(1 / 60.0);  // both suspended: one in its nested wait, one waiting for the next frame
  obj->Destroy();
  EXPECT_EQ(destroyed, 0);  // destruction waits for the end of the frame
  // Only about 0.033 s have passed, less than the inner wait of 0.05 s. The guard therefore went
  // because the frame was freed, not because the routine finished.
  w->Step(1 / 60.0);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(w->routines().TaskCount(), 0u);
  const int ticksAfter = ticks;
  w.Run(0.1);
  EXPECT_EQ(ticks, ticksAfter);
  EXPECT_EQ(scratch, (std::vector<int>{2}));  // the nested routine never resumed
}

TEST(Routines, WaitUntilResumesWhenTheConditionHolds) {
  TestWorld w;
  auto* b = w->CreateObject("Owner")->AddComponent<engine::Behaviour>();
  int counter = 0;
  bool done = false;
  // The pointers are parameters, not captures: parameters are copied into the coroutine's frame,
  // while captures stay in the lambda object, which would then have to outlive the routine.
  auto routine = [](int* c, bool* d) -> Routine {
    co_await WaitUntil([c] { return *c >= 3; });
    *d = true;
  };
  b->StartRoutine(routine(&counter, &done));
  for (int i = 0; i < 2; ++i) {
    ++counter;
    w->Step(0.016);
  }
  EXPECT_FALSE(done);
  // The condition holds from a count of 3, and the routine resumes in the very step that first
  // finds it true.
  ++counter;
  w->Step(0.016);
  EXPECT_TRUE(done);
}

TEST(Routines, AFailingRoutineIsLoggedAndEnds) {
  TestWorld w;
  auto* b = w->CreateObject("Owner")->AddComponent<engine::Behaviour>();
  engine::LogCapture capture;
  auto failing = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("boom");
  };
  b->StartRoutine(failing(), "Failing");
  // The exception is thrown inside this step but does not leave it: it is logged under the
  // routine's name and the task is removed. The next step shows that the world carries on.
  w->Step(0.016);
  w->Step(0.016);
  EXPECT_TRUE(capture.Contains("Routine 'Failing' failed: boom"));
  EXPECT_EQ(w->routines().TaskCount(), 0u);
}

// A singleton in the way the game's long-lived behaviours are written.
struct Keeper : engine::Behaviour {
  // Being static, this outlasts a world. If it were not cleared, a Keeper in a later world would
  // find a dangling pointer and destroy itself.
  static inline Keeper* instance = nullptr;
  int value = 0;
  void Awake() override {
    if (instance == nullptr) {
      instance = this;
      world().DontDestroyOnLoad(gameObject);
    } else {
      // Destruction waits for the end of the frame, so a duplicate stays valid for the code that
      // has just created it, such as the scene below that sets its value to 99.
      gameObject->Destroy();
    }
  }
  void OnDestroy() override {
    // The duplicate is destroyed too, and without this check it would clear the pointer to the
    // survivor.
    if (instance == this) instance = nullptr;
  }
};

TEST(Scenes, SurvivorsMoveOnAndALaterDuplicateSingletonDestroysItself) {
  TestWorld w;
  w->RegisterScene("First", [](engine::World& world) {
    auto* k = world.CreateObject("Keeper")->AddComponent<Keeper>();
    k->value = 7;
    world.CreateObject("Scenery");
  });
  w->RegisterScene("Second", [](engine::World& world) {
    world.CreateObject("Keeper")->AddComponent<Keeper>()->value = 99;
    world.CreateObject("Other Scenery");
  });
  // LoadSceneNow builds the scene before it returns, so the instance can be read on the next line.
  // LoadScene only asks for the change.
  w->LoadSceneNow("First");
  Keeper* first = Keeper::instance;
  ASSERT_NE(first, nullptr);
  w->LoadScene("Second");
  w->Step(0.016);  // loads at the end of the frame
  EXPECT_EQ(w->activeScene(), "Second");
  EXPECT_EQ(w->Find("Scenery"), nullptr);
  EXPECT_NE(w->Find("Other Scenery"), nullptr);
  EXPECT_EQ(Keeper::instance, first);
  w->Step(0.016);  // the duplicate goes at the end of its first frame
  int keepers = 0;
  // Keepers are counted by name over the world's objects, because Find would return one and hide a
  // leftover duplicate.
  w->ForEachObject([&](const GameObject& o) { keepers += o.name == "Keeper"; });
  EXPECT_EQ(keepers, 1);
  EXPECT_EQ(Keeper::instance->value, 7);
  w.world.reset();
  EXPECT_EQ(Keeper::instance, nullptr);  // OnDestroy ran when the world went
}

TEST(Objects, HandlesReadAsGoneAfterDestructionAndFindSkipsInactive) {
  TestWorld w;
  GameObject* parent = w->CreateObject("Board");
  GameObject* child = w->CreateObject("Item", parent);
  auto* rec = child->AddComponent<engine::Behaviour>();
  engine::Handle<GameObject> h(child);
  engine::Handle<engine::Behaviour> hb(rec);
  EXPECT_EQ(w->Find("Item"), child);
  // The child itself is still active; it is hidden from Find because its parent is not.
  parent->SetActive(false);
  EXPECT_EQ(w->Find("Item"), nullptr);
  parent->SetActive(true);
  parent->Destroy();
  EXPECT_TRUE(h);  // still there until the end of the frame
  w->Step(0.016);
  // Destroying the parent takes the child along, and handles to the child and to its component
  // both read as empty, where a raw pointer would dangle.
  EXPECT_FALSE(h);
  EXPECT_FALSE(hb);
  EXPECT_EQ(w->ObjectCount(), 0u);
}

// The answer is kept between changes: each change anywhere above an object must still reach it.
TEST(Objects, ActiveInHierarchyFollowsEveryChangeAboveTheObject) {
  TestWorld w;
  GameObject* root = w->CreateObject("Root");
  GameObject* middle = w->CreateObject("Middle", root);
  GameObject* leaf = w->CreateObject("Leaf", middle);
  GameObject* elsewhere = w->CreateObject("Elsewhere");
  const auto leafActive = [&] { return leaf->activeInHierarchy(); };
  EXPECT_TRUE(leafActive());
  root->SetActive(false);
  EXPECT_FALSE(leafActive());
  EXPECT_FALSE(middle->activeInHierarchy());
  root->SetActive(true);
  EXPECT_TRUE(leafActive());
  elsewhere->SetActive(false);
  middle->SetParent(elsewhere, false);  // under an inactive parent
  EXPECT_FALSE(leafActive());
  middle->SetParent(nullptr, false);  // taken out to the top
  EXPECT_TRUE(leafActive());
  leaf->SetParent(elsewhere, true);
  EXPECT_FALSE(leafActive());
  elsewhere->SetActive(true);
  EXPECT_TRUE(leafActive());
  leaf->SetActive(false);
  EXPECT_FALSE(leafActive());
  EXPECT_TRUE(elsewhere->activeInHierarchy());
  // A parent destroyed at the end of the frame takes its children along; the survivor taken off
  // it before then answers for itself.
  leaf->SetActive(true);
  elsewhere->SetActive(false);
  EXPECT_FALSE(leafActive());
  elsewhere->Destroy();
  leaf->SetParent(nullptr, false);
  w->Step(0.016);
  EXPECT_TRUE(leafActive());
}

struct Counts : engine::Behaviour {
  int updates = 0, ticks = 0;
  void Update() override { ++updates; }
  void FixedUpdate() override { ++ticks; }
};
struct TicksOnly : engine::Behaviour {
  int starts = 0, ticks = 0;
  void Start() override { ++starts; }
  void FixedUpdate() override { ++ticks; }
};
// On its third frame (once the world knows which behaviours have nothing to do): destroys the
// objects before it and adds one with a behaviour of its own.
struct Spawner : engine::Behaviour {
  std::vector<GameObject*> doomed;
  Counts* spawned = nullptr;
  int updates = 0;
  void Update() override {
    if (++updates != 3) return;
    for (GameObject* o : doomed) o->Destroy();
    spawned = world().CreateObject("Spawned")->AddComponent<Counts>();
  }
};

// Behaviours with nothing to do each frame are passed over; the rest are called every frame and
// tick as the world changes around them (objects made, destroyed, behaviours that start later).
TEST(Objects, EveryUpdateAndFixedUpdateIsCalledWhateverComesAndGoes) {
  TestWorld w;
  std::vector<GameObject*> doomed;
  for (int k = 0; k < 5; ++k) {
    doomed.push_back(w->CreateObject("Quiet"));
    doomed.back()->AddComponent<engine::Behaviour>();
    doomed.push_back(w->CreateObject("Busy"));
    doomed.back()->AddComponent<Counts>();
  }
  auto* ticking = w->CreateObject("Ticking")->AddComponent<TicksOnly>();
  auto* spawner = w->CreateObject("Spawner")->AddComponent<Spawner>();
  spawner->doomed = doomed;
  auto* counts = w->CreateObject("Counts")->AddComponent<Counts>();
  for (int frame = 0; frame < 10; ++frame) w->Step(0.02);  // one fixed tick a frame
  EXPECT_EQ(spawner->updates, 10);
  EXPECT_EQ(counts->updates, 10);
  EXPECT_EQ(counts->ticks, 10);
  EXPECT_EQ(ticking->starts, 1);
  EXPECT_EQ(ticking->ticks, 10);
  ASSERT_NE(spawner->spawned, nullptr);
  // Made during the third frame's updates: from the next frame on.
  EXPECT_EQ(spawner->spawned->updates, 7);
  EXPECT_EQ(spawner->spawned->ticks, 7);
}

// Logs its name at every tick and update; `onUpdate` runs first in its Update.
struct Named : engine::Behaviour {
  std::string label;
  std::vector<std::string>* log = nullptr;
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
    log->push_back(label);
  }
  void FixedUpdate() override { log->push_back(label + ".fixed"); }
};

// The world keeps lists of the behaviours on active objects; a hidden subtree must come back in
// its old place, also when it is switched in the middle of the updates, and a destroyed one never.
TEST(Objects, SwitchedSubtreesAreCalledAgainInTheirOldOrderAndDestroyedOnesNever) {
  std::vector<std::string> log;
  TestWorld w;
  const auto add = [&](const char* label, GameObject* parent) {
    auto* n = w->CreateObject(label, parent)->AddComponent<Named>();
    n->label = label;
    n->log = &log;
    return n;
  };
  Named* first = add("a", nullptr);
  GameObject* popup = w->CreateObject("Popup");
  add("b", w->CreateObject("Panel", popup));  // two levels under the switched object
  add("c", nullptr);
  GameObject* doomed = w->CreateObject("Doomed");
  add("d", doomed);
  const auto frame = [&] {
    log.clear();
    w->Step(0.02);  // one fixed tick, then the updates
    return log;
  };
  using Log = std::vector<std::string>;
  EXPECT_EQ(frame(), (Log{"a.fixed", "b.fixed", "c.fixed", "d.fixed", "a", "b", "c", "d"}));
  popup->SetActive(false);
  EXPECT_EQ(frame(), (Log{"a.fixed", "c.fixed", "d.fixed", "a", "c", "d"}));
  EXPECT_EQ(frame(), (Log{"a.fixed", "c.fixed", "d.fixed", "a", "c", "d"}));
  popup->SetActive(true);
  EXPECT_EQ(frame(), (Log{"a.fixed", "b.fixed", "c.fixed", "d.fixed", "a", "b", "c", "d"}));

  // Switched by a behaviour called before them: a later one shown is called in that same frame,
  // a later one hidden is not; one before the switch is not called twice.
  popup->SetActive(false);
  first->onUpdate = [&] { popup->SetActive(true); };
  EXPECT_EQ(frame(), (Log{"a.fixed", "c.fixed", "d.fixed", "a", "b", "c", "d"}));
  first->onUpdate = [&] { doomed->SetActive(false); };
  EXPECT_EQ(frame(), (Log{"a.fixed", "b.fixed", "c.fixed", "d.fixed", "a", "b", "c"}));
  first->onUpdate = nullptr;

  // Destroyed while hidden, then while shown and made again: the old ones never come back.
  doomed->Destroy();
  EXPECT_EQ(frame(), (Log{"a.fixed", "b.fixed", "c.fixed", "a", "b", "c"}));
  doomed = w->CreateObject("Doomed");
  add("e", doomed);
  popup->Destroy();  // at the end of this frame
  EXPECT_EQ(frame(), (Log{"a.fixed", "b.fixed", "c.fixed", "e.fixed", "a", "b", "c", "e"}));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(frame(), (Log{"a.fixed", "c.fixed", "e.fixed", "a", "c", "e"}));
}

TEST(Objects, DelayedDestructionWaitsItsTime) {
  TestWorld w;
  GameObject* obj = w->CreateObject("SoundFX");
  engine::Handle<GameObject> h(obj);
  obj->Destroy(0.5f);
  // 0.45 s is short of the 0.5 s delay, and the 0.1 s that follow carry it past.
  w.Run(0.45);
  EXPECT_TRUE(h);
  w.Run(0.1);
  EXPECT_FALSE(h);
}

TEST(Objects, WorldPositionComposesParents) {
  TestWorld w;
  GameObject* a = w->CreateObject("A");
  a->transform.localPosition = {1, 2, 0};
  a->transform.localScale = {2, 2, 1};
  a->transform.localEulerAngles = {0, 0, 90};
  GameObject* b = w->CreateObject("B", a);
  b->transform.localPosition = {1, 0, 0};
  // The parent's scale, rotation and position apply in that order: {1, 0} doubles to {2, 0}, turns
  // 90 degrees to {0, 2}, and moves by {1, 2} to {1, 4}.
  const engine::Vec3 p = b->position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 4, 1e-5);
  // Setting a world position runs the same steps backwards to find the local one: {5, 5} less {1,
  // 2} is {4, 3}, turned back it is {3, -4}, and halved {1.5, -2}.
  b->SetPosition({5, 5, 0});
  EXPECT_NEAR(b->position().x, 5, 1e-5);
  EXPECT_NEAR(b->position().y, 5, 1e-5);
  GameObject* c = w->CreateObject("C");
  // With true, the object keeps its world position and its local one is worked out anew. C stands
  // untransformed at the origin, so the two are equal.
  b->SetParent(c, true);
  EXPECT_NEAR(b->transform.localPosition.x, 5, 1e-5);
}

}  // namespace
