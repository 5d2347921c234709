/*
 * Checks the content tables in two stages and prints each problem on its own line. The tables
 * themselves are checked first; only when they have no problems are the asset paths named by
 * tables, prefabs and code looked up in the built bundles. Warnings are printed but don't fail the
 * check. The exit code is 2 when the folder has no Config, 1 when a stage finds problems and 0
 * otherwise.
 */
#include <cstdio>
#include <filesystem>
#include <string>

#include "Commands.h"
#include "data/assets/AssetPathChecker.h"
#include "data/assets/ResConst.h"
#include "data/config/ConfigManager.h"
#include "data/config/DataChecker.h"

namespace vornel::tool {

namespace {

// Sound ids the code plays that carry no folder a literal scan would know them by.
const char* const kCodeSounds[] = {"UI_GetExp", "UI_Purchase", "UI_Refused"};

// The asset paths of the tables, prefabs and code against the built bundles.
std::vector<DataProblem> CheckAssetPaths(const std::filesystem::path& dir,
                                         const std::string& bundles, const std::string& code,
                                         std::size_t& references) {
  AssetPathChecker paths{std::filesystem::path(bundles)};
  // Without a manifest no path could be looked up, so one problem that explains this replaces a
  // failure for every reference.
  if (!paths.HasManifest()) {
    return {{"AssetBundles", 0, "manifest",
             paths.ManifestProblem() + " (build first, or pass --bundles DIR)"}};
  }
  // The order matters: the config manager must read from `dir` before the tables are loaded, and
  // AddTables, which is given no folder, comes after that load.
  ConfigManager::SetTextSource(ConfigManager::FolderTextSource(dir));
  ConfigManager::CheckOrInitAllConfigs();
  paths.AddTables();
  paths.AddPrefabs(dir);
  std::error_code ec;
  // Source code is optional here. A missing folder is skipped, and the error_code overload keeps a
  // failed lookup from throwing.
  if (!code.empty() && std::filesystem::is_directory(code, ec)) paths.AddCode(code);
  for (const char* id : kCodeSounds) paths.Add(AssetPathChecker::Kind::Sound, id, "code", 0, "sound id");
  // Read after everything has been added, so the summary line counts tables, prefabs, code and the
  // sound ids alike.
  references = paths.ReferenceCount();
  return paths.Check();
}

// `data check DIR`: every problem on its own line, exit 1 when there is any.
int RunDataCheck(const std::string& dir, std::string bundles, std::string code) {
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
  // Stops before the asset paths, since CheckAssetPaths loads these same tables.
  if (!problems.empty()) {
    std::fprintf(stderr, "data check: %zu problem(s) in %s/Config\n", problems.size(), dir.c_str());
    return 1;
  }
  if (bundles.empty()) bundles = ResConst::DataPath();
  // For DIR "assets" this turns "assets/../src" into "src".
  if (code.empty()) code = (std::filesystem::path(dir) / ".." / "src").lexically_normal().string();
  std::size_t references = 0;
  const std::vector<DataProblem> missing = CheckAssetPaths(dir, bundles, code, references);
  for (const DataProblem& problem : missing) std::printf("%s\n", problem.ToString().c_str());
  if (!missing.empty()) {
    std::fprintf(stderr, "data check: %zu asset path(s) resolve to no bundle in %s\n",
                 missing.size(), bundles.c_str());
    return 1;
  }
  std::printf("data check: %d tables, %d records, %zu asset paths, no problems, %zu warning(s)\n",
              checker.TableCount(), checker.RecordCount(), references, checker.Warnings().size());
  return 0;
}

}  // namespace

// The shared pointers keep the three folder names alive until the callback runs during the parse.
// Optional ones that weren't given arrive as empty strings, which RunDataCheck replaces with its
// defaults.
void AddDataCommand(CLI::App& app, int& exitCode) {
  auto* data = app.add_subcommand("data", "Content table tools");
  data->require_subcommand(1);
  auto* check = data->add_subcommand(
      "check", "Load every table under DIR/Config and check the cross-references");
  auto dir = std::make_shared<std::string>();
  auto bundles = std::make_shared<std::string>();
  auto code = std::make_shared<std::string>();
  check->add_option("DIR", *dir, "Folder holding Config/ (e.g. assets)")->required();
  check->add_option("--bundles", *bundles,
                    "Built bundle folder the asset paths must resolve in (default: the game's)");
  check->add_option("--code", *code, "Source folder whose literals are checked (default: DIR/../src)");
  check->callback([dir, bundles, code, &exitCode] { exitCode = RunDataCheck(*dir, *bundles, *code); });
}

}  // namespace vornel::tool
