// The built `vornel` executable, run as a player or a script would start it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/services/FolderLock.h"
#include "engine/services/TempDataDir.h"

#ifdef VORNEL_GAME_EXECUTABLE

namespace {

namespace fs = std::filesystem;

// What a finished child process left behind, for the tests to compare.
struct Outcome {
  // Stays -1 if the process could not be started or did not end by a normal exit, so it cannot be
  // mistaken for the codes 0, 1 and 2 used here.
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

// The program is quoted, but the arguments go to the shell as they are, so callers must quote any
// path in them themselves. The redirect merges stderr into the pipe, because popen reads only
// stdout.
Outcome RunProgram(const std::string& program, const std::string& arguments) {
  const std::string command = "'" + program + "' " + arguments + " 2>&1";
  Outcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  std::array<char, 4096> buffer{};
  std::size_t read = 0;
  // Reads to the end of the output before `pclose`; a child that fills the pipe would otherwise
  // block while the test waits for it.
  while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    outcome.output.append(buffer.data(), read);
  }
  const int status = ::pclose(pipe);
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  return outcome;
}

Outcome RunGame(const std::string& arguments) {
  // The path is a string literal defined by the build; without that macro this whole group of
  // tests is compiled out.
  return RunProgram(VORNEL_GAME_EXECUTABLE, arguments);
}

// Exit code 2 stands for wrong usage, while failures during a run give 1. Each row pairs the
// arguments with a text that the message must contain, so the user learns which option to correct.
TEST(VornelExecutableTest, BadArgumentsExitTwoSayingWhatIsWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {"--frames abc", "--frames"},
      {"--headless", "--frames"},
      {"--headless --frames -4", "--frames"},
      {"--headless --frames 2 --screenshot shot.png", "--screenshot"},
      {"--log-level loud --headless --frames 1", "loud"},
      {"--seed -1 --headless --frames 1", "--seed"},
      {"--no-such-option", "--no-such-option"},
      {"--window 1280 --headless --frames 1", "--window expects WIDTHxHEIGHT"},
      {"--window 50x9000 --headless --frames 1", "each side must be 200 to 16384"},
      {"--window 800x600 --headless --frames 1", "--window needs a window"},
      {"--fullscreen --headless --frames 1", "--fullscreen needs a window"},
      {"--fullscreen --window 800x600", "--fullscreen"},
  };
  for (const auto& [arguments, named] : cases) {
    const Outcome outcome = RunGame(arguments);
    EXPECT_EQ(outcome.exitCode, 2) << arguments << "\n" << outcome.output;
    EXPECT_NE(outcome.output.find(named), std::string::npos) << arguments << "\n" << outcome.output;
  }
}

TEST(VornelExecutableTest, FramesAndFilesTheRunCannotUseAreUsageErrors) {
  engine::testing::TempDataDir temp;
  // The quoted pair reaches the program as an empty argument. The 20-digit number is beyond even
  // an unsigned 64-bit integer, so it has to be caught while parsing and not by a range check on a
  // wrapped value.
  const std::pair<std::string, std::string> cases[] = {
      {"--headless --frames ''", "--frames"},
      {"--headless --frames 10000001", "--frames"},
      {"--headless --frames 99999999999999999999", "--frames"},
      {"--script '" + temp.Dir().string() + "'", "is a folder, not a file"},
  };
  for (const auto& [arguments, named] : cases) {
    const Outcome outcome = RunGame(arguments);
    EXPECT_EQ(outcome.exitCode, 2) << arguments << "\n" << outcome.output;
    EXPECT_NE(outcome.output.find(named), std::string::npos) << arguments << "\n" << outcome.output;
  }
}

#ifdef VORNEL_TOOL_EXECUTABLE
TEST(VornelToolExecutableTest, UsageErrorsExitTwoSayingWhatIsWrong) {
  engine::testing::TempDataDir temp;
  // An existing but empty folder separates "nothing in it" from "no such folder".
  const fs::path empty = temp.Dir() / "empty";
  fs::create_directories(empty);
  const fs::path source = temp.Dir() / "src";
  fs::create_directories(source / "Config");
  // One file is enough for the folder to count as a source, so the bundle cases below fail over
  // the target folder and not for lack of assets.
  std::ofstream(source / "Config" / "ItemCfg.txt") << "1|2|3\n";
  const std::string q = "'";
  const std::pair<std::string, std::string> cases[] = {
      {"", "A subcommand is required"},
      {"bogus", "unknown subcommand 'bogus' (known: art, bundle, data, save)"},
      {"save bogus", "unknown subcommand 'bogus' of 'save' (known: decode, encode)"},
      {"save decode", "FILE is required"},
      {"data check " + q + empty.string() + q, "has no Config folder"},
      {"bundle " + q + empty.string() + q + " " + q + (temp.Dir() / "out").string() + q,
       "the source folder holds no assets"},
      {"bundle " + q + source.string() + q + " " + q + (source / "out").string() + q,
       "the bundle folder lies inside the source folder"},
      {"bundle " + q + source.string() + q + " " + q + source.string() + q,
       "the bundle folder lies inside the source folder"},
  };
  for (const auto& [arguments, named] : cases) {
    const Outcome outcome = RunProgram(VORNEL_TOOL_EXECUTABLE, arguments);
    EXPECT_EQ(outcome.exitCode, 2) << arguments << "\n" << outcome.output;
    EXPECT_NE(outcome.output.find(named), std::string::npos) << arguments << "\n" << outcome.output;
  }
  // The refusal has to come before anything is written: the output folder must not have been
  // created inside the source.
  EXPECT_FALSE(fs::exists(source / "out"));
  EXPECT_EQ(RunProgram(VORNEL_TOOL_EXECUTABLE, "--help").exitCode, 0);

  // The arguments are well formed here and the failure lies in reading the input, hence 1 and not
  // 2.
  const Outcome folder =
      RunProgram(VORNEL_TOOL_EXECUTABLE, "save decode " + q + empty.string() + q);
  EXPECT_EQ(folder.exitCode, 1) << folder.output;
  EXPECT_NE(folder.output.find(empty.string() + " is a folder, not a file"), std::string::npos)
      << folder.output;
}
#endif

TEST(VornelExecutableTest, WithoutADisplayAWindowedRunExitsOneSuggestingHeadlessOrXvfb) {
  engine::testing::TempDataDir temp;
  // Run through `env -u` so that the variables are removed for the child alone. SDL_VIDEODRIVER is
  // removed too, since a value such as `dummy` would let SDL start without a display.
  const Outcome run = RunProgram(
      "env", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                 std::string(VORNEL_GAME_EXECUTABLE) + "' --frames 5 --data-dir '" +
                 (temp.Dir() / "data").string() + "'");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  // The message must name both ways out: running without a window, or under a virtual display.
  EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("xvfb-run"), std::string::npos) << run.output;
}

TEST(VornelExecutableTest, AHeadlessRunCreatesTheSavesThenLoadsThem) {
  engine::testing::TempDataDir temp;
  const fs::path dir = temp.Dir() / "data";
  const std::string arguments =
      "--headless --frames 120 --seed 3 --data-dir '" + dir.string() + "'";

  const Outcome first = RunGame(arguments);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  // This log line shows that the first start got as far as opening the language screen, not merely
  // that it ended cleanly.
  EXPECT_NE(first.output.find("打开文本选择界面"), std::string::npos) << first.output;
  const fs::path chapter = dir / "saves" / "Vornel.chaptersavedata";
  ASSERT_TRUE(fs::is_regular_file(chapter));
  // The second run uses the same arguments and folder. An unchanged modification time shows that
  // it read the chapter save and did not write it afresh.
  const auto written = fs::last_write_time(chapter);

  const Outcome second = RunGame(arguments);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(fs::last_write_time(chapter), written) << "loaded, not created again";
}

// Writes `text` as a script file in `dir` and returns its path.
fs::path WriteScript(const fs::path& dir, const std::string& text) {
  fs::create_directories(dir);
  // The name is fixed: the expected messages below begin with `steps.txt:`, and each call
  // overwrites the script before it.
  const fs::path file = dir / "steps.txt";
  FILE* out = std::fopen(file.c_str(), "w");
  std::fputs(text.c_str(), out);
  std::fclose(out);
  return file;
}

// The repository's script taps a language, the opening story and the first battle's lines and
// screens: exit 0 means all of it happened through the real pointer path.
TEST(VornelExecutableTest, TheFirstStartScriptPlaysThroughTheLanguageScreen) {
  engine::testing::TempDataDir temp;
  // The macro is a string literal, so the compiler joins it with its neighbours into one literal
  // before the first `+` is applied.
  const Outcome run = RunGame("--headless --script '" VORNEL_SOURCE_DIR
                              "/scripts/play/first-start.txt' --data-dir '" +
                              (temp.Dir() / "data").string() + "'");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(VornelExecutableTest, AScriptStepThatCannotBeDoneExitsOneNamingTheLine) {
  engine::testing::TempDataDir temp;
  // The cases share one data folder, so the later ones start with the saves of the earlier ones.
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
    // A step that fails gives 1 even when the step itself is misspelt, because the command line
    // was in order.
    EXPECT_EQ(outcome.exitCode, 1) << c.script << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
  }
  // Asking for a frame count and a script together is a mistake in the arguments, so this one
  // gives 2.
  const Outcome both = RunGame("--headless --frames 3 --script x.txt");
  EXPECT_EQ(both.exitCode, 2) << both.output;
}

TEST(VornelExecutableTest, ASecondInstanceOnTheSameFolderExitsOneNamingIt) {
  engine::testing::TempDataDir temp;
  const fs::path dir = temp.Dir() / "data";
  fs::create_directories(dir);
  // Held until the end of the test, and therefore for the whole life of the child process.
  const engine::FolderLock running(dir);  // this process stands for the first game
  // Without the lock the second instance would start normally and the checks below would say
  // nothing.
  ASSERT_EQ(running.GetState(), engine::FolderLock::State::Held);
  const Outcome second = RunGame("--headless --frames 5 --data-dir '" + dir.string() + "'");
  EXPECT_EQ(second.exitCode, 1) << second.output;
  EXPECT_NE(second.output.find("the data folder " + dir.string() + " is in use"),
            std::string::npos)
      << second.output;
  // The refused instance must stop before it creates any save, or it could disturb the game
  // already running.
  EXPECT_FALSE(fs::exists(dir / "saves"));
}

// Permissions do not stop root, so the folder and file cases run the game as "nobody" when
// the tests run as root.
constexpr uid_t kNobody = 65534;
// Options for `setpriv`, empty when the tests do not run as root. The supplementary groups are
// cleared as well, since root's groups could still grant access after the user id has changed.
std::string AsPlainUser() {
  return ::geteuid() == 0 ? "--reuid=65534 --regid=65534 --clear-groups " : "";
}
// `RunProgram` quotes its first argument as the program; here the `setpriv` options must come
// before the quoted game path, so the command is put together separately.
Outcome RunGameAsPlainUser(const std::string& arguments) {
  if (::geteuid() != 0) return RunGame(arguments);
  const std::string command = "setpriv " + AsPlainUser() + "'" + VORNEL_GAME_EXECUTABLE + "' " +
                              arguments + " 2>&1";
  Outcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  std::array<char, 4096> buffer{};
  std::size_t read = 0;
  while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    outcome.output.append(buffer.data(), read);
  const int status = ::pclose(pipe);
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  return outcome;
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // The search resumes one character after each hit, so overlapping hits would count too.
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(VornelExecutableTest, AReadOnlyFolderMakesAHeadlessRunFailWithOneLinePerFile) {
  engine::testing::TempDataDir temp;
  const fs::path dir = temp.Dir() / "data";
  // Made in advance, so the game finds an existing folder that it cannot write to and cannot make
  // one with its own permissions.
  fs::create_directories(dir);
  ::chmod(temp.Dir().c_str(), 0755);
  // Read-only for the player: owned by someone else as root, 0555 otherwise.
  if (::geteuid() != 0) ::chmod(dir.c_str(), 0555);
  const Outcome run = RunGameAsPlainUser("--headless --frames 30 --data-dir '" + dir.string() + "'");
  ::chmod(dir.c_str(), 0755);
  // The code is not pinned down; the run just must not report success when nothing could be saved.
  EXPECT_NE(run.exitCode, 0) << run.output;
  // Each file is named twice in all: once when saving fails and once in a `not saved` line. A
  // count of exactly 1 for each text catches a game that repeats the error on every attempt over
  // the 30 frames. The colon after the path ties the match to the complete file name.
  for (const char* file : {"Vornel.playersavedata", "Vornel.chaptersavedata",
                           "Vornel.equipmentsavedata", "Vornel.charactersavedata"}) {
    const std::string path = (dir / "saves" / file).string();
    EXPECT_EQ(Occurrences(run.output, "Cannot save " + path + ":"), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "vornel: not saved: " + path + ":"), 1u) << run.output;
  }
  // Several files fail for the same missing folder, yet the folder itself is reported once.
  EXPECT_EQ(Occurrences(run.output, "Cannot create the save folder"), 1u) << run.output;
}

// A save that cannot be read must not be taken for a missing one, or the game would put a new
// player's record in its place.
TEST(VornelExecutableTest, ASaveWithoutReadPermissionKeepsItsBytesAndMode) {
  engine::testing::TempDataDir temp;
  const fs::path dir = temp.Dir() / "data";
  const std::string arguments = "--headless --frames 30 --data-dir '" + dir.string() + "'";
  ::chmod(temp.Dir().c_str(), 0755);
  // An ordinary run first creates the saves, so that there is a real chapter file to lock.
  ASSERT_EQ(RunGame(arguments).exitCode, 0);
  const fs::path chapter = dir / "saves" / "Vornel.chaptersavedata";
  ASSERT_TRUE(fs::is_regular_file(chapter));
  // In either branch the player can still write to the folder, so the file could be replaced even
  // though it cannot be opened. That is what the checks on the file's owner and mode look for.
  if (::geteuid() == 0) {
    // The player owns the folder and every other file; the chapter file stays root's.
    for (const auto& entry : fs::recursive_directory_iterator(dir))
      ::chown(entry.path().c_str(), kNobody, kNobody);
    ::chown(dir.c_str(), kNobody, kNobody);
    ::chown(chapter.c_str(), 0, 0);
    ::chmod(chapter.c_str(), 0600);
  } else {
    ::chmod(chapter.c_str(), 0000);
  }
  std::ifstream in(chapter, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // Taken after the permissions were changed, so it records the state the game must leave as it
  // is.
  struct stat before {};
  ASSERT_EQ(::stat(chapter.c_str(), &before), 0);

  const Outcome run = RunGameAsPlainUser(arguments);
  // One unreadable save does not make the run fail; it is reported once, together with the
  // system's reason.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Occurrences(run.output, "Cannot read save file " + chapter.string()), 1u)
      << run.output;
  EXPECT_NE(run.output.find("Permission denied"), std::string::npos) << run.output;

  struct stat after {};
  ASSERT_EQ(::stat(chapter.c_str(), &after), 0);
  // A new file put in its place would usually carry the mode and owner of the player's process, so
  // both are compared.
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_uid, before.st_uid);
  ::chmod(chapter.c_str(), 0600);
  std::ifstream again(chapter, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), bytes);
}

TEST(VornelExecutableTest, AChapterStartsStraightAwayAndAnUnknownOneIsAUsageError) {
  engine::testing::TempDataDir temp;
  const std::string dir = "--data-dir '" + temp.Dir().string() + "'";
  // An unknown chapter is turned down as a usage error before the battle starts, with the number
  // repeated in the message.
  Outcome outcome = RunGame("--headless --frames 5 --chapter 99 " + dir);
  EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
  EXPECT_NE(outcome.output.find("--chapter 99"), std::string::npos) << outcome.output;
  // A difficulty means nothing without a chapter, so the message points to the option that is
  // missing.
  outcome = RunGame("--headless --frames 5 --difficulty hard " + dir);
  EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
  EXPECT_NE(outcome.output.find("--chapter"), std::string::npos) << outcome.output;
  // Neither refused command may leave a run cache behind; this also makes sure that the file found
  // at the end comes from the last run.
  EXPECT_FALSE(fs::exists(temp.Dir() / "saves" / "Vornel.chaptercachedata"));

  // A hard run of a chapter never passed: no checks, the battle runs and its record is kept.
  outcome = RunGame("--headless --frames 600 --chapter 2 --difficulty hard --seed 5 " + dir);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  // The cache is still there when the frames run out, since the battle was cut short and not
  // finished.
  EXPECT_TRUE(fs::exists(temp.Dir() / "saves" / "Vornel.chaptercachedata"));
}

}  // namespace

#endif
