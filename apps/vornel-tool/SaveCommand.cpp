#include <cstdio>

#include "Commands.h"

namespace vornel::tool {

void AddSaveCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("save", "(not available in this build yet)");
  cmd->callback([&exitCode] {
    std::fprintf(stderr, "vornel-tool: 'save' is not available in this build yet\n");
    exitCode = 2;
  });
}

}  // namespace vornel::tool
