#pragma once
// Timed routines: C++20 coroutines that belong to a behaviour and are resumed by the world's
// frame loop. This is the one engine header that includes <coroutine>; the rest of the code
// names its types through engine::coro.
//
//   Routine Board::DestroyMatches() {
//     while (destroyingItems > 0) co_await Wait(0.1);
//     co_await EndOfFrame();
//     co_await ChildRoutine();   // runs the nested routine to its end
//   }
//
// Started with Behaviour::StartRoutine, a routine runs at once up to its first wait. Take
// parameters by value: a reference to a temporary dangles once the routine suspends.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace engine::coro
#else
// The browser's libc++ (clang 14) still keeps them under std::experimental.
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
struct RoutineTask;
class RoutineScheduler;

class Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    coro::coroutine_handle<> continuation;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }

  // Awaiting a routine runs it as a nested routine of the awaiting one; the awaiting routine
  // continues when the nested one has ended.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();
  };
  NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{h_}; }
  NestedAwaiter operator co_await() & noexcept { return NestedAwaiter{h_}; }

 private:
  Handle h_;
};

enum class WaitKind { None, Delay, NextFrame, EndOfFrame, FixedTick, Condition };

// Suspends for a time in (scaled) seconds; resumes on the first frame at or after the due time,
// never in the frame that started the wait.
struct Wait {
  double seconds;
  explicit Wait(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// As Wait, for a routine whose every wake-up changes the picture once and starts nothing that goes
// on moving by itself (a marker stepping to its next pixel): the window draws that change and
// sleeps again, instead of watching the next frame for more.
struct QuietWait : Wait {
  using Wait::Wait;
  void await_suspend(Routine::Handle h) const;
};

// Resumes in the routine phase of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes after this frame's tweens, before deferred destruction (next frame's, when already there).
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes at the next fixed tick (0.02 s of game time).
struct FixedTick {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the routine phase of the first later frame on which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct RoutineTask {
  Routine root;
  coro::coroutine_handle<> leaf;
  Behaviour* owner = nullptr;
  std::string name;
  uint64_t id = 0;
  RoutineScheduler* scheduler = nullptr;
  WaitKind kind = WaitKind::None;
  bool quiet = false;  // a Delay of QuietWait
  double due = 0;
  uint64_t frame = 0;
  uint64_t tick = 0;
  std::function<bool()> condition;
  bool finished = false;
  bool stopped = false;
};

// Owns every running routine of a world and resumes them in the frame loop's phases.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  uint64_t Start(Behaviour* owner, Routine routine, std::string name);
  void Stop(uint64_t id);
  void StopNamed(const Behaviour* owner, const std::string& name);
  void StopOwner(const Behaviour* owner);
  void StopAll();
  bool IsRunning(uint64_t id) const;
  // Running (not finished, not stopped) routines of an owner, optionally with a given name.
  int CountRunning(const Behaviour* owner, const std::string* name = nullptr) const;
  size_t TaskCount() const { return tasks_.size(); }
  template <class F>
  void ForEachRunning(F&& f) const {
    for (const auto& t : tasks_)
      if (!t->finished && !t->stopped) f(*t);
  }

  // Clock facts the waits read; the world keeps them current.
  double now = 0;
  uint64_t frame = 0;
  uint64_t tick = 0;
  bool inEndOfFrame = false;

  void ResumeFrame();
  // Whether ResumeFrame would resume routines now, every one of them waiting quietly, while no
  // routine waits for the next frame, a condition or the end of the frame.
  bool OnlyQuietDue() const;
  void ResumeFixed();
  void ResumeEndOfFrame();
  void Purge();

 private:
  void Resume(RoutineTask& task);
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
