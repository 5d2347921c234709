/*
 * Converts save files to readable JSON and back for use outside the game. Both directions pass the
 * JSON through NormalizeRecord, which reads it into a fresh record and writes that record out
 * again, so the result has the record's own members in binding order. Decode reads tolerantly and
 * turns repairs into warnings, whereas Encode sets up no repairs and so stops at the first bad
 * member. Expected failures come back as an Outcome with exit code 1 and the file's path in the
 * error.
 */
#include "data/save/SaveFileTool.h"

#include "data/save/AtomicFile.h"
#include "data/save/GameDataManager.h"
#include "data/save/SaveCodec.h"
#include "data/save/SaveKey.h"
#include "data/save/SaveRecordTypes.h"

namespace vornel {

namespace {

// Starts from a new Outcome, so warnings gathered before the failure are not carried over.
SaveFileTool::Outcome Failed(const std::filesystem::path& file, const std::string& reason) {
  SaveFileTool::Outcome outcome;
  outcome.exitCode = 1;
  outcome.error = file.string() + ": " + reason;
  return outcome;
}

std::string JoinedTypeNames() {
  std::string names;
  for (const std::string& name : SaveFileTool::RecordTypeNames())
    names += (names.empty() ? "" : ", ") + name;
  return names;
}

}  // namespace

std::vector<std::string> SaveFileTool::RecordTypeNames() {
  std::vector<std::string> names;
  AllSaveRecords::ForEach([&]<typename T>() { names.emplace_back(SimpleTypeName<T>()); });
  return names;
}

// Compares only the last part of the path. A record's usual file name matches, and so does that
// name followed by ".corrupt-" and any ending.
std::optional<std::string> SaveFileTool::TypeFromFileName(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  for (const std::string& type : RecordTypeNames()) {
    const std::string expected = GameDataManager::FileName(type);
    if (name == expected || name.starts_with(expected + ".corrupt-")) return type;
  }
  return std::nullopt;
}

// Members missing from `in` come out with the fresh record's values; for a record based on
// SaveData, a missing "key" becomes this device's identifier. On failure the result is empty and
// `error` says why.
std::optional<SaveJson> SaveFileTool::NormalizeRecord(std::string_view typeName, const SaveJson& in,
                                                      std::string& error,
                                                      std::vector<std::string>* unknown) {
  std::optional<SaveJson> result;
  bool known = false;
  AllSaveRecords::ForEach([&]<typename T>() {
    // ForEach has no early exit here, so the flag skips the types after the match. It is set
    // before reading, so a failed read keeps its own error instead of the unknown-type one.
    if (known || SimpleTypeName<T>() != typeName) return;
    known = true;
    // SaveValue's FromJson accepts null and keeps fresh values, so without this check a file
    // holding just null would pass as a new record.
    if (!in.is_object()) {
      error = std::string(typeName) + ": expected a JSON object, got " + in.type_name();
      return;
    }
    T record;
    try {
      // `unknown` gets top-level names only; unknown members inside nested records are dropped
      // without being listed.
      SaveValue<T>::FromJson(in, record, std::string(typeName), unknown);
      result = SaveValue<T>::ToJson(record);
    } catch (const SaveFieldError& e) {
      error = e.what();
    }
  });
  if (!known)
    error =
        "unknown record type '" + std::string(typeName) + "' (known: " + JoinedTypeNames() + ")";
  return result;
}

SaveFileTool::Outcome SaveFileTool::Decode(const std::filesystem::path& file,
                                           std::string_view typeName) {
  std::string error;
  const std::optional<std::string> text = AtomicFile::Read(file, error);
  if (!text) return Failed(file, error);
  const SaveCodec::Result plain = SaveCodec::Decode(*text, SaveCipherKey());
  if (!plain.ok()) return Failed(file, plain.error);
  std::optional<SaveJson> json = SaveCodec::ParseJson(plain.text, error);
  if (!json) return Failed(file, error);

  Outcome outcome;
  std::string type(typeName);
  // A type given by the caller wins over the file name.
  if (type.empty()) type = TypeFromFileName(file).value_or("");
  if (type.empty()) {
    outcome.warnings.push_back(file.string() +
                               ": record type not known from the file name; printing the JSON "
                               "unchecked (use --type)");
    outcome.output = json->dump(2, ' ', false, SaveJson::error_handler_t::replace) + "\n";
    return outcome;
  }
  std::vector<std::string> unknown;
  // Read as the game reads it: what cannot be read is shown with its fresh value, and said.
  SaveRepairs repairs;
  // With `repairs` alive, a string in an integer member becomes a warning and the fresh value is
  // shown. An unknown type or a top level that is not an object still fails.
  std::optional<SaveJson> record = NormalizeRecord(type, *json, error, &unknown);
  if (!record) return Failed(file, error);
  for (const std::string& note : repairs.Notes())
    outcome.warnings.push_back(file.string() + ": " + note);
  for (const std::string& member : unknown)
    outcome.warnings.push_back(file.string() + ": ignoring unknown member " + member);
  outcome.output = record->dump(2, ' ', false, SaveJson::error_handler_t::replace) + "\n";
  return outcome;
}

SaveFileTool::Outcome SaveFileTool::Encode(std::string_view typeName,
                                           const std::filesystem::path& jsonFile,
                                           const std::filesystem::path& out) {
  std::string error;
  std::error_code ec;
  // The error_code form does not throw, and a path that does not exist yet gives false, so a new
  // file can be written.
  if (std::filesystem::is_directory(out, ec))
    return Failed(out, "is a folder; give the save file to write");
  const std::optional<std::string> text = AtomicFile::Read(jsonFile, error);
  if (!text) return Failed(jsonFile, error);
  std::optional<SaveJson> json = SaveCodec::ParseJson(*text, error);
  if (!json) return Failed(jsonFile, error);
  std::vector<std::string> unknown;
  // A bad member ends the command here, before anything is written to `out`.
  std::optional<SaveJson> record = NormalizeRecord(typeName, *json, error, &unknown);
  if (!record) return Failed(jsonFile, error);

  // As every save does.
  (*record)["DataId"] = SaveData::kFormatId;

  Outcome outcome;
  for (const std::string& member : unknown)
    outcome.warnings.push_back(jsonFile.string() + ": ignoring unknown member " + member);
  const std::string encoded = SaveCodec::Encode(SaveCodec::DumpJson(*record), SaveCipherKey());
  // Write returns the reason for a failure, and an empty string means success.
  error = AtomicFile::Write(out, encoded);
  if (!error.empty()) return Failed(out, error);
  return outcome;
}

}  // namespace vornel
