/*
 * Puts the decoding and encoding of save files on the command line. Each callback hands its
 * arguments to SaveFileTool and passes the outcome to Report, which prints it and yields the exit
 * code. The argument structs are shared with the callbacks because those run during the parse,
 * after the registration has returned.
 */
#include <cstdio>
#include <memory>
#include <string>

#include "Commands.h"
#include "data/save/SaveFileTool.h"

namespace vornel::tool {

namespace {

// Warnings and the error go to stderr, so stdout carries nothing but the output and can be piped.
// Warnings are shown on success as well. fputs writes the output as it is: a % in it has no effect
// and no newline is added.
int Report(const char* command, const SaveFileTool::Outcome& outcome) {
  for (const std::string& line : outcome.warnings)
    std::fprintf(stderr, "vornel-tool save %s: warning: %s\n", command, line.c_str());
  if (outcome.exitCode != 0)
    std::fprintf(stderr, "vornel-tool save %s: %s\n", command, outcome.error.c_str());
  std::fputs(outcome.output.c_str(), stdout);
  return outcome.exitCode;
}

}  // namespace

void AddSaveCommand(CLI::App& app, int& exitCode) {
  auto* save = app.add_subcommand("save", "Inspect and edit save files");
  save->require_subcommand(1);

  struct DecodeArgs {
    std::string file;
    std::string type;
  };
  auto decodeArgs = std::make_shared<DecodeArgs>();
  auto* decode = save->add_subcommand("decode", "Print a save file's record as indented JSON");
  decode->add_option("FILE", decodeArgs->file, "Save file")->required();
  // Left out, the type reaches Decode as an empty string.
  decode->add_option("--type", decodeArgs->type, "Record type (default: taken from the file name)");
  decode->callback([decodeArgs, &exitCode] {
    exitCode = Report("decode", SaveFileTool::Decode(decodeArgs->file, decodeArgs->type));
  });

  struct EncodeArgs {
    std::string type;
    std::string json;
    std::string out;
  };
  auto encodeArgs = std::make_shared<EncodeArgs>();
  auto* encode = save->add_subcommand("encode", "Write a save file from a record's JSON");
  encode->add_option("TYPE", encodeArgs->type, "Record type, e.g. WalletSaveData")->required();
  encode->add_option("JSONFILE", encodeArgs->json, "JSON of the record")->required();
  encode->add_option("OUT", encodeArgs->out, "Save file to write")->required();
  encode->callback([encodeArgs, &exitCode] {
    exitCode =
        Report("encode", SaveFileTool::Encode(encodeArgs->type, encodeArgs->json, encodeArgs->out));
  });
}

}  // namespace vornel::tool
