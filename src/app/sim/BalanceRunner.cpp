/*
 * Measures how bots fare by simulating each combination of chapter, difficulty, bot, profile and
 * seed in a child process of its own. ParseSpec and ParseProfiles fill a Plan, and Run checks its
 * chapters, keeps up to plan.jobs workers busy and reads one JSON result from each worker's pipe.
 * Aggregate then folds the results into one row per combination of everything but the seed, which
 * go out as a table or JSON and, if asked, as a plot. Run returns 0 on success, 2 when the chapter
 * check fails and 1 for other failures.
 */
#include "app/sim/BalanceRunner.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <tuple>

#include <nlohmann/json.hpp>

#include "app/GameRunner.h"
#include "app/sim/BalancePlot.h"
#include "app/sim/BotProfile.h"
#include "app/sim/PlayerProfile.h"
#include "data/assets/ResConst.h"
#include "data/assets/ResourceManager.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigError.h"
#include "data/config/ConfigManager.h"

namespace vornel {

namespace {

// The parts are views into `text` and last only as long as it does. Blank items are kept, so
// "1,,3" gives three parts and an empty text gives one, leaving it to the callers to judge them.
std::vector<std::string_view> SplitList(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
    parts.push_back(text.substr(start, end - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return parts;
}

bool Number(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The number has to fill the whole text: "12a" stops short of the end and is refused, as is a
  // value too large for an int.
  return ec == std::errc() && ptr == end && !text.empty();
}

// Turns "1-3,7" into 1, 2, 3, 7. On failure `out` may already hold the chapters of earlier parts,
// so it should not be used then.
bool ParseChapters(std::string_view text, std::vector<int>& out, std::string& problem) {
  const auto fail = [&] {
    problem = "--chapters expects a range like 1-12 or a list like 1,3,5 of chapters from 1, got '" +
              std::string(text) + "'";
    return false;
  };
  for (std::string_view part : SplitList(text)) {
    const std::size_t dash = part.find('-');
    int from = 0;
    int to = 0;
    // A part without a dash is treated as a range of one. For "-3" the text before the dash is
    // empty, so Number refuses it.
    if (dash == std::string_view::npos) {
      if (!Number(part, from)) return fail();
      to = from;
    } else if (!Number(part.substr(0, dash), from) || !Number(part.substr(dash + 1), to)) {
      return fail();
    }
    if (from < 1 || to < from) return fail();
    for (int c = from; c <= to; ++c) out.push_back(c);
  }
  return !out.empty() || fail();
}

std::string DifName(eChapterDif dif) { return dif == eChapterDif::Hard ? "hard" : "normal"; }

// One worker: `run` of one case, its JSON read from a pipe.
struct Worker {
  pid_t pid = -1;
  // The read end of the pipe. Worker has no destructor that closes it; Run does so when the output
  // ends.
  int fd = -1;
  std::string output;
  std::string label;
};

// Starts this program again with the `run` command for one case, its standard output tied to a
// pipe. Returns nothing, with the reason on `err`, if the pipe or the process cannot be made.
std::optional<Worker> Start(const std::filesystem::path& self, int chapter, eChapterDif dif,
                            const std::string& bot, const PlayerProfile::Choice& profile, int seed,
                            std::ostream& err) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    err << "vornel-sim: cannot make a pipe for a worker: " << std::strerror(errno) << "\n";
    return std::nullopt;
  }
  std::vector<std::string> args = {self.string(), "run", "--chapter", std::to_string(chapter),
                                   "--difficulty", DifName(dif), "--bot", bot,
                                   "--seed", std::to_string(seed), "--profile",
                                   PlayerProfile::Name(profile), "--json", "--quiet"};
  const pid_t pid = ::fork();
  if (pid < 0) {
    err << "vornel-sim: cannot start a worker: " << std::strerror(errno) << "\n";
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    // execv wants a null-terminated array of pointers. These point into `args`, which therefore
    // has to stay alive and unchanged until the call.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    // execv returns only when it failed. The child then leaves through _exit, so it neither runs
    // the exit handlers nor flushes the stream buffers it copied from the parent; 127 is the
    // shell's usual code for a command that could not be run.
    std::fprintf(stderr, "vornel-sim: cannot run %s: %s\n", argv[0], std::strerror(errno));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  // The parent has to give up its write end, as just done: while a copy stayed open, reading would
  // never report the end of the output.
  Worker worker;
  worker.pid = pid;
  worker.fd = pipeFds[0];
  worker.label = "chapter " + std::to_string(chapter) + " " + DifName(dif) + " " + bot + " " +
                 PlayerProfile::Name(profile) + " seed " + std::to_string(seed);
  return worker;
}

// Reads what is there; true when the worker's output has ended.
bool Drain(Worker& worker) {
  char buffer[4096];
  // One read per call, because poll only promises that the first will not block. A second could
  // wait on a quiet worker and hold up the others.
  const ssize_t n = ::read(worker.fd, buffer, sizeof buffer);
  if (n > 0) {
    worker.output.append(buffer, static_cast<std::size_t>(n));
    return false;
  }
  // An interrupted read is tried again after the next poll; other errors count as the end of the
  // output.
  if (n < 0 && errno == EINTR) return false;
  return true;
}

}  // namespace

// Appends to the plan's lists without clearing them, so they should come in empty. After a false
// return the plan may be partly filled.
bool BalanceRunner::ParseSpec(std::string_view chapters, std::string_view difficulties,
                              std::string_view bots, long long seeds, int jobs, Plan& plan,
                              std::string& problem) {
  if (!ParseChapters(chapters, plan.chapters, problem)) return false;
  for (std::string_view d : SplitList(difficulties)) {
    if (d == "normal")
      plan.difficulties.push_back(eChapterDif::Normal);
    else if (d == "hard")
      plan.difficulties.push_back(eChapterDif::Hard);
    else {
      problem = "--difficulty: '" + std::string(d) + "' is not normal or hard";
      return false;
    }
  }
  for (std::string_view b : SplitList(bots)) {
    if (BotProfile::Find(b) == nullptr) {
      problem = "--bots: unknown bot '" + std::string(b) + "' (bots: " + BotProfile::NameList() + ")";
      return false;
    }
    plan.bots.emplace_back(b);
  }
  // Checked while still a long long, so the later cast to int cannot lose anything.
  if (seeds < 1 || seeds > 100000) {
    problem = "--seeds must be 1 to 100000, not " + std::to_string(seeds);
    return false;
  }
  if (jobs < 1 || jobs > kMaxJobs) {
    problem = "--jobs must be 1 to " + std::to_string(kMaxJobs) + ", not " + std::to_string(jobs);
    return false;
  }
  plan.seeds = static_cast<int>(seeds);
  plan.jobs = jobs;
  return true;
}

bool BalanceRunner::ParseProfiles(std::string_view text, Plan& plan, std::string& problem) {
  // Unlike ParseSpec, this replaces whatever profiles the plan already had.
  plan.profiles.clear();
  for (std::string_view p : SplitList(text)) {
    if (p != "fresh" && p != "chapter") {
      problem = "--profile: '" + std::string(p) + "' is not fresh or chapter";
      return false;
    }
    plan.profiles.emplace_back(p);
  }
  return true;
}

// Translates a profile word into the choice for one case. Run and Aggregate both go through here,
// so the profile name a worker is started with is the one its result is matched by.
PlayerProfile::Choice BalanceRunner::ProfileOf(const std::string& profile, int chapter,
                                               eChapterDif dif) {
  if (profile != "chapter") return {};
  return {chapter, dif == eChapterDif::Hard};
}

// Waves count from 1 and 0 means there is no damage data. Ties go to the earlier wave: damages 2,
// 9, 9 give wave 2.
int BalanceRunner::Row::HardestWave() const {
  int hardest = 0;
  for (std::size_t w = 1; w < waveDamage.size(); ++w) {
    if (waveDamage[w] > waveDamage[static_cast<std::size_t>(hardest)]) hardest = static_cast<int>(w);
  }
  return waveDamage.empty() ? 0 : hardest + 1;
}

// Loads the content in this process only to look up the chapters and shuts it down again before
// any worker starts. A wrong chapter is thus reported once instead of by each of its workers.
bool BalanceRunner::CheckChapters(const Plan& plan, std::ostream& err) {
  bool ok = true;
  try {
    ResourceManager::Instance().Initialize();
    if (ResourceManager::Instance().GetManifest() == nullptr) {
      err << "vornel-sim: no asset bundle manifest in " << ResConst::DataPath() << "\n";
      GameRunner::Shutdown();
      return false;
    }
    for (int c : plan.chapters) {
      if (!ConfigManager::CheckConfigByID<ChapterCfg>(c)) {
        err << "vornel-sim: --chapters: chapter " << c << " does not exist (the content has "
            << ConfigManager::GetConfigList<ChapterCfg>().size() << " chapters)\n";
        ok = false;
        break;
      }
    }
  } catch (const ConfigError& e) {
    err << "vornel-sim: content table error: " << e.what() << "\n";
    ok = false;
  }
  GameRunner::Shutdown();
  return ok;
}

int BalanceRunner::Run(const Plan& plan, const std::filesystem::path& self, std::ostream& out,
                       std::ostream& err) {
  if (!CheckChapters(plan, err)) return 2;
  std::error_code ec;
  // On Linux this link names the running executable. It is preferred over `self` because execv
  // does not search PATH, so a bare command name would not be found.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) exe = self;

  struct Case {
    int chapter;
    eChapterDif dif;
    std::string bot;
    PlayerProfile::Choice profile;
    int seed;
  };
  std::vector<Case> cases;
  // Seeds run from 1 to plan.seeds: 2 chapters, 2 difficulties, 1 bot, 1 profile and 10 seeds make
  // 40 cases.
  for (int c : plan.chapters)
    for (eChapterDif d : plan.difficulties)
      for (const std::string& b : plan.bots)
        for (const std::string& p : plan.profiles)
          for (int s = 1; s <= plan.seeds; ++s) cases.push_back({c, d, b, ProfileOf(p, c, d), s});

  const auto started = std::chrono::steady_clock::now();
  std::vector<SimResult> results;
  std::vector<Worker> running;
  std::size_t next = 0;
  int failures = 0;
  while (next < cases.size() || !running.empty()) {
    // Tops the workers up to the job limit, so a finished one is replaced on the next round.
    while (next < cases.size() && static_cast<int>(running.size()) < plan.jobs) {
      const Case& c = cases[next++];
      auto worker = Start(exe, c.chapter, c.dif, c.bot, c.profile, c.seed, err);
      if (!worker) return 1;
      running.push_back(std::move(*worker));
    }
    // Rebuilt each round so that fds[i] belongs to running[i].
    std::vector<pollfd> fds;
    for (const Worker& w : running) fds.push_back({w.fd, POLLIN, 0});
    // The wait has no time limit. After an interrupting signal, revents still holds the zeros set
    // above, so the round handles no worker and the loop polls again.
    if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
      err << "vornel-sim: waiting for the workers failed: " << std::strerror(errno) << "\n";
      return 1;
    }
    // Goes from the back because erasing a worker shifts those after it, which are already
    // handled; the lower indices still match fds.
    for (std::size_t i = fds.size(); i-- > 0;) {
      // A worker that ends with nothing left to read may raise POLLHUP alone, so testing just
      // POLLIN would miss its end.
      if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      Worker& w = running[i];
      if (!Drain(w)) continue;
      ::close(w.fd);
      // Waiting after the pipe has ended collects the exit status and keeps finished children from
      // piling up as zombies.
      int status = 0;
      ::waitpid(w.pid, &status, 0);
      SimResult result;
      std::string problem;
      // With exceptions turned off, broken output gives a discarded value instead of a throw that
      // would end the whole batch.
      const auto json = nlohmann::json::parse(w.output, nullptr, false);
      // The exit status is judged before the JSON, so a crashed worker is reported as failed
      // rather than as having bad output. A worker ended by a signal has no exit code and shows as
      // -1.
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        err << "vornel-sim: " << w.label << " failed (exit "
            << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")\n";
        ++failures;
      } else if (!SimResult::FromJson(json, result, problem)) {
        err << "vornel-sim: " << w.label << " gave no result: " << problem << "\n";
        ++failures;
      } else {
        // Results arrive in order of completion, not of cases, which is why Aggregate matches them
        // by content.
        results.push_back(result);
      }
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  double simulated = 0.0;
  for (const SimResult& r : results) simulated += r.SimulatedSeconds();
  // Simulated time is summed over all workers, so this grows with parallel jobs: 600 simulated
  // seconds in 20 seconds of wall time give 30.
  const double speed = wall > 0.0 ? simulated / wall : 0.0;

  const std::vector<Row> rows = Aggregate(plan, results);
  if (plan.json) {
    out << ToJson(rows, speed) << "\n";
  } else {
    PrintTable(rows, out);
    char line[96];
    std::snprintf(line, sizeof line, "%.1f simulated seconds per wall second (%d jobs)\n", speed,
                  plan.jobs);
    out << line;
  }
  if (plan.plot) {
    std::ofstream file(*plan.plot, std::ios::binary | std::ios::trunc);
    file << BalancePlot::Svg(rows);
    // If the file could not be opened, the write does nothing and the stream tests false, so this
    // check covers that too.
    if (!file) {
      err << "vornel-sim: --plot: cannot write " << plan.plot->string() << "\n";
      return 1;
    }
  }
  // Failed workers do not hold back the report on the others; they only change the exit code.
  return failures == 0 ? 0 : 1;
}

// Returns the rows in plan order, including combinations without a single result, whose `runs`
// stays unraised. Totals are summed first and turned into averages at the end.
std::vector<BalanceRunner::Row> BalanceRunner::Aggregate(const Plan& plan,
                                                         const std::vector<SimResult>& results) {
  std::vector<Row> rows;
  for (int c : plan.chapters) {
    for (eChapterDif d : plan.difficulties) {
      for (const std::string& b : plan.bots) {
        for (const std::string& p : plan.profiles) {
          Row row;
          // Counts, per wave, the runs that got that far; it is the divisor for waveDamage.
          std::vector<int> reachedBy;
          row.chapter = c;
          row.dif = d;
          row.bot = b;
          row.profile = p;
          const std::string name = PlayerProfile::Name(ProfileOf(p, c, d));
          for (const SimResult& r : results) {
            if (r.chapter != c || r.difficulty != DifName(d) || r.bot != b || r.profile != name) {
              continue;
            }
            ++row.runs;
            if (r.Won()) {
              ++row.wins;
              row.winSeconds += r.SimulatedSeconds();
            }
            row.wavesCleared += r.waves_cleared;
            row.wavesTotal = r.waves_total;
            row.runSeconds += r.SimulatedSeconds();
            // A run reached every wave up to the one it ended in.
            const std::size_t reached =
                std::max(r.wave_damage.size(), static_cast<std::size_t>(std::min(
                                                   r.waves_total, r.waves_cleared + (r.Won() ? 0 : 1))));
            // A lost run with 4 of 10 waves cleared reached min(10, 4 + 1) = 5 waves. Both vectors
            // grow together, with zeros for the new waves.
            if (row.waveDamage.size() < reached) {
              row.waveDamage.resize(reached);
              reachedBy.resize(reached);
            }
            for (std::size_t w = 0; w < reached; ++w) {
              // A wave that was reached but has no damage entry counts as zero damage and still
              // raises the divisor.
              if (w < r.wave_damage.size()) row.waveDamage[w] += r.wave_damage[w];
              ++reachedBy[w];
            }
          }
          if (row.runs > 0) {
            row.wavesCleared /= row.runs;
            row.runSeconds /= row.runs;
            // Divided by the runs that reached the wave, not by all of them: if 2 of 10 runs
            // reached wave 5 with damages 30 and 50, the average is 40. The divisor is at least 1,
            // since the run that extended the vectors also counted each of the new waves.
            for (std::size_t w = 0; w < row.waveDamage.size(); ++w) row.waveDamage[w] /= reachedBy[w];
          }
          // Averaged over the wins alone, as lost runs add nothing to winSeconds.
          if (row.wins > 0) row.winSeconds /= row.wins;
          rows.push_back(row);
        }
      }
    }
  }
  return rows;
}

void BalanceRunner::PrintTable(const std::vector<Row>& rows, std::ostream& out) {
  // The heading's spacing is matched by hand to the field widths in the format below, so the two
  // have to change together.
  out << "chapter  difficulty  bot       profile  runs  win rate  waves reached  run length  hardest wave\n";
  for (const Row& r : rows) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "%7d  %-10s  %-8s  %-7s  %4d  %7.1f%%  %6.1f / %-4d  %8.1f s  %12d\n", r.chapter,
                  DifName(r.dif).c_str(), r.bot.c_str(), r.profile.c_str(), r.runs,
                  r.WinRate() * 100.0, r.wavesCleared, r.wavesTotal, r.runSeconds, r.HardestWave());
    out << line;
  }
}

std::string BalanceRunner::ToJson(const std::vector<Row>& rows, double speed) {
  // ordered_json writes keys in the order they are added, where the plain json type would sort
  // them.
  nlohmann::ordered_json j;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Row& r : rows) {
    nlohmann::ordered_json row;
    row["chapter"] = r.chapter;
    row["difficulty"] = DifName(r.dif);
    row["bot"] = r.bot;
    row["profile"] = r.profile;
    row["runs"] = r.runs;
    row["wins"] = r.wins;
    row["win_rate"] = r.WinRate();
    row["waves_reached"] = r.wavesCleared;
    row["waves_total"] = r.wavesTotal;
    row["run_seconds"] = r.runSeconds;
    row["win_seconds"] = r.winSeconds;
    // Counts from 1 while the wave_damage array starts at 0, so a value of 3 refers to
    // wave_damage[2].
    row["hardest_wave"] = r.HardestWave();
    row["wave_damage"] = r.waveDamage;
    list.push_back(std::move(row));
  }
  j["results"] = std::move(list);
  j["sim_seconds_per_wall_second"] = speed;
  return j.dump(2);
}

}  // namespace vornel
