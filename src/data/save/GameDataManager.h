#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Manager.h"
#include "core/TypeName.h"
#include "data/save/AtomicFile.h"
#include "data/save/SaveData.h"
#include "data/save/SaveFields.h"

namespace vornel {

// Reads and writes save records, one file per record type: the data folder's "saves" folder +
// "/Vornel." + the lower-case simple type name. Files hold Base64 of AES-256 enciphered JSON.
//
// A save never leaves a torn file (temp file, flush, rename). A file that cannot be decoded or
// read into its record is moved aside as "<file>.corrupt-<UTC time>" with an error line, and
// Load then returns null so the owner starts from a fresh record.
class GameDataManager : public Manager<GameDataManager> {
  friend class Singleton<GameDataManager>;

 public:
  // Sets record.DataId to the format id and writes the file. Returns false (after an error
  // line naming the file and the reason) when it could not; the previous file is then intact.
  template <SaveBindable T>
  bool Save(T& record) {
    record.DataId = SaveData::kFormatId;
    return WriteDocument(SimpleTypeName<T>(), SaveValue<T>::ToJson(record));
  }

  // The saved record, or null when there is none (missing file, empty text, or a file that
  // was unreadable and has been moved aside).
  template <SaveBindable T>
  std::unique_ptr<T> Load() {
    const std::string_view type = SimpleTypeName<T>();
    std::optional<SaveJson> document = ReadDocument(type);
    if (!document) return nullptr;
    auto record = std::make_unique<T>();
    try {
      SaveValue<T>::FromJson(*document, *record, std::string(type));
    } catch (const SaveFieldError& e) {
      MoveAside(FilePath(type), e.what());
      return nullptr;
    }
    return record;
  }

  template <SaveBindable T>
  bool Exist() {
    std::error_code ec;
    return std::filesystem::is_regular_file(FilePath(SimpleTypeName<T>()), ec);
  }

  // Deletes the file when it exists.
  template <SaveBindable T>
  void Delete() {
    DeleteFile(SimpleTypeName<T>());
  }

  // The save folder, created when missing.
  std::string GetDataPath();

  // The file of a record type, by its simple name ("WalletSaveData").
  std::filesystem::path FilePath(std::string_view typeName);
  // "Vornel." + lower-case type name.
  static std::string FileName(std::string_view typeName);

  // The device identifier read when the manager was made.
  const std::string& DeviceUniqueIdentifier() const { return m_deviceId; }

  // Tests: called between writing the temporary file and renaming it.
  void SetBeforeRenameHook(AtomicFile::BeforeRename hook) { m_beforeRename = std::move(hook); }

  // Moves an unreadable file aside and logs why. Returns the new path (empty when it could
  // not be moved).
  std::filesystem::path MoveAside(const std::filesystem::path& file, const std::string& reason);

 private:
  GameDataManager();

  bool WriteDocument(std::string_view typeName, const SaveJson& document);
  std::optional<SaveJson> ReadDocument(std::string_view typeName);
  void DeleteFile(std::string_view typeName);

  std::string m_deviceId;
  AtomicFile::BeforeRename m_beforeRename;
};

}  // namespace vornel
