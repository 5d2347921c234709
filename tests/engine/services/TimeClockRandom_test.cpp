/*
 * Checks frame time, the adjustable clock and the random generator. The three keep static state
 * shared by the whole process, so the tests reset what they changed before they end. Time and
 * clock values are fed in by hand, and random sequences are seeded, which makes the results
 * repeatable.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "engine/services/Time.h"

namespace {

using namespace std::chrono;

TEST(Time, FramesAccumulateScaledAndUnscaled) {
  engine::Time::Reset();
  engine::Time::BeginFrame(0.1f);
  ASSERT_TRUE(engine::Time::SetTimeScale(0.5f));
  engine::Time::BeginFrame(0.2f);
  EXPECT_EQ(engine::Time::FrameCount(), 2);
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 0.2f);
  // The first frame counts 0.1 at full scale and the second 0.2 * 0.5 = 0.1, giving 0.2 scaled and
  // 0.1 + 0.2 = 0.3 unscaled.
  EXPECT_NEAR(engine::Time::ElapsedTime(), 0.2, 1e-6);
  EXPECT_NEAR(engine::Time::TimeSinceLaunch(), 0.3, 1e-6);
  // A negative scale is refused and the previous one stays in force.
  EXPECT_FALSE(engine::Time::SetTimeScale(-1.0f));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
  engine::Time::BeginFrame(-5.0f);  // a clock going backwards never runs time back
  EXPECT_NEAR(engine::Time::TimeSinceLaunch(), 0.3, 1e-6);
  engine::Time::Reset();
  EXPECT_EQ(engine::Time::FrameCount(), 0);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST(Clock, FixedClockGivesUtcLocalAndUnixTime) {
  const auto utc = engine::Clock::FromUtc({2026, 12, 31, 23, 30, 5, 250});
  engine::Clock::Set(utc, hours{2});
  EXPECT_EQ(engine::Clock::UtcNow(), (engine::DateTime{2026, 12, 31, 23, 30, 5, 250}));
  // Two hours east it is already the next year.
  EXPECT_EQ(engine::Clock::LocalNow(), (engine::DateTime{2027, 1, 1, 1, 30, 5, 250}));
  EXPECT_EQ(engine::Clock::LocalNow().Date(), (engine::DateTime{2027, 1, 1}));
  EXPECT_EQ(engine::Clock::UnixSeconds(), 1798759805);
  engine::Clock::Advance(seconds{60});
  EXPECT_EQ(engine::Clock::UtcNow().minute, 31);
  engine::Clock::Reset();
  // The real time cannot be known here, so the bound lies 400 million seconds, over 12 years,
  // before the fixed instant.
  EXPECT_GT(engine::Clock::UnixSeconds(), 1798759805 - 400'000'000);
}

TEST(Random, SeededSequencesRepeat) {
  engine::Random::Seed(42);
  const float a = engine::Random::Value();
  const int b = engine::Random::Range(0, 1000);
  engine::Random::Seed(42);
  EXPECT_EQ(engine::Random::Value(), a);
  EXPECT_EQ(engine::Random::Range(0, 1000), b);
  engine::Random::Reset();
}

TEST(Random, RangesKeepTheirEnds) {
  engine::Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = engine::Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);  // max is never drawn
    seen.insert(v);
    const float f = engine::Random::Range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LE(f, 2.5f);
    const float u = engine::Random::Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
  }
  // With five possible values, 2000 draws reach each of them, and the fixed seed keeps that
  // outcome the same on each run.
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(engine::Random::Range(5, 1), 5);
  EXPECT_EQ(engine::Random::Range(3.0f, 3.0f), 3.0f);
  // The extreme span must not overflow.
  const int wide = engine::Random::Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
  engine::Random::Reset();
}

}  // namespace
