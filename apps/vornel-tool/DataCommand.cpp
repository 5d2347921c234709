#include <cstdio>

#include "Commands.h"

namespace vornel::tool {

void AddDataCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("data", "(not available in this build yet)");
  cmd->callback([&exitCode] {
    std::fprintf(stderr, "vornel-tool: 'data' is not available in this build yet\n");
    exitCode = 2;
  });
}

}  // namespace vornel::tool
