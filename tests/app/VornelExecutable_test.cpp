// The built `vornel` executable, run as a player or a script would start it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/services/TempDataDir.h"

#ifdef VORNEL_GAME_EXECUTABLE

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

Outcome RunGame(const std::string& arguments) {
  const std::string command =
      std::string("'") + VORNEL_GAME_EXECUTABLE + "' " + arguments + " 2>&1";
  Outcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  std::array<char, 4096> buffer{};
  std::size_t read = 0;
  while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    outcome.output.append(buffer.data(), read);
  }
  const int status = ::pclose(pipe);
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  return outcome;
}

TEST(VornelExecutableTest, BadArgumentsExitTwoSayingWhatIsWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {"--frames abc", "--frames"},
      {"--headless", "--frames"},
      {"--headless --frames -4", "--frames"},
      {"--headless --frames 2 --screenshot shot.png", "--screenshot"},
      {"--log-level loud --headless --frames 1", "loud"},
      {"--seed -1 --headless --frames 1", "--seed"},
      {"--no-such-option", "--no-such-option"},
  };
  for (const auto& [arguments, named] : cases) {
    const Outcome outcome = RunGame(arguments);
    EXPECT_EQ(outcome.exitCode, 2) << arguments << "\n" << outcome.output;
    EXPECT_NE(outcome.output.find(named), std::string::npos) << arguments << "\n" << outcome.output;
  }
}

TEST(VornelExecutableTest, AHeadlessRunCreatesTheSavesThenLoadsThem) {
  engine::testing::TempDataDir temp;
  const fs::path dir = temp.Dir() / "data";
  const std::string arguments =
      "--headless --frames 120 --seed 3 --data-dir '" + dir.string() + "'";

  const Outcome first = RunGame(arguments);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("打开文本选择界面"), std::string::npos) << first.output;
  const fs::path chapter = dir / "saves" / "Vornel.chaptersavedata";
  ASSERT_TRUE(fs::is_regular_file(chapter));
  const auto written = fs::last_write_time(chapter);

  const Outcome second = RunGame(arguments);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(fs::last_write_time(chapter), written) << "loaded, not created again";
}

// Writes `text` as a script file in `dir` and returns its path.
fs::path WriteScript(const fs::path& dir, const std::string& text) {
  fs::create_directories(dir);
  const fs::path file = dir / "steps.txt";
  FILE* out = std::fopen(file.c_str(), "w");
  std::fputs(text.c_str(), out);
  std::fclose(out);
  return file;
}

// The repository's script taps a language and then waits for the title screen that the tap
// opens: exit 0 means both happened through the real pointer path.
TEST(VornelExecutableTest, TheFirstStartScriptPlaysThroughTheLanguageScreen) {
  engine::testing::TempDataDir temp;
  const Outcome run = RunGame("--headless --script '" VORNEL_SOURCE_DIR
                              "/scripts/play/first-start.txt' --data-dir '" +
                              (temp.Dir() / "data").string() + "'");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(VornelExecutableTest, AScriptStepThatCannotBeDoneExitsOneNamingTheLine) {
  engine::testing::TempDataDir temp;
  const std::string data = " --data-dir '" + (temp.Dir() / "data").string() + "'";
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"wait 100\ntap TranLanUI/Frame/Panel/Btn_xx\n",
       "steps.txt:2: tap TranLanUI/Frame/Panel/Btn_xx: no such object (found up to "
       "TranLanUI/Frame/Panel)"},
      {"wait-for LobbyUI 300\n", "steps.txt:1: wait-for LobbyUI 300: timed out after 300 ms"},
      {"wait 100\nhop LobbyUI\n", "steps.txt:2: unknown step 'hop'"},
  };
  for (const auto& c : cases) {
    const fs::path file = WriteScript(temp.Dir(), c.script);
    const Outcome outcome = RunGame("--headless --script '" + file.string() + "'" + data);
    EXPECT_EQ(outcome.exitCode, 1) << c.script << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
  }
  const Outcome both = RunGame("--headless --frames 3 --script x.txt");
  EXPECT_EQ(both.exitCode, 2) << both.output;
}

}  // namespace

#endif
