// vornel-tool: content checks, asset bundles and save files.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "Commands.h"
#include "Version.h"

namespace {

constexpr int kUsage = 2;

// CLI11 takes an unknown word where a subcommand belongs for a missing subcommand; name it.
std::string UnknownSubcommand(CLI::App& app, int argc, char** argv) {
  CLI::App* at = &app;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.starts_with("-")) continue;
    const auto subcommands = at->get_subcommands([](CLI::App*) { return true; });
    if (subcommands.empty()) return {};  // the rest are the command's own arguments
    CLI::App* next = nullptr;
    std::string known;
    for (CLI::App* sub : subcommands) {
      if (sub->get_name() == arg) next = sub;
      known += (known.empty() ? "" : ", ") + sub->get_name();
    }
    if (next == nullptr) {
      const std::string of = at == &app ? "" : " of '" + at->get_name() + "'";
      return "unknown subcommand '" + arg + "'" + of + " (known: " + known + ")";
    }
    at = next;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"vornel-tool: content checks, asset bundles and save files"};
  cli.set_version_flag("--version", std::string("vornel-tool ") + vornel::kVersion);
  cli.require_subcommand(1);
  int exitCode = 0;
  vornel::tool::AddArtCommand(cli, exitCode);
  vornel::tool::AddBundleCommand(cli, exitCode);
  vornel::tool::AddDataCommand(cli, exitCode);
  vornel::tool::AddSaveCommand(cli, exitCode);
  if (const std::string unknown = UnknownSubcommand(cli, argc, argv); !unknown.empty()) {
    std::fprintf(stderr, "vornel-tool: %s\nRun with --help for more information.\n",
                 unknown.c_str());
    return kUsage;
  }
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Usage errors exit 2 whatever CLI11's own code; --help and --version exit 0.
    return cli.exit(e) == 0 ? 0 : kUsage;
  }
  return exitCode;
}
