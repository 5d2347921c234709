#include <cstdio>
#include <filesystem>
#include <string>

#include "Commands.h"
#include "data/config/DataChecker.h"

namespace vornel::tool {

namespace {

// `data check DIR`: every problem on its own line, exit 1 when there is any.
int RunDataCheck(const std::string& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::path(dir) / "Config", ec)) {
    std::fprintf(stderr, "vornel-tool data check: %s has no Config folder\n", dir.c_str());
    return 2;
  }
  DataChecker checker{std::filesystem::path(dir)};
  const std::vector<DataProblem> problems = checker.Run();
  for (const DataProblem& warning : checker.Warnings())
    std::printf("warning: %s\n", warning.ToString().c_str());
  for (const DataProblem& problem : problems) std::printf("%s\n", problem.ToString().c_str());
  if (!problems.empty()) {
    std::fprintf(stderr, "data check: %zu problem(s) in %s/Config\n", problems.size(), dir.c_str());
    return 1;
  }
  std::printf("data check: %d tables, %d records, no problems, %zu warning(s)\n",
              checker.TableCount(), checker.RecordCount(), checker.Warnings().size());
  return 0;
}

}  // namespace

void AddDataCommand(CLI::App& app, int& exitCode) {
  auto* data = app.add_subcommand("data", "Content table tools");
  data->require_subcommand(1);
  auto* check = data->add_subcommand(
      "check", "Load every table under DIR/Config and check the cross-references");
  auto dir = std::make_shared<std::string>();
  check->add_option("DIR", *dir, "Folder holding Config/ (e.g. assets)")->required();
  check->callback([dir, &exitCode] { exitCode = RunDataCheck(*dir); });
}

}  // namespace vornel::tool
