#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vornel {

// The upgrades a player would have when they reach a chapter: "fresh" (nothing beyond a new
// save), "chapter-N", an average player who has cleared chapters 1 to N - 1 on Normal, or
// "hard-N", one who has cleared chapters 1 to N on Normal and 1 to N - 1 on Hard.
//
// The rule, for every cleared chapter in turn: the first Normal clear (its gold and fragments)
// and kRunsPerChapter Normal runs (their expected wave gold and fragments); for a chapter
// cleared on Hard also the first Hard clear (its gold, fragments and gem) and one Hard run; then building
// every piece the fragments allow and wearing the best of each slot (weapons of the sword
// family only, the starting weapon), buying the gold Gem Pouch when the wallet holds
// kGemBuyFactor times its price and inlaying every free gem, and last spending the gold on
// the cheapest next step, a training level or a level of a worn piece, until none is
// affordable. Everything goes through the real wallet, equipment, gem, shop and training
// systems, so the battle sees it the way it sees a player's save.
class PlayerProfile {
 public:
  static constexpr int kRunsPerChapter = 3;
  static constexpr int kHardRunsPerChapter = 1;
  static constexpr int kGemBuyFactor = 3;

  // What the profile gave; a few figures for the run's JSON.
  struct Summary {
    int chaptersCleared = 0;
    long long goldEarned = 0;
    long long goldSpent = 0;
    int trainingLevels = 0;  // levels bought over every line
    int pieceLevels = 0;     // levels of the worn pieces
    int piecesWorn = 0;
    int gemsInlaid = 0;
  };

  // Which profile: chapter 0 is fresh; `hard` is the hard-N kind.
  struct Choice {
    int chapter = 0;
    bool hard = false;
    bool operator==(const Choice&) const = default;
  };

  // "fresh", "chapter-N" or "hard-N" (N from 1); nothing for anything else.
  static std::optional<Choice> Parse(std::string_view text);
  // The name Parse reads back.
  static std::string Name(const Choice& choice);

  // Applies the profile to the player's systems. False with a reason when the player's records
  // are missing.
  static bool Apply(const Choice& choice, Summary& summary, std::string& problem);

 private:
  static void Collect(int chapter, bool hard, std::map<int, double>& fragments);
  static void BuildAndWear(const std::map<int, double>& fragments, std::map<int, int>& used);
  static void BuyGems(Summary& summary);
  static void InlayGems();
  static void SpendGold(int cleared);
};

}  // namespace vornel
