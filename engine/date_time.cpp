/*
 * Converts between tick counts, calendar fields and the fixed text form, with a count of days as
 * the meeting point. Ticks count from year 1 while the two civil helpers count from 1970, so
 * ToTicks and FromTicks shift by kDaysTo1970 in opposite directions. Text passes through CivilTime
 * both ways and carries whole seconds only.
 */
#include "engine/date_time.h"

#include <chrono>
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
  const CivilTime t = FromTicks(ticks);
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

Ticks SystemLocalNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t secs = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  CivilTime t{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 0};
  // Taken from the same clock reading as secs, so the fraction belongs to that second: 123456789
  // ns becomes 1234567 ticks.
  const auto sub = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() % 1'000'000'000;
  t.subsecondTicks = (sub < 0 ? sub + 1'000'000'000 : sub) / 100;
  return ToTicks(t);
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
