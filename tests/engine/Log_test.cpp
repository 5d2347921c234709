/*
 * Checks that a capture collects debug lines even while the level is warn and puts that level back
 * at the end of its scope, and that an unknown level name is refused without changing the level.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

TEST(LogCapture, CollectsExactLinesAndRestoresLevel) {
  engine::Log::Get().set_level(spdlog::level::warn);
  {
    engine::LogCapture capture;
    engine::Log::Debug("loaded {}", 3);
    engine::Log::Error("A notification name is required");
    EXPECT_TRUE(capture.Contains("loaded 3"));
    EXPECT_TRUE(capture.Contains("A notification name is required"));
    EXPECT_FALSE(capture.Contains("A notification name"));
    EXPECT_TRUE(capture.ContainsFragment("notification"));
  }
  EXPECT_EQ(engine::Log::Get().level(), spdlog::level::warn);
}

TEST(Log, SetLevelRejectsUnknownNames) {
  EXPECT_TRUE(engine::Log::SetLevel("debug"));
  EXPECT_EQ(engine::Log::Get().level(), spdlog::level::debug);
  EXPECT_FALSE(engine::Log::SetLevel("loud"));
  EXPECT_EQ(engine::Log::Get().level(), spdlog::level::debug);
  EXPECT_TRUE(engine::Log::SetLevel("off"));
  // The logger is shared by the process, so "off" would silence later tests too.
  engine::Log::SetLevel("info");
}
