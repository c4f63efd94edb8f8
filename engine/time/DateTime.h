// Local date-time without a zone, to the microsecond, as the wall clock reports it and the
// game stores it. One fixed text form is used for stored dates ("MM/dd/yyyy HH:mm:ss", the
// invariant general form); parsing never throws and reports failure instead.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
 public:
  static constexpr int64_t kMicrosPerSecond = 1000000;
  static constexpr int64_t kMicrosPerDay = 86400LL * kMicrosPerSecond;

  // 0001-01-01 00:00:00.
  DateTime() = default;
  // From calendar fields; fields out of range give std::nullopt.
  [[nodiscard]] static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0,
                                                         int minute = 0, int second = 0,
                                                         int micros = 0);
  // Microseconds since 0001-01-01 00:00:00. Every instant lies in the years 1 to 9999, the
  // range the text forms carry: counts outside are clamped to its ends, so that no later sum
  // or difference of two instants can overflow.
  static DateTime FromMicros(int64_t micros);
  // Milliseconds since 1970-01-01 00:00:00 of this local time (as if it were UTC); clamped
  // the same way.
  static DateTime FromUnixMillis(int64_t millis);

  int64_t Micros() const { return micros_; }
  int64_t UnixMillis() const;

  int Year() const;
  int Month() const;   // 1..12
  int Day() const;     // 1..31
  int Hour() const;    // 0..23
  int Minute() const;  // 0..59
  int Second() const;  // 0..59
  int Millisecond() const;
  int DayOfWeek() const;  // 0 = Sunday .. 6 = Saturday
  int DayOfYear() const;  // 1..366
  DateTime Date() const;  // midnight of the same day

  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
  DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
  DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
  // this - other, in seconds (negative when other is later).
  double SecondsSince(const DateTime& other) const;

  // "MM/dd/yyyy HH:mm:ss", e.g. "12/30/2026 07:05:09": the stored form.
  std::string ToStoredText() const;
  // Parses the stored form exactly; anything else (or an impossible date) gives nullopt.
  [[nodiscard]] static std::optional<DateTime> ParseStored(std::string_view text);
  // "yyyy-MM-dd HH:mm:ss" (the command-line form); nullopt on anything else.
  [[nodiscard]] static std::optional<DateTime> ParseIso(std::string_view text);
  std::string ToIsoText() const;

  auto operator<=>(const DateTime&) const = default;

 private:
  explicit DateTime(int64_t micros) : micros_(micros) {}
  int64_t micros_ = 0;
};

// A count of whole seconds as "HH:MM:SS" (hours past 99 in full), a negative count as
// "00:00:00": the form every countdown on screen uses.
std::string ClockText(int64_t seconds);

}  // namespace engine
