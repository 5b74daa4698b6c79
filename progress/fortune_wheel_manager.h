#pragma once
// The lucky spin wheel: twelve sectors of coins, one free spin every 24 hours and paid spins
// after that. A spin turns the wheel five whole turns and more in 4 s, with a smooth start and
// stop, onto a sector chosen with equal chance, and pays that sector's coins. The time of the last
// free spin survives in the store under "LastFreeTurnTimeTicks".
#include <array>
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/date_time.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "progress/coin_balance_view.h"

namespace engine {
class AudioSource;
class GameObject;
class Text;
}  // namespace engine

class FortuneWheelManager : public engine::Behaviour, public CoinsOnTheirWay {
 public:
  static inline const std::string LAST_FREE_TURN_TIME_NAME = "LastFreeTurnTimeTicks";
  static constexpr float kSpinSeconds = 4;

  engine::GameObject* PaidTurnButton = nullptr;
  engine::GameObject* FreeTurnButton = nullptr;
  engine::GameObject* Circle = nullptr;
  engine::Text* DeltaCoinsText = nullptr;
  engine::Text* CurrentCoinsText = nullptr;
  engine::GameObject* NextTurnTimerWrapper = nullptr;
  engine::Text* NextFreeTurnTimerText = nullptr;
  int Sector1 = 50, Sector2 = 15, Sector3 = 10, Sector4 = 40, Sector5 = 10, Sector6 = 25, Sector7 = 30,
      Sector8 = 20, Sector9 = 15, Sector10 = 60, Sector11 = 20, Sector12 = 5;
  engine::Text *Sector1Text = nullptr, *Sector2Text = nullptr, *Sector3Text = nullptr, *Sector4Text = nullptr,
               *Sector5Text = nullptr, *Sector6Text = nullptr, *Sector7Text = nullptr, *Sector8Text = nullptr,
               *Sector9Text = nullptr, *Sector10Text = nullptr, *Sector11Text = nullptr, *Sector12Text = nullptr;
  int SpinCost = 25;
  // The turning and the stopping sound, on the wheel's own sound source.
  engine::AudioSource* _audioSource = nullptr;
  std::optional<engine::AudioClip> spinSound, stopSound;

  bool _isStarted = false;
  std::array<float, 12> _sectorsAngles{30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360};
  float _finalAngle = 0, _startAngle = 0;
  float _currentLerpRotationTime = 0;
  int _turnCost = 0;
  int _currentCoinsAmount = 0, _previousCoinsAmount = 0;
  int _timerMaxHours = 24, _timerMaxMinutes = 0, _timerMaxSeconds = 0;
  int _timerRemainingHours = 0, _timerRemainingMinutes = 0, _timerRemainingSeconds = 0;
  engine::Ticks _nextFreeTurnTime = 0;
  bool _isPaidTurnEnabled = true, _isFreeTurnEnabled = true;
  bool _isFreeTurnAvailable = false;

  void Start() override;
  void Update() override;
  // The award of the spin that runs: saved when it started, shown when the wheel stops.
  int coinsOnTheirWay() const override { return awardGiven_ ? 0 : awardAdded_; }

  // A spin button: a free spin when one is due, else a paid spin when paid spins are on and the
  // saved balance covers the price, else nothing. Nothing either while a spin runs.
  void TurnWheelButtonClick();
  void TurnWheelForFree();
  void TurnWheelForCoins();

  // Sector n (1 to 12) and its label.
  int& SectorValue(int n);
  engine::Text*& SectorText(int n);
  // The stop angle of a spin onto stop i (0 to 11): five whole turns and the stop angle, turning
  // the negative way.
  float FinalAngleOf(int i) const { return -(_sectorsAngles[i] + 1800); }
  // The sector (1 to 12) under the pointer when the wheel rests at `angle` (−330..0), 0 when none.
  static int SectorAtAngle(float angle);
  // The smooth start and stop: f(u) = u³(u(6u − 15) + 10).
  static float SpinCurve(float u);
  // "  01:00:05" for 3605 s to go.
  static std::string CountdownText(long long hours, long long minutes, long long seconds);

 private:
  void SetNextFreeTime();
  void StartSpin();
  void GiveAwardByAngle();
  int Balance() const;
  engine::Routine HideDeltaCoins(int id);
  void ShowDelta(const std::string& text);
  bool awardGiven_ = true;  // the award of the spin that runs has been shown
  int award_ = 0;           // the award of the spin that runs, saved when it started
  int awardAdded_ = 0;      // what it added to the balance (less at the top of the range)
  int deltaShown_ = 0;
};
