#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vornel {

// A window size in desktop units.
struct WindowSize {
  int width = 0;
  int height = 0;
};

// How one run of the game is set up (filled from the command line).
struct RunOptions {
  bool headless = false;
  // Rendered frames to run; none: until the window is closed (headless needs a count).
  std::optional<std::int64_t> frames;
  std::optional<std::uint32_t> seed;
  // Saves and preferences go here instead of the default data folder.
  std::optional<std::filesystem::path> dataDir;
  std::string logLevel = "info";
  // Written as PNG after the last frame (windowed runs with a frame count only).
  std::optional<std::filesystem::path> screenshot;
  // Driver steps to play instead of waiting for a player (see docs/scripts.md); the run ends
  // with the script.
  std::optional<std::filesystem::path> script;
  // The window's size at start (else the size it was left at); start in desktop fullscreen.
  std::optional<WindowSize> window;
  bool fullscreen = false;
  // Start this chapter as soon as the game is up (development and comparisons): no unlock,
  // weapon or stamina check, nothing charged.
  std::optional<int> chapter;
  bool hard = false;  // the chapter on hard difficulty
  // Plays this replay of a run (written under the data folder's replays/) in the window and
  // checks that it ends as it did.
  std::optional<std::filesystem::path> replay;
};

}  // namespace vornel
