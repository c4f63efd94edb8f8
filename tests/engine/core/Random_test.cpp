/*
 * Checks the Random generator: the ends of its ranges, its repeatable sequence and the queues of
 * scripted values. Range and Value take a queued value of their kind first and draw from the
 * generator only when that queue is empty. Queued values are held to the asked range, with a
 * warning if a log is attached. The seeds are fixed, so a failing draw can be repeated.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// With this many draws from a handful of values, each value is practically certain to turn up, so
// the tests can compare the whole set.
constexpr int kDraws = 20000;

TEST(Random, IntegerRangeExcludesUpperEnd) {
  Random rng(1);
  std::set<int> seen;
  for (int i = 0; i < kDraws; ++i) {
    int v = rng.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

// A range without its upper end would be empty here; the end itself is returned instead.
TEST(Random, IntegerRangeEqualEndsGivesThem) {
  Random rng(2);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(rng.Range(7, 7), 7);
  EXPECT_EQ(rng.Range(INT_MIN, INT_MIN), INT_MIN);
}

// The first argument stays the included end and the second the excluded one, whichever is larger.
TEST(Random, IntegerRangeReversedEndsGivesUpperOpenLowerClosed) {
  Random rng(3);
  std::set<int> seen;
  for (int i = 0; i < kDraws; ++i) {
    int v = rng.Range(4, 1);  // (1, 4]
    ASSERT_GT(v, 1);
    ASSERT_LE(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

// The width, 4294967295, does not fit an int, so computing it in int would overflow.
TEST(Random, IntegerRangeFullWidthStaysInRange) {
  Random rng(4);
  for (int i = 0; i < kDraws; ++i) {
    ASSERT_LT(rng.Range(INT_MIN, INT_MAX), INT_MAX);
    ASSERT_GT(rng.Range(INT_MAX, INT_MIN), INT_MIN);
  }
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
  Random rng(5);
  for (int i = 0; i < kDraws; ++i) {
    float v = rng.Range(1.5f, 2.5f);
    ASSERT_GE(v, 1.5f);
    ASSERT_LE(v, 2.5f);
    float r = rng.Range(2.0f, -1.0f);
    ASSERT_GE(r, -1.0f);
    ASSERT_LE(r, 2.0f);
    float u = rng.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    // The width of this range overflows a float to infinity, so a plain min + t * (max - min)
    // would not stay finite.
    float wide = rng.Range(-FLT_MAX, FLT_MAX);
    ASSERT_TRUE(std::isfinite(wide));
  }
  EXPECT_EQ(rng.Range(3.25f, 3.25f), 3.25f);
}

TEST(Random, SameSeedSameSequence) {
  Random a(99), b(99), c(100);
  std::vector<int> va, vb, vc;
  for (int i = 0; i < 100; ++i) {
    va.push_back(a.Range(0, 1000000));
    vb.push_back(b.Range(0, 1000000));
    vc.push_back(c.Range(0, 1000000));
  }
  EXPECT_EQ(va, vb);
  EXPECT_NE(va, vc);
  // Seeding again restarts the sequence, whatever was drawn before.
  a.Seed(99);
  EXPECT_EQ(a.Range(0, 1000000), va[0]);
}

// The sequence is part of what scenario runs record: it must not change between builds or
// platforms. Values from an independent implementation of splitmix64 + xoshiro256**.
TEST(Random, SequenceIsFixed) {
  // A generator made without a seed also has a fixed sequence.
  Random byDefault;
  std::vector<int> got;
  for (int i = 0; i < 6; ++i) got.push_back(byDefault.Range(0, 1000000));
  EXPECT_EQ(got, (std::vector<int>{220894, 51043, 197583, 842923, 242308, 683854}));
  Random seeded(42);
  got.clear();
  for (int i = 0; i < 6; ++i) got.push_back(seeded.Range(-100, 100));
  EXPECT_EQ(got, (std::vector<int>{42, 2, -91, 93, -24, 84}));
}

TEST(Random, QueuedValuesComeFirstThenTheGenerator) {
  // The second generator has the same seed and no queue, and so shows what the first must give
  // once its queue is empty.
  Random scripted(7), plain(7);
  scripted.QueueInts({3, 1});
  scripted.QueueInts({4});
  scripted.QueueFloats({0.25f});
  EXPECT_EQ(scripted.QueuedInts(), 3u);
  EXPECT_EQ(scripted.Range(0, 10), 3);
  EXPECT_EQ(scripted.Range(0, 10), 1);
  EXPECT_EQ(scripted.Value(), 0.25f);  // floats have their own queue
  EXPECT_EQ(scripted.Range(0, 10), 4);
  EXPECT_EQ(scripted.QueuedInts(), 0u);
  // Played-back values do not advance the generator.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(scripted.Range(0, 1000), plain.Range(0, 1000));
  EXPECT_EQ(scripted.Value(), plain.Value());

  scripted.QueueInts({5, 6});
  scripted.QueueFloats({0.5f});
  scripted.ClearQueued();
  // The cleared values are dropped without being used, and both generators are still in step.
  EXPECT_EQ(scripted.Range(0, 1000), plain.Range(0, 1000));
  EXPECT_EQ(scripted.Value(), plain.Value());
}

TEST(Random, QueuedIntOutsideRangeIsClampedWithWarning) {
  struct Case {
    // The excluded end counts as outside: 10 in 0..10 becomes 9. With reversed ends 5, 0 the
    // allowed values are 1 to 5, so 0 becomes 1 and 9 becomes 5. Equal ends allow just that one
    // value.
    int queued, min, max, expected;
    bool warns;
  } cases[] = {
      {4, 0, 10, 4, false}, {9, 0, 10, 9, false}, {10, 0, 10, 9, true},
      {-3, 0, 10, 0, true}, {2, 5, 5, 5, true},   {5, 5, 5, 5, false},
      {0, 5, 0, 1, true},   {5, 5, 0, 5, false},  {9, 5, 0, 5, true},
  };
  for (const auto& c : cases) {
    Log log;
    Random rng;
    rng.AttachLog(&log);
    rng.QueueInts({c.queued});
    EXPECT_EQ(rng.Range(c.min, c.max), c.expected) << c.queued << " in " << c.min << ".." << c.max;
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warns ? 1u : 0u) << c.queued;
  }
  // Without a log the value is still clamped, 50 to 9, and the warning has nowhere to go.
  Random detached;
  detached.QueueInts({50});
  EXPECT_EQ(detached.Range(0, 10), 9);
}

TEST(Random, QueuedFloatOutsideRangeIsClampedWithWarning) {
  struct Case {
    // Both ends are allowed for floats, so 1 in 0..1 passes without a warning. Reversed ends are
    // put in order first: 0.5 in 2..1 becomes 1. NAN is neither below nor above an end, so
    // ordinary comparisons would let it through; it must give the lower end.
    float queued, min, max, expected;
    bool warns;
  } cases[] = {
      {0.5f, 0, 1, 0.5f, false}, {1.0f, 0, 1, 1.0f, false}, {0.0f, 0, 1, 0.0f, false},
      {1.5f, 0, 1, 1.0f, true},  {-2.0f, 0, 1, 0.0f, true}, {0.5f, 2, 1, 1.0f, true},
      {NAN, 0, 1, 0.0f, true},
  };
  for (const auto& c : cases) {
    Log log;
    Random rng;
    rng.AttachLog(&log);
    rng.QueueFloats({c.queued});
    EXPECT_EQ(rng.Range(c.min, c.max), c.expected) << c.queued;
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warns ? 1u : 0u) << c.queued;
  }
}

}  // namespace
}  // namespace engine
