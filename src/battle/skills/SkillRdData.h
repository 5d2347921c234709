#pragma once

#include <vector>

namespace vornel {

// The variant bag of one skill: its animation variants come in a random order, each once,
// before any repeats.
class SkillRdData {
 public:
  explicit SkillRdData(int count) : oriCount(count) {}

  // Draws the next variant into Rd (refilling and shuffling the bag when empty) and returns it.
  // A skill with oriCount 0 or less always draws variant 0.
  int Draw();

  std::vector<int> list;  // indices still to draw
  int oriCount = 0;       // the skill's Rd
  int Rd = 0;             // the variant of the current cast
};

}  // namespace vornel
