#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/time/WallClock.h"

namespace engine {
namespace {

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int us = 0) {
  auto dt = DateTime::FromCivil(y, mo, d, h, mi, s, us);
  EXPECT_TRUE(dt.has_value()) << y << "-" << mo << "-" << d;
  return dt.value_or(DateTime());
}

struct TextCase {
  int y, mo, d, h, mi, s;
  const char* stored;
  const char* iso;
};

TEST(DateTime, TextFormsRoundTrip) {
  const TextCase cases[] = {
      {2026, 12, 30, 7, 5, 9, "12/30/2026 07:05:09", "2026-12-30 07:05:09"},
      {2024, 2, 29, 0, 0, 0, "02/29/2024 00:00:00", "2024-02-29 00:00:00"},
      {2000, 2, 29, 12, 0, 0, "02/29/2000 12:00:00", "2000-02-29 12:00:00"},
      {1999, 12, 31, 23, 59, 59, "12/31/1999 23:59:59", "1999-12-31 23:59:59"},
      {2027, 1, 1, 0, 0, 0, "01/01/2027 00:00:00", "2027-01-01 00:00:00"},
      {1, 1, 1, 0, 0, 0, "01/01/0001 00:00:00", "0001-01-01 00:00:00"},
      {9999, 12, 31, 23, 59, 59, "12/31/9999 23:59:59", "9999-12-31 23:59:59"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    DateTime dt = At(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(dt.ToStoredText(), c.stored);
    EXPECT_EQ(dt.ToIsoText(), c.iso);
    EXPECT_EQ(DateTime::ParseStored(c.stored), dt);
    EXPECT_EQ(DateTime::ParseIso(c.iso), dt);
  }
}

TEST(DateTime, ClockTextOfCountdowns) {
  EXPECT_EQ(engine::ClockText(43199), "11:59:59");
  EXPECT_EQ(engine::ClockText(3661), "01:01:01");
  EXPECT_EQ(engine::ClockText(0), "00:00:00");
  EXPECT_EQ(engine::ClockText(-5), "00:00:00");
  EXPECT_EQ(engine::ClockText(100 * 3600 + 59), "100:00:59");
}

TEST(DateTime, StoredTextDropsSubSeconds) {
  DateTime dt = At(2026, 3, 4, 5, 6, 7, 890123);
  EXPECT_EQ(dt.ToStoredText(), "03/04/2026 05:06:07");
  EXPECT_EQ(DateTime::ParseStored(dt.ToStoredText()), At(2026, 3, 4, 5, 6, 7));
}

TEST(DateTime, ParseStoredAcceptsSingleDigitMonthDayHour) {
  EXPECT_EQ(DateTime::ParseStored("1/5/2026 7:05:09"), At(2026, 1, 5, 7, 5, 9));
  EXPECT_EQ(DateTime::ParseStored("1/15/2026 17:05:09"), At(2026, 1, 15, 17, 5, 9));
}

TEST(DateTime, ParseStoredRejects) {
  const std::string_view cases[] = {
      "",
      "02/30/2026 00:00:00",  // no such day
      "02/29/2023 00:00:00",  // not a leap year
      "02/29/1900 00:00:00",  // century, not a leap year
      "04/31/2026 00:00:00",
      "13/01/2026 00:00:00",
      "00/10/2026 00:00:00",
      "12/00/2026 00:00:00",
      "01/01/0000 00:00:00",
      "12/31/2026 24:00:00",
      "12/31/2026 23:60:00",
      "12/31/2026 23:59:60",
      "12/31/2026 23:59:59 ",  // trailing junk
      " 12/31/2026 23:59:59",
      "12/31/2026 23:59:59x",
      "12/31/2026 23:59:59 PM",
      "12/31/2026 23:59:59.5",
      std::string_view("12/31/2026 23:59:59\0", 20),
      "12/31/26 23:59:59",  // two-digit year
      "12/31/02026 23:59:59",
      "123/1/2026 00:00:00",
      "+1/31/2026 00:00:00",
      "-1/31/2026 00:00:00",
      "12-31-2026 23:59:59",
      "12/31/2026T23:59:59",
      "12/31/2026  23:59:59",
      "12/31/2026 23:59",
      "12/31/2026 23:5:59",
      "12/31/2026 23:59:5",
      "2026-12-31 23:59:59",  // the other form
      "12/31/2026",
  };
  for (auto text : cases) {
    EXPECT_EQ(DateTime::ParseStored(text), std::nullopt) << "\"" << text << "\"";
  }
}

TEST(DateTime, ParseIsoRejects) {
  const std::string_view cases[] = {
      "",
      "2026-02-30 00:00:00",
      "2026-1-05 00:00:00",
      "2026-01-05T00:00:00",
      "2026-01-05 00:00:00Z",
      "2026-01-05 7:00:00",
      "12/31/2026 23:59:59",
      "2026-01-05",
  };
  for (auto text : cases) {
    EXPECT_EQ(DateTime::ParseIso(text), std::nullopt) << "\"" << text << "\"";
  }
}

TEST(DateTime, FromCivilRejectsOutOfRangeFields) {
  EXPECT_FALSE(DateTime::FromCivil(0, 1, 1));
  EXPECT_FALSE(DateTime::FromCivil(10000, 1, 1));
  EXPECT_FALSE(DateTime::FromCivil(2026, 0, 1));
  EXPECT_FALSE(DateTime::FromCivil(2026, 13, 1));
  EXPECT_FALSE(DateTime::FromCivil(2026, 6, 31));
  EXPECT_FALSE(DateTime::FromCivil(2026, 6, 1, -1));
  EXPECT_FALSE(DateTime::FromCivil(2026, 6, 1, 0, 60));
  EXPECT_FALSE(DateTime::FromCivil(2026, 6, 1, 0, 0, -1));
  EXPECT_FALSE(DateTime::FromCivil(2026, 6, 1, 0, 0, 0, 1000000));
  EXPECT_TRUE(DateTime::FromCivil(2026, 6, 30, 23, 59, 59, 999999));
}

TEST(DateTime, CalendarFields) {
  DateTime dt = At(2026, 3, 14, 15, 9, 26, 535897);
  EXPECT_EQ(dt.Year(), 2026);
  EXPECT_EQ(dt.Month(), 3);
  EXPECT_EQ(dt.Day(), 14);
  EXPECT_EQ(dt.Hour(), 15);
  EXPECT_EQ(dt.Minute(), 9);
  EXPECT_EQ(dt.Second(), 26);
  EXPECT_EQ(dt.Millisecond(), 535);
  EXPECT_EQ(dt.DayOfYear(), 31 + 28 + 14);
  EXPECT_EQ(dt.Date(), At(2026, 3, 14));
  EXPECT_EQ(DateTime().Micros(), 0);
  EXPECT_EQ(DateTime(), At(1, 1, 1));
}

// Callers compare calendar days through Date(): the time of day must never tip the order.
TEST(DateTime, DatesOrderByCalendarDayAlone) {
  struct Case {
    DateTime a, b;
    bool earlier, same;
  } cases[] = {
      {At(2026, 3, 14, 23, 59, 59, 999999), At(2026, 3, 14), false, true},
      {At(2026, 3, 14, 23, 59, 59, 999999), At(2026, 3, 15), true, false},
      {At(2026, 3, 15), At(2026, 3, 14, 23, 59, 59), false, false},
      {At(2026, 2, 28, 12), At(2026, 3, 1, 1), true, false},
      {At(2026, 12, 31, 23), At(2027, 1, 1, 0, 0, 1), true, false},
      {At(2027, 1, 1), At(2026, 12, 31, 23), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a.ToIsoText() + " vs " + c.b.ToIsoText());
    EXPECT_EQ(c.a.Date() < c.b.Date(), c.earlier);
    EXPECT_EQ(c.a.Date() == c.b.Date(), c.same);
  }
}

TEST(DateTime, DayOfWeekAndDayOfYear) {
  struct Case {
    int y, mo, d, dow, doy;
  } cases[] = {
      {1, 1, 1, 1, 1},         // Monday
      {1970, 1, 1, 4, 1},      // Thursday
      {2000, 1, 1, 6, 1},      // Saturday
      {2024, 2, 29, 4, 60},    // Thursday
      {2024, 12, 31, 2, 366},  // Tuesday
      {2023, 12, 31, 0, 365},  // Sunday
      {2026, 1, 1, 4, 1},     {2026, 1, 4, 0, 4},
  };
  for (const auto& c : cases) {
    DateTime dt = At(c.y, c.mo, c.d, 23, 59, 59);
    EXPECT_EQ(dt.DayOfWeek(), c.dow) << dt.ToIsoText();
    EXPECT_EQ(dt.DayOfYear(), c.doy) << dt.ToIsoText();
  }
}

TEST(DateTime, AddDaysCrossesMonthsAndYears) {
  struct Case {
    DateTime from;
    double days;
    DateTime to;
  } cases[] = {
      {At(2026, 1, 31), 1, At(2026, 2, 1)},
      {At(2024, 2, 28), 1, At(2024, 2, 29)},
      {At(2023, 2, 28), 1, At(2023, 3, 1)},
      {At(2024, 3, 1), -1, At(2024, 2, 29)},
      {At(2026, 12, 31, 23), 1, At(2027, 1, 1, 23)},
      {At(2027, 1, 1), -1, At(2026, 12, 31)},
      {At(2024, 1, 1), 366, At(2025, 1, 1)},
      {At(2026, 1, 1), 0.5, At(2026, 1, 1, 12)},
      {At(2026, 1, 1), 1e-6 / 86400.0 * 3, At(2026, 1, 1, 0, 0, 0, 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.from.AddDays(c.days), c.to) << c.from.ToIsoText() << " + " << c.days;
  }
  EXPECT_EQ(At(2026, 1, 1).AddHours(25), At(2026, 1, 2, 1));
  EXPECT_EQ(At(2026, 1, 1).AddMinutes(-1), At(2025, 12, 31, 23, 59));
}

TEST(DateTime, AddSecondsRoundsToNearestMicrosecond) {
  DateTime base = At(2026, 1, 1, 0, 0, 0, 500);
  EXPECT_EQ(base.AddSeconds(0.0000004).Micros(), base.Micros());
  EXPECT_EQ(base.AddSeconds(0.0000006).Micros(), base.Micros() + 1);
  EXPECT_EQ(base.AddSeconds(-0.0000006).Micros(), base.Micros() - 1);
  EXPECT_EQ(base.AddSeconds(1.0 / 60.0).Micros(), base.Micros() + 16667);
}

TEST(DateTime, AddSecondsWithUnusableOffsetStaysInRange) {
  DateTime base = At(2026, 1, 1);
  EXPECT_EQ(base.AddSeconds(std::nan("")), base);
  EXPECT_EQ(base.AddSeconds(std::numeric_limits<double>::infinity()), base);
  EXPECT_EQ(base.AddSeconds(1e300).Year(), 9999);
  EXPECT_EQ(base.AddSeconds(-1e300), DateTime());
}

TEST(DateTime, Differences) {
  DateTime a = At(2026, 1, 1, 0, 0, 0);
  DateTime b = At(2026, 1, 2, 0, 0, 1, 250000);
  EXPECT_DOUBLE_EQ(b.SecondsSince(a), 86401.25);
  EXPECT_DOUBLE_EQ(a.SecondsSince(b), -86401.25);
  EXPECT_DOUBLE_EQ(At(2025, 1, 1).SecondsSince(At(2024, 1, 1)), 366 * 86400.0);
  EXPECT_LT(a, b);
}

TEST(DateTime, UnixMillis) {
  EXPECT_EQ(At(1970, 1, 1).UnixMillis(), 0);
  EXPECT_EQ(At(2026, 1, 1).UnixMillis(), 1767225600000LL);
  EXPECT_EQ(At(1969, 12, 31, 23, 59, 59, 999000).UnixMillis(), -1);
  EXPECT_EQ(At(1969, 12, 31, 23, 59, 59, 999999).UnixMillis(), -1);  // floors, not truncates
  EXPECT_EQ(DateTime::FromUnixMillis(1767225600123LL), At(2026, 1, 1, 0, 0, 0, 123000));
  EXPECT_EQ(DateTime::FromUnixMillis(-1), At(1969, 12, 31, 23, 59, 59, 999000));
}

TEST(DateTime, CountsOutsideTheYearsOneTo9999AreHeldAtTheirEnds) {
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  const DateTime first;  // 0001-01-01 00:00:00
  const DateTime last = At(9999, 12, 31, 23, 59, 59, 999999);
  const int64_t firstMillis = first.UnixMillis();  // about -6.2e13
  struct Case {
    const char* name;
    DateTime got;
    DateTime want;
  } cases[] = {
      {"millis far after", DateTime::FromUnixMillis(kMax), At(9999, 12, 31, 23, 59, 59, 999000)},
      {"millis far before", DateTime::FromUnixMillis(kMin), first},
      {"millis just before the first instant", DateTime::FromUnixMillis(firstMillis - 1), first},
      {"the first instant's millis", DateTime::FromUnixMillis(firstMillis), first},
      {"micros far after", DateTime::FromMicros(kMax), last},
      {"micros before the first instant", DateTime::FromMicros(-1), first},
      {"micros far before", DateTime::FromMicros(kMin), first},
      {"the last instant plus a second", last.AddSeconds(1), last},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, c.want);
    // Whatever came in, the conversions back and the differences stay finite and exact.
    EXPECT_EQ(DateTime::FromUnixMillis(c.got.UnixMillis()).UnixMillis(), c.got.UnixMillis());
    EXPECT_GE(c.got.Year(), 1);
    EXPECT_LE(c.got.Year(), 9999);
  }
  EXPECT_DOUBLE_EQ(DateTime::FromMicros(kMax).SecondsSince(DateTime::FromMicros(kMin)),
                   last.SecondsSince(first));
}

TEST(WallClock, FixedByDefaultAndMovedByHand) {
  WallClock clock;
  EXPECT_FALSE(clock.UsesSystemTime());
  EXPECT_EQ(clock.Now(), At(2026, 1, 1));
  clock.Advance(90.5);
  EXPECT_EQ(clock.Now(), At(2026, 1, 1, 0, 1, 30, 500000));
  clock.Advance(-30.5);
  EXPECT_EQ(clock.Now(), At(2026, 1, 1, 0, 1, 0));
}

TEST(WallClock, SetLeavesSystemMode) {
  WallClock clock;
  clock.UseSystemTime(true);
  EXPECT_TRUE(clock.UsesSystemTime());
  EXPECT_GE(clock.Now().Year(), 2025);  // whatever the zone, a plausible local date
  clock.Set(At(2030, 5, 6, 7, 8, 9));
  EXPECT_FALSE(clock.UsesSystemTime());
  EXPECT_EQ(clock.Now(), At(2030, 5, 6, 7, 8, 9));
}

}  // namespace
}  // namespace engine
