#include "engine/date_time.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
// Days from 0001-01-01 in the proleptic Gregorian calendar (after H. Hinnant's civil algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // The year runs from March here, so January and February belong to the year before and a leap
  // day falls at its end.
  y -= m <= 2;
  // Integer division truncates toward zero, so negative years are shifted to round down: y = -1
  // gives era -1 and yoe 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // March 1 gives 0 and January 1 gives 306. The unsigned -3 wraps, and the sum still comes out as
  // m - 3.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;  // days since 1970-01-01
}
constexpr int64_t kDaysTo1970 = 719162;  // 0001-01-01 to 1970-01-01

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing: doe 1460, the leap day closing the fourth year, gives
  // 1459 / 365 = 3, not 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}
}  // namespace

Ticks ToTicks(const CivilTime& t) {
  const int64_t days = DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) + kDaysTo1970;
  const int64_t seconds = days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
  return seconds * kTicksPerSecond + t.subsecondTicks;
}

CivilTime FromTicks(Ticks ticks) {
  CivilTime t;
  int64_t seconds = ticks / kTicksPerSecond;
  t.subsecondTicks = ticks % kTicksPerSecond;
  const int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  CivilFromDays(days - kDaysTo1970, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  rest %= 3600;
  t.minute = static_cast<int>(rest / 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

std::string DateTimeToText(Ticks ticks) {
  // Four-digit years: a moment outside them would be written as a text that reads back as none.
  const CivilTime t = FromTicks(std::clamp<Ticks>(ticks, 0, kLastTicks));
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute, t.second);
  return buf;
}

std::optional<Ticks> DateTimeFromText(const std::string& text) {
  CivilTime t;
  char tail = 0;
  // Exactly six matches means nothing follows the seconds; "12/23/2026 06:53:58x" also fills tail,
  // returns 7 and is refused.
  if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &t.month, &t.day, &t.year, &t.hour, &t.minute, &t.second,
                  &tail) != 6)
    return std::nullopt;
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.year < 1 || t.hour > 23 || t.minute > 59 ||
      t.second > 59 || t.hour < 0 || t.minute < 0 || t.second < 0)
    return std::nullopt;
  return ToTicks(t);
}

const std::string& ZeroDateTimeText() {
  static const std::string zero = DateTimeToText(0);
  return zero;
}

// Subtracts as integers first, since present-day tick counts are too large for a double to hold
// exactly. Negative when `to` is earlier.
double SecondsBetween(Ticks from, Ticks to) { return static_cast<double>(to - from) / kTicksPerSecond; }

Ticks LocalTicksAt(int64_t unixSeconds, int64_t nanoseconds) {
  const std::time_t secs = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // Past what the calendar here can hold the clock reads as the last moment the game can write,
  // never as an early date: that would count as a clock set back and restart every wait.
  if (!localtime_r(&secs, &local)) return unixSeconds < 0 ? 0 : kLastTicks;
  const int64_t year = static_cast<int64_t>(local.tm_year) + 1900;
  if (year < 1) return 0;
  if (year > 9999) return kLastTicks;
  CivilTime t{static_cast<int>(year), local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 0};
  t.subsecondTicks = std::clamp<int64_t>(nanoseconds, 0, 999'999'999) / 100;
  return ToTicks(t);
}

Ticks SystemLocalNow() {
  // Seconds and nanoseconds apart: the standard system clock counts nanoseconds in 64 bits, which
  // run out in 2262 (a clock at 9999 read as 1816).
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return LocalTicksAt(now.tv_sec, now.tv_nsec);
}

// Only GameTime mode uses gameSeconds, and System mode ignores base_.
Ticks DateTimeSource::Now(double gameSeconds) const {
  switch (mode_) {
    case Mode::System: return SystemLocalNow();
    case Mode::Fixed: return base_;
    case Mode::GameTime: return base_ + static_cast<Ticks>(gameSeconds * kTicksPerSecond);
  }
  return base_;
}

}  // namespace engine
