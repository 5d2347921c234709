#include <cstdio>
#include <memory>
#include <string>

#include "Commands.h"
#include "data/assets/BundleBuilder.h"
#include "engine/prefab/PrefabLoader.h"

namespace vornel::tool {

void AddBundleCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("bundle", "Pack an assets folder into asset bundles");
  auto src = std::make_shared<std::string>();
  auto out = std::make_shared<std::string>();
  auto quiet = std::make_shared<bool>(false);
  cmd->add_option("SRC", *src, "Source folder (the repository's assets/)")->required();
  cmd->add_option("OUT", *out, "Bundle folder to write")->required();
  cmd->add_flag("-q,--quiet", *quiet, "Print only errors");
  cmd->callback([&exitCode, src, out, quiet] {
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
      auto report = builder.Build(*src, *out);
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
