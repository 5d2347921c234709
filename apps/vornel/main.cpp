// vornel: the game. Parses the command line and hands over to the game.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "Version.h"

int main(int argc, char** argv) {
  CLI::App cli{"Vornel: a one-on-one action game"};
  cli.set_version_flag("--version", std::string("vornel ") + vornel::kVersion);
  CLI11_PARSE(cli, argc, argv);
  return 0;
}
