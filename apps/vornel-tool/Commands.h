#pragma once

#include <CLI/CLI.hpp>

// Each subcommand registers itself on the tool's command line and, when chosen, stores its
// exit code in `exitCode` through the callback. The work itself lives in the game library.
namespace vornel::tool {

void AddArtCommand(CLI::App& app, int& exitCode);
void AddBundleCommand(CLI::App& app, int& exitCode);
void AddDataCommand(CLI::App& app, int& exitCode);
void AddSaveCommand(CLI::App& app, int& exitCode);

}  // namespace vornel::tool
