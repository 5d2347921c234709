/*
 * Packs one or more asset folders into bundles through BundleBuilder and reports the time taken
 * and the resulting size. Registration only binds the options; the packing happens in the
 * callback, once the command line has been parsed. The folders are checked before the builder
 * starts, and the outcome reaches the caller through the shared exit code: 0 for success, 1 for a
 * failed build and 2 for unusable folders.
 */
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>
#include <memory>
#include <string>

#include "Commands.h"
#include "data/assets/BundleBuilder.h"
#include "engine/prefab/PrefabLoader.h"

namespace vornel::tool {

void AddBundleCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("bundle", "Pack an assets folder into asset bundles");
  // Shared pointers keep the bound values alive for the callback, which runs after this function
  // has returned.
  auto src = std::make_shared<std::string>();
  auto out = std::make_shared<std::string>();
  auto quiet = std::make_shared<bool>(false);
  auto extra = std::make_shared<std::vector<std::string>>();
  cmd->add_option("SRC", *src, "Source folder (the repository's assets/)")->required();
  cmd->add_option("OUT", *out, "Bundle folder to write")->required();
  cmd->add_flag("-q,--quiet", *quiet, "Print only errors");
  cmd->add_option("--extra", *extra, "Another source folder packed with SRC (generated assets)");
  cmd->callback([&exitCode, src, out, quiet, extra] {
    // An empty string means that the folders can be used.
    if (const std::string problem = BundleBuilder::CheckFolders(*src, *out); !problem.empty()) {
      std::fprintf(stderr, "vornel-tool bundle: %s\n", problem.c_str());
      exitCode = 2;
      return;
    }
    try {
      BundleBuilder builder;
      // Shape only: component class names are registered by the game, not by this tool.
      builder.SetTreeValidator([](const std::string& path, const nlohmann::ordered_json& json,
                                  const std::function<bool(const std::string&)>& exists) {
        engine::PrefabLoader::Validate(json, path, exists);
      });
      const auto started = std::chrono::steady_clock::now();
      // SRC comes first, followed by the extra folders in the order given.
      std::vector<std::string> sources{*src};
      sources.insert(sources.end(), extra->begin(), extra->end());
      auto report = builder.Build(sources, *out);
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      // Sums the files lying directly in OUT after the build and not just those written now, so
      // unchanged bundles count towards the size too.
      std::uintmax_t total = 0;
      for (const auto& entry : std::filesystem::directory_iterator(*out)) {
        if (entry.is_regular_file()) total += entry.file_size();
      }
      // Always shown: how long packing took and how big the game's assets are.
      std::printf("bundles: %zu in %.2f s, %.1f MB of assets\n",
                  report.written.size() + report.unchanged.size(), seconds,
                  static_cast<double>(total) / (1024.0 * 1024.0));
      // Quiet mode drops the list of names; the line above is printed either way.
      if (!*quiet) {
        for (const auto& name : report.written) std::printf("wrote %s\n", name.c_str());
        for (const auto& name : report.removed) std::printf("removed %s\n", name.c_str());
        std::printf("%zu bundles written, %zu unchanged, %zu removed\n", report.written.size(),
                    report.unchanged.size(), report.removed.size());
      }
      exitCode = 0;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "vornel-tool bundle: %s\n", e.what());
      exitCode = 1;
    }
  });
}

}  // namespace vornel::tool
