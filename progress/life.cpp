#include "progress/life.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/configure.h"
#include "engine/date_time.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace {
void SetText(engine::Text* label, const std::string& text) {
  if (label) label->text = text;
}
}  // namespace

void Life::ShowLives() {
  if (Configure::instance) SetText(lifeText, std::to_string(Configure::instance->life));
}

void Life::Start() {
  Configure* c = Configure::instance;
  if (!c) return;
  auto& prefs = world().prefs();
  if (!prefs.HasKey(Configure::stringLife)) {
    // The very first run: full lives.
    c->life = c->maxLife;
    ShowLives();
    SetText(timerText, std::to_string(c->life) + "/" + std::to_string(c->life));
    prefs.SetInt(Configure::stringLife, c->life);
    prefs.Save();
  }
  if (c->timer == 0) {
    // Nothing in memory (a fresh start): take what the last pause or quit wrote.
    c->LoadLifeInfo();
  }
  oneLifeRecoveryTime = c->RecoverySeconds();
}

void Life::Update() {
  Configure* c = Configure::instance;
  if (!c) return;
  if (!runTimer && c->life < c->maxLife && CheckRecoveryTime()) runTimer = true;
  if (runTimer) CountTimePassed();
  if (c->life < c->maxLife) {
    SetText(timerText, CountdownText(c->timer, c->lifeRecoveryHour));
  } else {
    ShowLives();
    SetText(timerText, std::to_string(c->life) + "/" + std::to_string(c->life));
    runTimer = false;
    c->timer = 0;
  }
}

void Life::OnDestroy() {
  Configure* c = Configure::instance;
  if (!c) return;
  // Leaving the map: the countdown kept in memory is the one of this moment, and it is written
  // down, so that a game killed in the level still counts the life spent and the time since.
  if (runTimer) {
    CountTimePassed();
    c->exitDateTime = engine::DateTimeToText(world().Now());
  }
  c->SaveLifeInfo();
}

std::string Life::CountdownText(float timer, int lifeRecoveryHour) {
  // A countdown that has just run out waits one frame for its restart; show it as zero meanwhile.
  const double t = std::max(0.f, timer);
  const double h = std::floor(t / 3600);
  const double m = std::floor((t - 3600 * h) / 60);
  const double s = std::floor(t - 3600 * h - 60 * m);
  char buffer[32];
  if (lifeRecoveryHour < 1)
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>(m), static_cast<int>(s));
  else
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(h), static_cast<int>(m),
                  static_cast<int>(s));
  return buffer;
}

void Life::ReduceLife() {
  Configure* c = Configure::instance;
  if (!c) return;
  c->life = std::max(c->life - 1, 0);
  ShowLives();
  c->exitDateTime = engine::DateTimeToText(world().Now());
  // Saved when spent: a game killed in the level has still paid for it.
  c->SaveLifeInfo();
}

void Life::AddLife(int amount) {
  Configure* c = Configure::instance;
  if (!c) return;
  c->life = static_cast<int>(std::clamp(static_cast<int64_t>(c->life) + amount, int64_t{0}, int64_t{c->maxLife}));
  ShowLives();
}

bool Life::CheckRecoveryTime() {
  Configure* c = Configure::instance;
  if (!c) return false;
  const engine::Ticks now = world().Now();
  auto from = engine::DateTimeFromText(c->exitDateTime);
  if (c->exitDateTime == engine::ZeroDateTimeText() || !from) {
    // No time recorded (or none that can be read): count from now.
    c->exitDateTime = engine::DateTimeToText(now);
    from = engine::DateTimeFromText(c->exitDateTime);
  }
  // A clock set back must not lengthen the wait.
  const double elapsed = std::max(0.0, engine::SecondsBetween(*from, now));
  countedUntil_ = now;
  const float R = oneLifeRecoveryTime;
  if (elapsed <= static_cast<double>(R) * (static_cast<double>(c->maxLife) - c->life)) {
    CalculateTimer(static_cast<float>(elapsed));
    return true;
  }
  c->life = c->maxLife;
  ShowLives();
  c->timer = 0;
  return false;
}

void Life::CountTimePassed() {
  const engine::Ticks now = world().Now();
  if (countedUntil_ == 0) countedUntil_ = now;  // never counted: nothing to count yet
  // A clock set back gives no time, and the count goes on from the new reading.
  const double passed = std::max(0.0, engine::SecondsBetween(countedUntil_, now));
  countedUntil_ = now;
  CalculateTimer(static_cast<float>(passed));
}

void Life::CalculateTimer(float t) {
  Configure* c = Configure::instance;
  if (!c) return;
  const float R = oneLifeRecoveryTime;
  // A countdown that is not running while lives are missing starts now, whatever time is being
  // counted: otherwise any absence of a second or more would give a life back at once.
  if (c->timer <= 0 && c->life < c->maxLife) c->timer = R;
  if (t < 1 && c->timer <= 0) c->timer = R;
  if (c->timer > t) {
    c->timer -= t;
    ShowLives();
    return;
  }
  if (t < 1) {
    AddLife(1);
    c->timer = R;
  } else if (R > t) {
    AddLife(1);
    c->timer = R - (t - c->timer);
  } else {
    const auto period = static_cast<long long>(std::floor(R));
    if (period <= 0) {
      // No recovery period configured: everything is back at once.
      AddLife(c->maxLife);
      c->timer = 0;
      return;
    }
    // One life for the countdown that ran out, one for every whole period after it; the rest of
    // the time goes into the new countdown.
    const double after = static_cast<double>(t) - c->timer;
    const double whole = std::floor(after / R);
    AddLife(static_cast<int>(std::min(1.0 + whole, static_cast<double>(c->maxLife))));
    c->timer = static_cast<float>(R - (after - whole * R));
  }
}
