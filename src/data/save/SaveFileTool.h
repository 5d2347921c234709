#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/save/SaveFields.h"

namespace vornel {

// The work behind `vornel-tool save decode/encode`: inspect and edit save files with the
// game's own codec and record types.
class SaveFileTool {
 public:
  struct Outcome {
    int exitCode = 0;
    std::string output;                 // for stdout
    std::string error;                  // one line for stderr when exitCode != 0
    std::vector<std::string> warnings;  // lines for stderr, also on success
  };

  // Prints the record in `file` as indented JSON. The record type is `typeName`, or, when
  // empty, the one the file name names ("Vornel.walletsavedata", also with a ".corrupt-..."
  // suffix); with neither, the decoded JSON is printed as it is. Members the game could not
  // read are shown with their fresh values and listed as warnings.
  static Outcome Decode(const std::filesystem::path& file, std::string_view typeName = {});

  // Reads the JSON in `jsonFile`, checks it by loading it into record type `typeName` (every
  // member must read), sets DataId to the format id and writes the record as a save file to
  // `out`.
  static Outcome Encode(std::string_view typeName, const std::filesystem::path& jsonFile,
                        const std::filesystem::path& out);

  // The simple names of all record types ("WalletSaveData", ...).
  static std::vector<std::string> RecordTypeNames();
  // The record type a save file name stands for, or nullopt.
  static std::optional<std::string> TypeFromFileName(const std::filesystem::path& file);

  // Loads `in` into a fresh record of the named type and returns the record's JSON. Unknown
  // members are listed in `unknown`. Nullopt with `error` for an unknown type or a bad member.
  static std::optional<SaveJson> NormalizeRecord(std::string_view typeName, const SaveJson& in,
                                                 std::string& error,
                                                 std::vector<std::string>* unknown = nullptr);
};

}  // namespace vornel
