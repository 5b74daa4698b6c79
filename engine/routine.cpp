/*
 * Runs coroutines as tasks that remember what they wait for. Start wraps a routine in a task and
 * runs it to its first wait, where await_suspend stores the innermost suspended coroutine, the
 * kind of wait and a stamp of the scheduler's clock. The Resume phases compare these with now,
 * frame and tick, which must be current before a phase is called. Stopping only marks a task; its
 * coroutine frame lives until Purge.
 */
#include "engine/routine.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

namespace {
RoutineTask& TaskOf(Routine::Handle h) {
  RoutineTask* task = h.promise().task;
  if (!task) std::terminate();  // a routine awaited outside the scheduler: a programming error
  return *task;
}
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

// A nested routine hands control straight to the one awaiting it, its exception still stored for
// await_resume to rethrow. A root has nobody to rethrow to, so its exception is logged here, and
// the noop handle returns control to the caller of Resume.
coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation) return p.continuation;
  if (p.task) {
    p.task->finished = true;
    if (p.exception) {
      try {
        std::rethrow_exception(p.exception);
      } catch (const std::exception& e) {
        Log::Error(std::string("Routine '") + p.task->name + "' failed: " + e.what());
      } catch (...) {
        Log::Error(std::string("Routine '") + p.task->name + "' failed");
      }
    }
  }
  return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  // Waits inside the child look up the task through its own promise, so this must be set before
  // the child runs.
  child.promise().task = parent.promise().task;
  child.promise().continuation = parent;
  return child;
}

void Routine::NestedAwaiter::await_resume() {
  if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

void Wait::await_suspend(Routine::Handle h) const {
  RoutineTask& t = TaskOf(h);
  t.leaf = h;
  t.kind = WaitKind::Delay;
  t.quiet = false;
  t.due = t.scheduler->now + seconds;
  // ResumeFrame skips tasks stamped with the current frame, so even Wait(0) sleeps until a later
  // one.
  t.frame = t.scheduler->frame;
}

void QuietWait::await_suspend(Routine::Handle h) const {
  Wait::await_suspend(h);
  TaskOf(h).quiet = true;
}

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineTask& t = TaskOf(h);
  t.leaf = h;
  t.kind = WaitKind::NextFrame;
  t.frame = t.scheduler->frame;
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
  RoutineTask& t = TaskOf(h);
  t.leaf = h;
  t.kind = WaitKind::EndOfFrame;
  // Asked for during this frame's end-of-frame phase: wait for the next frame's.
  t.frame = t.scheduler->inEndOfFrame ? t.scheduler->frame + 1 : t.scheduler->frame;
}

void FixedTick::await_suspend(Routine::Handle h) const {
  RoutineTask& t = TaskOf(h);
  t.leaf = h;
  t.kind = WaitKind::FixedTick;
  t.tick = t.scheduler->tick;
}

void WaitUntil::await_suspend(Routine::Handle h) {
  RoutineTask& t = TaskOf(h);
  t.leaf = h;
  t.kind = WaitKind::Condition;
  t.frame = t.scheduler->frame;
  t.condition = std::move(condition);
}

RoutineScheduler::~RoutineScheduler() { tasks_.clear(); }

uint64_t RoutineScheduler::Start(Behaviour* owner, Routine routine, std::string name) {
  if (!routine.valid() || routine.done()) return 0;
  auto task = std::make_unique<RoutineTask>();
  task->root = std::move(routine);
  task->root.handle().promise().task = task.get();
  task->leaf = task->root.handle();
  task->owner = owner;
  task->name = std::move(name);
  task->id = nextId_++;
  task->scheduler = this;
  RoutineTask* raw = task.get();
  tasks_.push_back(std::move(task));
  Resume(*raw);
  return raw->id;
}

void RoutineScheduler::Resume(RoutineTask& task) {
  // Cleared first so that a task that is running or has ended matches no phase; the next wait
  // fills it in again.
  task.kind = WaitKind::None;
  task.condition = nullptr;
  task.leaf.resume();
}

// Only marks the task, because a routine may stop itself and a running coroutine frame must not be
// destroyed; it runs on to its next suspension.
void RoutineScheduler::Stop(uint64_t id) {
  for (auto& t : tasks_)
    if (t->id == id) t->stopped = true;
}

void RoutineScheduler::StopNamed(const Behaviour* owner, const std::string& name) {
  for (auto& t : tasks_)
    if (t->owner == owner && t->name == name) t->stopped = true;
}

void RoutineScheduler::StopOwner(const Behaviour* owner) {
  for (auto& t : tasks_)
    if (t->owner == owner) t->stopped = true;
}

void RoutineScheduler::StopAll() {
  for (auto& t : tasks_) t->stopped = true;
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
  for (const auto& t : tasks_)
    if (t->id == id) return !t->finished && !t->stopped;
  return false;
}

int RoutineScheduler::CountRunning(const Behaviour* owner, const std::string* name) const {
  int n = 0;
  for (const auto& t : tasks_)
    if (t->owner == owner && !t->finished && !t->stopped && (!name || t->name == *name)) ++n;
  return n;
}

void RoutineScheduler::ResumeFrame() {
  // Routines started during the loop land beyond count and are left for later; indexing survives
  // the reallocation their arrival may cause.
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineTask& t = *tasks_[i];
    if (t.finished || t.stopped || t.frame >= frame) continue;
    bool due = false;
    switch (t.kind) {
      // The margin absorbs rounding: ten steps of 0.1 add up to just under 1.0 and would otherwise
      // miss a due time of 1.0 by a frame.
      case WaitKind::Delay: due = now + 1e-9 >= t.due; break;
      case WaitKind::NextFrame: due = true; break;
      case WaitKind::Condition: due = !t.condition || t.condition(); break;
      default: break;
    }
    if (due) Resume(t);
  }
}

// With a QuietWait due now and a Wait due in two seconds this is true; add a routine in NextFrame
// and it is false. With nothing due it is also false.
bool RoutineScheduler::OnlyQuietDue() const {
  bool any = false;
  for (const auto& p : tasks_) {
    const RoutineTask& t = *p;
    if (t.finished || t.stopped) continue;
    switch (t.kind) {
      case WaitKind::Delay:
        if (t.frame < frame && now + 1e-9 >= t.due) {
          if (!t.quiet) return false;
          any = true;
        }
        break;
      case WaitKind::FixedTick:
      case WaitKind::None: break;
      default: return false;
    }
  }
  return any;
}

void RoutineScheduler::ResumeFixed() {
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineTask& t = *tasks_[i];
    if (!t.finished && !t.stopped && t.kind == WaitKind::FixedTick && t.tick < tick) Resume(t);
  }
}

void RoutineScheduler::ResumeEndOfFrame() {
  inEndOfFrame = true;
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineTask& t = *tasks_[i];
    // A wait begun in frame 7 before this phase is stamped 7 and resumes now; one begun during the
    // phase is stamped 8 and stays.
    if (!t.finished && !t.stopped && t.kind == WaitKind::EndOfFrame && t.frame <= frame) Resume(t);
  }
  inEndOfFrame = false;
}

// Call it between phases: it shortens the list the Resume loops index into, and a stopped task may
// still be running.
void RoutineScheduler::Purge() {
  // Destroying a frame runs the destructors of its locals, which may stop further routines;
  // take the dead ones out first so the list is never changed while it is walked.
  std::vector<std::unique_ptr<RoutineTask>> dead;
  auto it = std::stable_partition(tasks_.begin(), tasks_.end(),
                                  [](const auto& t) { return !t->finished && !t->stopped; });
  dead.insert(dead.end(), std::make_move_iterator(it), std::make_move_iterator(tasks_.end()));
  // The moved-from entries are null and must be gone before the clear below, as a destructor
  // calling Stop would walk over them.
  tasks_.erase(it, tasks_.end());
  dead.clear();
}

}  // namespace engine
