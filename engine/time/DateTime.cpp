#include "engine/time/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

constexpr int64_t kMicrosPerMilli = 1000;

// Floor division and modulo: instants before 0001-01-01 (negative micros) still land on the
// right calendar day instead of rounding towards zero.
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
constexpr int64_t FloorMod(int64_t a, int64_t b) {
  return a - FloorDiv(a, b) * b;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days-from-civil).
constexpr int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;                                   // [0, 399]
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;  // [0, 365]
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;           // [0, 146096]
  return era * 146097 + doe - 719468;
}

struct Civil {
  int64_t year;
  int month;
  int day;
};

constexpr Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  return {yoe + era * 400 + (m <= 2), static_cast<int>(m), static_cast<int>(d)};
}

constexpr int64_t kEpochDays = DaysFromCivil(1, 1, 1);  // 0001-01-01 in days since 1970
constexpr int64_t kUnixEpochMicros = -kEpochDays * DateTime::kMicrosPerDay;
// 9999-12-31 23:59:59.999999: the last instant the four-digit text forms can hold.
constexpr int64_t kMaxMicros =
    (DaysFromCivil(10000, 1, 1) - kEpochDays) * DateTime::kMicrosPerDay - 1;

static_assert(CivilFromDays(DaysFromCivil(2024, 2, 29)).day == 29);

bool IsLeap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Reads `minDigits`..`maxDigits` ASCII digits at `pos`; no sign, no spaces, no locale.
bool ReadNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& out) {
  int value = 0;
  int count = 0;
  while (pos < text.size() && count < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++count;
  }
  if (count < minDigits) return false;
  out = value;
  return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute,
                                            int second, int micros) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return std::nullopt;
  }
  if (micros < 0 || micros >= kMicrosPerSecond) return std::nullopt;
  const int64_t days = DaysFromCivil(year, month, day) - kEpochDays;
  const int64_t secs = hour * 3600LL + minute * 60LL + second;
  return DateTime(days * kMicrosPerDay + secs * kMicrosPerSecond + micros);
}

DateTime DateTime::FromMicros(int64_t micros) {
  return DateTime(std::clamp<int64_t>(micros, 0, kMaxMicros));
}

DateTime DateTime::FromUnixMillis(int64_t millis) {
  // Compared in milliseconds first: the product in microseconds would overflow far outside.
  constexpr int64_t kFirst = -kUnixEpochMicros / kMicrosPerMilli;
  constexpr int64_t kLast = (kMaxMicros - kUnixEpochMicros) / kMicrosPerMilli;
  return DateTime(kUnixEpochMicros + std::clamp(millis, kFirst, kLast) * kMicrosPerMilli);
}

int64_t DateTime::UnixMillis() const {
  return FloorDiv(micros_ - kUnixEpochMicros, kMicrosPerMilli);
}

int DateTime::Year() const {
  return static_cast<int>(CivilFromDays(FloorDiv(micros_, kMicrosPerDay) + kEpochDays).year);
}

int DateTime::Month() const {
  return CivilFromDays(FloorDiv(micros_, kMicrosPerDay) + kEpochDays).month;
}

int DateTime::Day() const {
  return CivilFromDays(FloorDiv(micros_, kMicrosPerDay) + kEpochDays).day;
}

int DateTime::Hour() const {
  return static_cast<int>(FloorMod(micros_, kMicrosPerDay) / (3600 * kMicrosPerSecond));
}

int DateTime::Minute() const {
  return static_cast<int>(FloorMod(micros_, 3600 * kMicrosPerSecond) / (60 * kMicrosPerSecond));
}

int DateTime::Second() const {
  return static_cast<int>(FloorMod(micros_, 60 * kMicrosPerSecond) / kMicrosPerSecond);
}

int DateTime::Millisecond() const {
  return static_cast<int>(FloorMod(micros_, kMicrosPerSecond) / kMicrosPerMilli);
}

int DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday in the proleptic Gregorian calendar.
  return static_cast<int>(FloorMod(FloorDiv(micros_, kMicrosPerDay) + 1, 7));
}

int DateTime::DayOfYear() const {
  const int64_t days = FloorDiv(micros_, kMicrosPerDay) + kEpochDays;
  const Civil c = CivilFromDays(days);
  return static_cast<int>(days - DaysFromCivil(c.year, 1, 1) + 1);
}

DateTime DateTime::Date() const {
  return DateTime(micros_ - FloorMod(micros_, kMicrosPerDay));
}

DateTime DateTime::AddSeconds(double seconds) const {
  // Non-finite or huge offsets would overflow the integer count: the result is held within
  // the years the four-digit text forms can carry instead.
  if (!std::isfinite(seconds)) return *this;
  const double offset = seconds * static_cast<double>(kMicrosPerSecond);
  const double target = static_cast<double>(micros_) + offset;
  if (target <= 0.0) return DateTime(0);
  if (target >= static_cast<double>(kMaxMicros)) return DateTime(kMaxMicros);
  // Rounds the offset alone so that the current micros are kept exactly; the sum may pass
  // the last instant by the double's rounding, so it is clamped once more.
  return FromMicros(micros_ + std::llround(offset));
}

double DateTime::SecondsSince(const DateTime& other) const {
  return static_cast<double>(micros_ - other.micros_) / static_cast<double>(kMicrosPerSecond);
}

std::string DateTime::ToStoredText() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", Month(), Day(), Year(), Hour(),
                Minute(), Second());
  return buf;
}

std::string DateTime::ToIsoText() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(),
                Minute(), Second());
  return buf;
}

std::optional<DateTime> DateTime::ParseStored(std::string_view text) {
  std::size_t pos = 0;
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  // Month, day and hour may drop their leading zero ("1/5/2026 7:05:09"), as the general
  // form writes them; the year is always four digits, minutes and seconds always two.
  if (!ReadNumber(text, pos, 1, 2, month) || !Expect(text, pos, '/') ||
      !ReadNumber(text, pos, 1, 2, day) || !Expect(text, pos, '/') ||
      !ReadNumber(text, pos, 4, 4, year) || !Expect(text, pos, ' ') ||
      !ReadNumber(text, pos, 1, 2, hour) || !Expect(text, pos, ':') ||
      !ReadNumber(text, pos, 2, 2, minute) || !Expect(text, pos, ':') ||
      !ReadNumber(text, pos, 2, 2, second) || pos != text.size()) {
    return std::nullopt;
  }
  return FromCivil(year, month, day, hour, minute, second);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  std::size_t pos = 0;
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (!ReadNumber(text, pos, 4, 4, year) || !Expect(text, pos, '-') ||
      !ReadNumber(text, pos, 2, 2, month) || !Expect(text, pos, '-') ||
      !ReadNumber(text, pos, 2, 2, day) || !Expect(text, pos, ' ') ||
      !ReadNumber(text, pos, 2, 2, hour) || !Expect(text, pos, ':') ||
      !ReadNumber(text, pos, 2, 2, minute) || !Expect(text, pos, ':') ||
      !ReadNumber(text, pos, 2, 2, second) || pos != text.size()) {
    return std::nullopt;
  }
  return FromCivil(year, month, day, hour, minute, second);
}

std::string ClockText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                static_cast<int>(seconds % 3600 / 60), static_cast<int>(seconds % 60));
  return buf;
}

}  // namespace engine
