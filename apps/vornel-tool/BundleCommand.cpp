#include <cstdio>

#include "Commands.h"

namespace vornel::tool {

void AddBundleCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("bundle", "(not available in this build yet)");
  cmd->callback([&exitCode] {
    std::fprintf(stderr, "vornel-tool: 'bundle' is not available in this build yet\n");
    exitCode = 2;
  });
}

}  // namespace vornel::tool
