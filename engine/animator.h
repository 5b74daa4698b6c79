#pragma once
// A small animator: named states with a length, an optional pose function, an optional state to
// follow when the length has passed, and triggers that jump to a state. It reports every state's end.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace engine {

class Animator : public Behaviour {
 public:
  struct State {
    std::string name;
    float length = 0;                       // seconds
    bool loop = false;
    std::string next;                       // state entered when the length has passed ("" stays)
    std::function<void(GameObject&, float)> pose;  // applies the animation at normalised time 0..1
  };

  void AddState(State state);
  void AddTrigger(const std::string& trigger, const std::string& state);

  void Play(const std::string& state);
  void SetTrigger(const std::string& trigger);
  // Advances the animation by a time in seconds, as a frame would.
  void Advance(float seconds);
  void Update() override;

  const std::string& currentState() const { return current_; }
  bool IsInState(const std::string& state) const { return current_ == state; }

  std::function<void(const std::string& endedState)> onStateEnd;

 private:
  const State* Find(const std::string& name) const;
  std::vector<State> states_;
  std::map<std::string, std::string> triggers_;
  std::string current_;
  float time_ = 0;
  bool ended_ = false;
};

}  // namespace engine
