// vornel-tool: content checks, asset bundles and save files.
#include <CLI/CLI.hpp>

#include "Commands.h"
#include "Version.h"

int main(int argc, char** argv) {
  CLI::App cli{"vornel-tool: content checks, asset bundles and save files"};
  cli.set_version_flag("--version", std::string("vornel-tool ") + vornel::kVersion);
  cli.require_subcommand(1);
  int exitCode = 0;
  vornel::tool::AddBundleCommand(cli, exitCode);
  vornel::tool::AddDataCommand(cli, exitCode);
  vornel::tool::AddSaveCommand(cli, exitCode);
  CLI11_PARSE(cli, argc, argv);
  return exitCode;
}
