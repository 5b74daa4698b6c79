/*
 * Runs one named state at a time. Update feeds frame time to Advance, which poses the object and,
 * when a non-looping state runs out, calls onStateEnd and then enters the state's next. Play
 * restarts the clock and poses at 0; the first state added plays at once.
 */
#include "engine/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

void Animator::AddState(State state) {
  const bool first = states_.empty();
  states_.push_back(std::move(state));
  if (first) Play(states_.front().name);
}

void Animator::AddTrigger(const std::string& trigger, const std::string& state) { triggers_[trigger] = state; }

const Animator::State* Animator::Find(const std::string& name) const {
  for (const auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::Play(const std::string& state) {
  if (!Find(state)) return;
  current_ = state;
  time_ = 0;
  ended_ = false;
  if (const State* s = Find(state); s && s->pose && gameObject) s->pose(*gameObject, 0.f);
}

void Animator::SetTrigger(const std::string& trigger) {
  auto it = triggers_.find(trigger);
  Play(it != triggers_.end() ? it->second : trigger);
}

void Animator::Advance(float seconds) {
  const State* s = Find(current_);
  if (!s) return;
  time_ += seconds;
  float t = s->length > 0 ? time_ / s->length : 1.f;
  if (s->loop && t >= 1.f) {
    // Keeps the overshoot: length 2 at time 5 goes to 1, so t is 0.5.
    time_ = std::fmod(time_, std::max(s->length, 1e-6f));
    t = time_ / std::max(s->length, 1e-6f);
  }
  if (s->pose && gameObject) s->pose(*gameObject, std::min(t, 1.f));
  if (!s->loop && t >= 1.f && !ended_) {
    ended_ = true;
    // Names are copied since the callback may add states and move the vector. If it switched
    // state, next is not entered.
    const std::string ended = current_;
    const std::string next = s->next;
    if (onStateEnd) onStateEnd(ended);
    if (!next.empty() && current_ == ended) Play(next);
  }
}

void Animator::Update() { Advance(world().deltaTime()); }

}  // namespace engine
