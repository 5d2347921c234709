/*
 * Checks which data folder is chosen; the environment values are passed in as arguments, so the
 * cases need no change to the real environment.
 */
#include "engine/services/Paths.h"

#include <gtest/gtest.h>

namespace {

struct DefaultCase {
  const char* xdg;
  const char* home;
  const char* expected;
};

TEST(Paths, DefaultFollowsXdgThenHome) {
  const DefaultCase cases[] = {
      {"/xdg/data", "/home/ann", "/xdg/data/vornel"},
      {nullptr, "/home/ann", "/home/ann/.local/share/vornel"},
      {"", "/home/ann", "/home/ann/.local/share/vornel"},
      // A relative XDG_DATA_HOME is not valid and must not redirect saves.
      {"relative/dir", "/home/ann", "/home/ann/.local/share/vornel"},
  };
  for (const auto& c : cases) {
    // A null pointer must not be streamed, so it is printed as a word instead.
    EXPECT_EQ(engine::Paths::DefaultDataDir(c.xdg, c.home), std::filesystem::path(c.expected))
        << "xdg=" << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(Paths, OverrideWinsUntilReset) {
  engine::Paths::SetDataDir("/tmp/elsewhere");
  EXPECT_EQ(engine::Paths::DataDir(), std::filesystem::path("/tmp/elsewhere"));
  engine::Paths::Reset();
  // The default depends on the machine running the test, so just its last folder is compared.
  EXPECT_NE(engine::Paths::DataDir(), std::filesystem::path("/tmp/elsewhere"));
  EXPECT_EQ(engine::Paths::DataDir().filename(), "vornel");
}

}  // namespace
