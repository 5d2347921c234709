#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vornel {

// How one kind of simulated player reacts and aims (docs/bots.md gives the reasons for the
// numbers). Times are milliseconds; spreads are standard deviations of a normal draw.
struct BotProfile {
  std::string_view name;
  bool fights = true;        // false: never touches the fight's buttons
  int reactionMs = 0;        // from seeing something to the finger moving
  int reactionSdMs = 0;
  int latencyMs = 0;         // from the finger to the game receiving the touch
  int latencySdMs = 0;
  int timingSdMs = 0;        // spread of an aimed press around where it aimed
  int lapsePermille = 0;     // wind-ups it does not notice at all
  int tapIntervalMs = 0;     // between two attack taps
  int readMs = 0;            // looking at a screen that opened before tapping it
  bool takesSecondChance = true;

  // The profile of that name, or nullptr.
  static const BotProfile* Find(std::string_view name);
  // Every name, in order of skill ("idle, novice, average, expert, perfect").
  static std::vector<std::string> Names();
  static std::string NameList();
};

}  // namespace vornel
