#pragma once
// The lives bar of the map (on the object "LifeBar"): advances the countdown to the next life,
// counts the time spent away, and shows the count and the countdown. The state itself lives in
// Configure so that it outlives scene changes.
#include <string>

#include "core/life_countdown.h"
#include "engine/date_time.h"

namespace engine {
class Text;
}

class Life : public LifeCountdown {
 public:
  float oneLifeRecoveryTime = 0;  // seconds
  engine::Text* lifeText = nullptr;
  engine::Text* timerText = nullptr;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // One life spent (never below 0); the moment is recorded as the start of the time away.
  void ReduceLife();
  // Lives up by `amount`, at most the maximum.
  void AddLife(int amount);
  // Counts the time since the recorded moment; true when lives are still missing afterwards.
  bool CheckRecoveryTime();
  // While the countdown runs: counts the time the clock says passed since it was last counted.
  // Frames only show the result, so time without frames (a hidden window, a suspended machine, a
  // throttled tab) counts as much as time with them.
  void CountTimePassed() override;
  // Advances the countdown by `seconds` (a frame time, or the whole time spent away).
  void CalculateTimer(float seconds);

  // "04:07", or "01:04:07" when a life takes an hour or more.
  static std::string CountdownText(float timer, int lifeRecoveryHour);

 private:
  void ShowLives();
  // The moment up to which the running countdown has been counted.
  engine::Ticks countedUntil_ = 0;
};
