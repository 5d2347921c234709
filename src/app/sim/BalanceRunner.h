#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/PlayerProfile.h"
#include "app/sim/SimResult.h"
#include "data/save/eChapterDif.h"

namespace vornel {

// Plays many runs — every chapter, difficulty and bot asked for, seeds 1 to N — each in a
// worker process of the simulator itself (`run --json`), several at a time. The workers'
// JSON comes back over pipes and is gathered here: win rate, waves reached and run length
// per chapter, difficulty and bot, printed as a table or JSON and drawn as an SVG chart.
class BalanceRunner {
 public:
  struct Plan {
    std::vector<int> chapters;
    std::vector<eChapterDif> difficulties;
    std::vector<std::string> bots;
    // "fresh", or "chapter": each case gets the upgrades of a player who can play it.
    std::vector<std::string> profiles = {"fresh"};
    int seeds = 10;
    int jobs = 4;
    bool json = false;
    std::optional<std::filesystem::path> plot;
  };

  // One chapter, difficulty and bot over all seeds.
  struct Row {
    int chapter = 0;
    eChapterDif dif = eChapterDif::Normal;
    std::string bot;
    std::string profile = "fresh";
    int runs = 0;
    int wins = 0;
    double wavesCleared = 0.0;  // mean
    int wavesTotal = 0;
    double runSeconds = 0.0;  // mean battle time
    double winSeconds = 0.0;  // mean battle time of the won runs
    // Mean health lost per wave by the runs that reached it, in thousandths (wave 1 first),
    // and the wave losing most.
    std::vector<double> waveDamage;
    int HardestWave() const;
    double WinRate() const { return runs > 0 ? static_cast<double>(wins) / runs : 0.0; }
  };

  static constexpr int kMaxJobs = 64;

  // Reads the command line's lists ("1-12" or "1,3,5"; "normal,hard"; bot names; seeds and
  // jobs). False and `problem` naming the option when one is wrong.
  static bool ParseSpec(std::string_view chapters, std::string_view difficulties,
                        std::string_view bots, long long seeds, int jobs, Plan& plan,
                        std::string& problem);
  // "fresh", "chapter" or both, comma-separated.
  static bool ParseProfiles(std::string_view text, Plan& plan, std::string& problem);
  // The profile a worker plays with: fresh, or that of a player who reached the case:
  // chapter-N on Normal, hard-N on Hard.
  static PlayerProfile::Choice ProfileOf(const std::string& profile, int chapter, eChapterDif dif);
  // Runs the workers (`self` is the simulator's executable) and prints the rows.
  static int Run(const Plan& plan, const std::filesystem::path& self, std::ostream& out,
                 std::ostream& err);

  // Gathers finished runs into one row per chapter, difficulty and bot, in the plan's order.
  static std::vector<Row> Aggregate(const Plan& plan, const std::vector<SimResult>& results);
  static void PrintTable(const std::vector<Row>& rows, std::ostream& out);
  static std::string ToJson(const std::vector<Row>& rows, double speed);

 private:
  static bool CheckChapters(const Plan& plan, std::ostream& err);
};

}  // namespace vornel
