#pragma once
// Local date-times that survive restarts, as tick counts (100-ns intervals since 0001-01-01 00:00
// local time) and as one fixed text form "MM/dd/yyyy HH:mm:ss".
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

using Ticks = int64_t;
inline constexpr Ticks kTicksPerSecond = 10'000'000;

struct CivilTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int64_t subsecondTicks = 0;
};

// 9999-12-31 23:59:59.9999999, the last moment the text form's four-digit years can hold.
inline constexpr Ticks kLastTicks = 3'155'378'975'999'999'999;

Ticks ToTicks(const CivilTime& t);
CivilTime FromTicks(Ticks ticks);
// "12/23/2026 06:53:58"; a moment before year 1 or after 9999 as the first or the last one.
std::string DateTimeToText(Ticks ticks);
std::optional<Ticks> DateTimeFromText(const std::string& text);
const std::string& ZeroDateTimeText();           // "01/01/0001 00:00:00"
double SecondsBetween(Ticks from, Ticks to);

// Where "now" comes from: the machine's local clock, a fixed instant, or a fixed instant moved
// on by the world's game time (tests and the simulator).
class DateTimeSource {
 public:
  Ticks Now(double gameSeconds) const;
  void UseSystemClock() { mode_ = Mode::System; }
  void UseFixed(Ticks now) { mode_ = Mode::Fixed; base_ = now; }
  void UseGameTime(Ticks start) { mode_ = Mode::GameTime; base_ = start; }
  void Advance(double seconds) { base_ += static_cast<Ticks>(seconds * kTicksPerSecond); }

 private:
  enum class Mode { System, Fixed, GameTime } mode_ = Mode::System;
  Ticks base_ = 0;
};

// The machine's local time now. Outside the years 1 to 9999 it reads as the first or the last
// moment of them (kLastTicks).
Ticks SystemLocalNow();
// The local time at a moment of the Unix clock, kept to the same years.
Ticks LocalTicksAt(int64_t unixSeconds, int64_t nanoseconds);

}  // namespace engine
