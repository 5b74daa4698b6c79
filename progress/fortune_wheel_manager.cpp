#include "progress/fortune_wheel_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/balances.h"
#include "core/game_data.h"
#include "core/whole_number.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "gameplay/coin_counter_roll.h"
#include "progress/coin_balance_view.h"
#include "progress/reward_reminders.h"
#include "ui/audio_manager.h"

namespace {

std::optional<engine::Ticks> ParseTicks(const std::string& text) {
  const auto value = whole_number::Parse<engine::Ticks>(text);
  // Before year 1 is no moment the game wrote: unreadable, as any other damage.
  if (value && *value < 0) return std::nullopt;
  return value;
}

constexpr engine::Ticks kTicksPerDay = 24LL * 3600 * engine::kTicksPerSecond;

}  // namespace

// Numbers outside 1 to 12 are clamped to the nearest end, so the array is never indexed out of
// bounds. The order of the list is the sector number.
int& FortuneWheelManager::SectorValue(int n) {
  int* values[] = {&Sector1, &Sector2, &Sector3, &Sector4,  &Sector5,  &Sector6,
                   &Sector7, &Sector8, &Sector9, &Sector10, &Sector11, &Sector12};
  return *values[std::clamp(n, 1, 12) - 1];
}

engine::Text*& FortuneWheelManager::SectorText(int n) {
  engine::Text** texts[] = {&Sector1Text, &Sector2Text, &Sector3Text, &Sector4Text,  &Sector5Text,  &Sector6Text,
                            &Sector7Text, &Sector8Text, &Sector9Text, &Sector10Text, &Sector11Text, &Sector12Text};
  return *texts[std::clamp(n, 1, 12) - 1];
}

// Looks for an exact match after dropping the fraction, which works because spins stop on whole
// multiples of 30 degrees. For example -30 is entry 11 and gives sector 12, while -330 gives
// sector 2.
int FortuneWheelManager::SectorAtAngle(float angle) {
  static constexpr int kAngles[12] = {0, -330, -300, -270, -240, -210, -180, -150, -120, -90, -60, -30};
  const int a = static_cast<int>(angle);
  for (int n = 0; n < 12; ++n)
    if (kAngles[n] == a) return n + 1;
  return 0;
}

// Halfway through, u = 0.5 gives 0.125 * (0.5 * -12 + 10) = 0.5, so the wheel has covered half its
// way after 2 of the 4 seconds.
float FortuneWheelManager::SpinCurve(float u) {
  return std::clamp(u * u * u * (u * (6 * u - 15) + 10), 0.f, 1.f);
}

std::string FortuneWheelManager::CountdownText(long long hours, long long minutes, long long seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "  %02lld:%02lld:%02lld", hours, minutes, seconds);
  return text;
}

// Without a GameData object the wheel falls back on its own copy, so the labels still have a
// number to show.
int FortuneWheelManager::Balance() const {
  return GameData::instance ? GameData::instance->playerCoin : _currentCoinsAmount;
}

void FortuneWheelManager::Start() {
  _currentCoinsAmount = Balance();
  for (int n = 1; n <= 12; ++n)
    if (engine::Text* label = SectorText(n)) label->text = std::to_string(SectorValue(n));
  _turnCost = SpinCost;
  _previousCoinsAmount = _currentCoinsAmount;
  if (CurrentCoinsText) CurrentCoinsText->text = std::to_string(_currentCoinsAmount);
  if (!_isFreeTurnEnabled) {
    if (NextTurnTimerWrapper) NextTurnTimerWrapper->SetActive(false);
    return;
  }
  engine::KeyValueStore& prefs = world().prefs();
  if (!prefs.HasKey(LAST_FREE_TURN_TIME_NAME)) {
    // The first free spin is due at once.
    prefs.SetString(LAST_FREE_TURN_TIME_NAME, std::to_string(world().Now() - 7 * kTicksPerDay));
    prefs.Save();
  }
  SetNextFreeTime();
}

// Turns the stored time of the last free spin into an absolute deadline. With the default 24:00:00
// the period is 86400 seconds.
void FortuneWheelManager::SetNextFreeTime() {
  _timerRemainingHours = _timerMaxHours;
  _timerRemainingMinutes = _timerMaxMinutes;
  _timerRemainingSeconds = _timerMaxSeconds;
  engine::KeyValueStore& prefs = world().prefs();
  const engine::Ticks now = world().Now();
  // A missing or unreadable time counts as a spin taken just now, which costs the player one full
  // wait instead of giving a free spin.
  engine::Ticks last = ParseTicks(prefs.GetString(LAST_FREE_TURN_TIME_NAME)).value_or(now);
  // A clock set back counts as no time passed: the wait is never longer than the period from now.
  if (last > now) {
    last = now;
    prefs.SetString(LAST_FREE_TURN_TIME_NAME, std::to_string(last));
    prefs.Save();
  }
  const long long periodSeconds = 3600LL * _timerMaxHours + 60LL * _timerMaxMinutes + _timerMaxSeconds;
  _nextFreeTurnTime = last + periodSeconds * engine::kTicksPerSecond;
  // Cleared even if the deadline has already passed; the next Update finds that out and raises it
  // again.
  _isFreeTurnAvailable = false;
}

void FortuneWheelManager::Update() {
  auto show = [](engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
  };
  if (_isFreeTurnAvailable) {
    show(FreeTurnButton, true);
    show(PaidTurnButton, false);
  } else if (_isPaidTurnEnabled) {
    show(FreeTurnButton, false);
    // The balance GameData holds, not the wheel's copy: coins spent elsewhere while the popup is
    // open must not buy a spin.
    show(PaidTurnButton, !_isStarted && Balance() >= _turnCost);
  } else {
    show(FreeTurnButton, false);
    show(PaidTurnButton, false);
  }

  if (_isFreeTurnEnabled && !_isFreeTurnAvailable) {
    // Worked out anew from the clock each frame, so time spent with the game closed counts as
    // well.
    const engine::Ticks d = _nextFreeTurnTime - world().Now();
    const long long totalSeconds = d / engine::kTicksPerSecond;  // toward zero, as the parts of a span
    // Whole hours, days included, so a wait of exactly a day does not read as no wait at all.
    _timerRemainingHours = static_cast<int>(totalSeconds / 3600);
    _timerRemainingMinutes = static_cast<int>(totalSeconds / 60 % 60);
    _timerRemainingSeconds = static_cast<int>(totalSeconds % 60);
    // An overdue deadline makes the parts zero or negative. On a first start the deadline lies six
    // days back, giving -144 hours, so the else branch opens the free turn. Less than a whole
    // second left also counts as ready.
    if (_timerRemainingHours > 0 || _timerRemainingMinutes > 0 || _timerRemainingSeconds > 0) {
      if (NextFreeTurnTimerText)
        NextFreeTurnTimerText->text = CountdownText(_timerRemainingHours, _timerRemainingMinutes, _timerRemainingSeconds);
    } else {
      if (NextFreeTurnTimerText) NextFreeTurnTimerText->text = "  Ready!";
      // Raising the flag keeps this block from running again until SetNextFreeTime clears it, so
      // the reminder request goes out once per free turn and not every frame.
      _isFreeTurnAvailable = true;
      RewardReminders::RequestWheel();
    }
  }

  if (!_isStarted) return;
  _currentLerpRotationTime += world().deltaTime();
  if (_currentLerpRotationTime <= kSpinSeconds) {
    const float f = SpinCurve(_currentLerpRotationTime / kSpinSeconds);
    // Computed from the fixed start and end angles, not added up per frame, so an uneven frame
    // rate cannot shift the stop.
    if (Circle) Circle->transform.localEulerAngles.z = _startAngle + (_finalAngle - _startAngle) * f;
    return;
  }
  _isStarted = false;
  _currentLerpRotationTime = kSpinSeconds;
  if (_audioSource && stopSound) _audioSource->PlayOneShot(*stopSound);
  if (Circle) Circle->transform.localEulerAngles.z = _finalAngle;
  // Drops the whole turns, for example -1830 becomes -30. This must come before GiveAwardByAngle,
  // which reads _startAngle, and it is also where the next spin begins.
  _startAngle = std::fmod(_finalAngle, 360.f);
  GiveAwardByAngle();
}

void FortuneWheelManager::TurnWheelButtonClick() {
  if (_isStarted) return;
  if (_isFreeTurnAvailable) TurnWheelForFree();
  else if (_isPaidTurnEnabled && Balance() >= _turnCost) TurnWheelForCoins();
}

void FortuneWheelManager::StartSpin() {
  _currentLerpRotationTime = 0;
  const int i = world().random().Range(0, 12);
  _finalAngle = FinalAngleOf(i);
  _isStarted = true;
  awardGiven_ = false;
  awardAdded_ = 0;
  // The sector is known from the start: the award is saved with what the spin costs, and the
  // wheel only shows it.
  award_ = SectorValue(SectorAtAngle(std::fmod(_finalAngle, 360.f)));
  _previousCoinsAmount = _currentCoinsAmount;
  if (_audioSource && spinSound) _audioSource->PlayOneShot(*spinSound);
}

void FortuneWheelManager::TurnWheelForFree() {
  // A spin that runs is never cut short.
  if (_isStarted) return;
  StartSpin();
  {
    // The free spin's time and its award are one change: a kill at any moment leaves either the
    // spin still due or the spin used and paid.
    auto together = GameData::Together();
    world().prefs().SetString(LAST_FREE_TURN_TIME_NAME, std::to_string(world().Now()));
    world().prefs().Save();
    if (GameData* data = GameData::instance) {
      const int before = data->playerCoin;
      data->SavePlayerCoin(AddToBalance(before, award_));
      awardAdded_ = data->playerCoin - before;
    }
  }
  SetNextFreeTime();
}

void FortuneWheelManager::TurnWheelForCoins() {
  GameData* data = GameData::instance;
  // Paid only from the saved balance and only while it covers the price; it never goes negative.
  if (_isStarted || !data || data->playerCoin < _turnCost) return;
  StartSpin();
  // The price and the award in one save.
  const int paid = TakeFromBalance(data->playerCoin, _turnCost);
  data->SavePlayerCoin(AddToBalance(paid, award_));
  awardAdded_ = data->playerCoin - paid;
  _currentCoinsAmount = ShownCoinBalance(world());
  ShowDelta("-" + std::to_string(_turnCost));
  if (AudioManager::instance) AudioManager::instance->CoinPayAudio();
  RefreshMapCoinLabel(world());
  StartCoinRoll(*this, CurrentCoinsText, &_previousCoinsAmount, _currentCoinsAmount);
}

void FortuneWheelManager::GiveAwardByAngle() {
  if (awardGiven_) return;
  awardGiven_ = true;
  // Saved when the spin started; the wheel has come to rest on it, so now it is shown.
  _currentCoinsAmount = ShownCoinBalance(world());
  if (SectorAtAngle(_startAngle) == 0) return;
  ShowDelta("+" + std::to_string(award_));
  StartCoinRoll(*this, CurrentCoinsText, &_previousCoinsAmount, _currentCoinsAmount);
  if (AudioManager::instance) AudioManager::instance->CoinAddAudio();
  RefreshMapCoinLabel(world());
}

void FortuneWheelManager::ShowDelta(const std::string& text) {
  if (!DeltaCoinsText) return;
  DeltaCoinsText->text = text;
  DeltaCoinsText->gameObject->SetActive(true);
  // Each showing hides itself a second later, unless a newer one took its place.
  StartRoutine(HideDeltaCoins(++deltaShown_));
}

// The id tells showings apart: if delta 2 appears while the routine of delta 1 still waits,
// routine 1 wakes, sees 1 against 2 and leaves the newer text on screen.
engine::Routine FortuneWheelManager::HideDeltaCoins(int id) {
  co_await engine::Wait(1.0);
  if (id == deltaShown_ && DeltaCoinsText) DeltaCoinsText->gameObject->SetActive(false);
}
