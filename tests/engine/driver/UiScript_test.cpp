/*
 * Checks the text scripts that drive the UI, first their reading and then their running. Parse
 * turns the whole text into steps, each with its line number, verb, arguments and source text, or
 * gives no script and one message for a bad line. Run hands the steps to a UiDriver in order and
 * stops at the first that fails. Errors of both kinds start with the script's name and line, so a
 * typing mistake shows up before the game is touched, and a missing object only when its step is
 * reached.
 */
#include "engine/driver/UiScript.h"

#include <gtest/gtest.h>

#include "../ui/UiFixture.h"
#include "engine/driver/UiDriver.h"
#include "engine/ui/Button.h"

namespace engine::testing {
namespace {

TEST(UiScriptParse, ReadsEveryStepKindSkippingCommentsAndBlankLines) {
  std::string error;
  const auto script = UiScript::Parse(
      "# open the lobby\n"
      "\n"
      "wait-for UIRoot/Canvas 5000\n"
      "tap \"Panel/Start Button\"\r\n"
      "  hold Panel/Block 600\n"
      "drag List/Item 0 -300\n"
      "drag List/Item to List/Bin\n"
      "type Form/Name Anna Maria\n"
      "key alt+enter\n"
      "wait 250\n"
      "wait-gone Loading\n"
      "shot out/lobby.png\n"
      "tap-while Drama/TapArea 20000",
      "demo.txt", error);
  ASSERT_TRUE(script.has_value()) << error;
  const auto& steps = script->Steps();
  ASSERT_EQ(steps.size(), 11u);
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[0].args, (std::vector<std::string>{"UIRoot/Canvas", "5000"}));
  // The quotes keep the space inside one argument and are dropped, and the carriage return of a
  // Windows line ending is not part of it.
  EXPECT_EQ(steps[1].args, (std::vector<std::string>{"Panel/Start Button"}));
  EXPECT_EQ(steps[2].verb, "hold");
  // Numbers are checked while parsing but kept as text, sign included.
  EXPECT_EQ(steps[3].args, (std::vector<std::string>{"List/Item", "0", "-300"}));
  EXPECT_EQ(steps[4].args, (std::vector<std::string>{"List/Item", "to", "List/Bin"}));
  // The text to type is the rest of the line, so it needs no quotes around its spaces.
  EXPECT_EQ(steps[5].args, (std::vector<std::string>{"Form/Name", "Anna Maria"}));
  EXPECT_EQ(steps[9].line, 12);
  EXPECT_EQ(steps[9].source, "shot out/lobby.png");
  EXPECT_EQ(steps[10].verb, "tap-while");
  EXPECT_EQ(steps[10].args, (std::vector<std::string>{"Drama/TapArea", "20000"}));
}

TEST(UiScriptParse, ABadLineIsReportedWithItsNumberBeforeAnythingRuns) {
  // The messages are compared in full, down to the lists of known steps, keys and pad buttons, so
  // adding a new one means changing the text here too. In the first case a good line comes before
  // the bad one, and there is still no script.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"tap A\njump B",
       "s.txt:2: unknown step 'jump' (steps: tap, tap-while, hold, drag, type, key, pad, wait, "
       "wait-for, wait-gone, shot, resize)"},
      {"tap", "s.txt:1: expected tap PATH"},
      {"tap A B", "s.txt:1: expected tap PATH"},
      {"hold A", "s.txt:1: expected hold PATH MS"},
      {"hold A soon", "s.txt:1: hold needs a time in ms as a whole number, got 'soon'"},
      {"wait -5", "s.txt:1: wait needs a time in ms of 0 or more, got -5"},
      {"wait 1.5", "s.txt:1: wait needs a time in ms as a whole number, got '1.5'"},
      {"wait-for A x", "s.txt:1: wait-for needs a time-out in ms as a whole number, got 'x'"},
      {"tap-while A -1", "s.txt:1: tap-while needs a time-out in ms of 0 or more, got -1"},
      {"tap-while", "s.txt:1: expected tap-while PATH [MS]"},
      {"drag A 10", "s.txt:1: expected drag PATH DX DY, or drag PATH to PATH2"},
      {"drag A 10 down", "s.txt:1: drag needs DY as a whole number, got 'down'"},
      {"tap \"A", "s.txt:1: a quote is not closed"},
      {"resize 800 0", "s.txt:1: resize needs a width and a height of 1 or more, got '0'"},
      {"type A \"x\" y", "s.txt:1: text after the closing quote"},
      {"\n\nkey F13",
       "s.txt:3: unknown key 'F13' (known: Return, Escape, Backspace, Delete, Tab, "
       "Space, Left, Right, Up, Down, Home, End, F1-F12, a letter, digit or sign (each may "
       "follow Alt+))"},
      {"key J soon", "s.txt:1: key needs a time in ms as a whole number, got 'soon'"},
      {"pad Z",
       "s.txt:1: unknown pad button 'Z' (known: A, B, X, Y, Back, Guide, Start, LS, RS, LB, RB, "
       "LT, RT, Up, Down, Left, Right)"},
      {"pad A -1", "s.txt:1: pad needs a time in ms of 0 or more, got -1"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(UiScript::Parse(c.text, "s.txt", error).has_value()) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

TEST(UiScriptParse, AMissingFileIsNamed) {
  std::string error;
  EXPECT_FALSE(UiScript::Load("/nonexistent/run.txt", error).has_value());
  // No line to name here: the file failed as a whole.
  EXPECT_EQ(error, "/nonexistent/run.txt: cannot be read");
}

using UiScriptRun = UiTest;

TEST_F(UiScriptRun, StepsRunInOrderAndTheFirstThatFailsStopsTheRunNamingItsLine) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  int clicks = 0;
  Image* image = MakeImage(canvas, "Ok", 100, 100, 200, 100);
  image->GetGameObject().AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  std::string error;
  // Parsing looks at the form of a step and not at the scene, so the missing Cancel passes here
  // and fails when its step runs.
  const auto script = UiScript::Parse(
      "tap Canvas/Ok\nwait 100\ntap Ok\ntap Canvas/Cancel\ntap Ok\n", "run.txt", error);
  ASSERT_TRUE(script.has_value()) << error;
  UiDriver driver(app);
  EXPECT_FALSE(script->Run(driver, error));
  // The script's name and line are put in front of the driver's own message.
  EXPECT_EQ(error, "run.txt:4: tap Canvas/Cancel: no such object (found up to Canvas)");
  EXPECT_EQ(clicks, 2);  // the fifth line never ran
}

}  // namespace
}  // namespace engine::testing
