#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Manager.h"
#include "core/TypeName.h"
#include "data/save/AtomicFile.h"
#include "data/save/SaveData.h"
#include "data/save/SaveFields.h"

namespace vornel {

// Reads and writes save records, one file per record type: the data folder's "saves" folder +
// "/Vornel." + the lower-case simple type name. Files hold Base64 of AES-256 enciphered JSON.
//
// A save never leaves a torn file (a temp file of its own, flush, rename). Reading keeps what
// is good: a member that cannot be read takes its fresh value with a warning naming the file
// and the member, and a copy of the file as it was is kept as "<file>.corrupt-<UTC time>".
// Only a file that cannot be deciphered or parsed as a JSON object is moved aside whole, and
// Load then returns null so the owner starts from a fresh record. A file that exists but
// cannot be read at all (permissions, I/O) is left untouched: Load returns null and nothing is
// saved over it, nor deleted, for the rest of the run.
class GameDataManager : public Manager<GameDataManager> {
  friend class Singleton<GameDataManager>;

 public:
  // A save file in trouble, and why.
  struct Trouble {
    std::filesystem::path file;
    std::string reason;
  };

  // Sets record.DataId to the format id and writes the file. Returns false when it could not
  // (the previous file is then intact; the first failure of each file logs an error line
  // naming the file and the reason) or when the file is held back as unreadable.
  template <SaveBindable T>
  bool Save(T& record) {
    record.DataId = SaveData::kFormatId;
    // Written as text straight from the record: the same bytes as the JSON tree's dump.
    m_text.clear();
    SaveValue<T>::Write(m_text, record);
    return WriteText(SimpleTypeName<T>(), m_text);
  }

  // The saved record, or null when there is none (missing file, empty text, a file moved
  // aside as damaged, or one that cannot be read).
  template <SaveBindable T>
  std::unique_ptr<T> Load() {
    const std::string_view type = SimpleTypeName<T>();
    std::optional<SaveJson> document = ReadDocument(type);
    if (!document) return nullptr;
    auto record = std::make_unique<T>();
    SaveRepairs repairs;
    try {
      SaveValue<T>::FromJson(*document, *record, std::string(type));
    } catch (const SaveFieldError& e) {
      MoveAside(FilePath(type), e.what());
      return nullptr;
    }
    ReportRepairs(type, repairs);
    return record;
  }

  template <SaveBindable T>
  bool Exist() {
    std::error_code ec;
    return std::filesystem::is_regular_file(FilePath(SimpleTypeName<T>()), ec);
  }

  // Deletes the file when it exists (never one held back as unreadable).
  template <SaveBindable T>
  void Delete() {
    DeleteFile(SimpleTypeName<T>());
  }

  // The save folder, created when missing (a failure to create it is logged once).
  std::string GetDataPath();

  // The file of a record type, by its simple name ("WalletSaveData").
  std::filesystem::path FilePath(std::string_view typeName);
  // "Vornel." + lower-case type name.
  static std::string FileName(std::string_view typeName);

  // The device identifier read when the manager was made.
  const std::string& DeviceUniqueIdentifier() const { return m_deviceId; }

  // Tests: called between writing the temporary file and renaming it.
  void SetBeforeRenameHook(AtomicFile::BeforeRename hook) { m_beforeRename = std::move(hook); }
  // Tests: replaces how save files are read (to stand for a file this process may not read).
  using FileReader =
      std::function<std::optional<std::string>(const std::filesystem::path&, std::string& error)>;
  void SetFileReader(FileReader reader) { m_reader = std::move(reader); }

  // Moves an unreadable file aside and logs why. Returns the new path (empty when it could
  // not be moved).
  std::filesystem::path MoveAside(const std::filesystem::path& file, const std::string& reason);

  // Removes the temporary files of writers killed mid-write, logging each. Call it only while
  // no other writer can be at work in the folder (the game does once it holds the data
  // folder's lock).
  void RemoveLeftoverTemps();

  // This run's trouble, for the player and the exit code. Unreadable: files that exist but
  // could not be read (left untouched). Unsaved: files whose latest save failed.
  const std::vector<Trouble>& UnreadableFiles() const { return m_unreadable; }
  std::vector<Trouble> UnsavedFiles() const;
  // Grows by one with every new trouble (a file found unreadable, a file whose save starts
  // failing); whoever tells the player polls it.
  int TroubleCount() const { return m_troubleCount; }

 private:
  GameDataManager();

  bool WriteDocument(std::string_view typeName, const SaveJson& document);
  bool WriteText(std::string_view typeName, const std::string& plainJson);
  std::string m_text;  // the record's JSON text, kept between saves for its capacity
  std::string m_fileText;  // the same enciphered, as written; kept likewise
  std::optional<SaveJson> ReadDocument(std::string_view typeName);
  void DeleteFile(std::string_view typeName);
  bool IsHeldBack(std::string_view typeName) const;
  void HoldBack(const std::filesystem::path& file, std::string_view typeName,
                const std::string& reason);
  void ReportRepairs(std::string_view typeName, const SaveRepairs& repairs);
  // Copies a file that is being mended as evidence, unless an identical copy exists already.
  std::filesystem::path CopyAside(const std::filesystem::path& file);

  std::string m_deviceId;
  AtomicFile::BeforeRename m_beforeRename;
  FileReader m_reader;
  std::vector<std::string> m_heldBack;  // type names
  std::vector<Trouble> m_unreadable;
  std::vector<Trouble> m_unsaved;  // latest save failed, in order of first failure
  int m_troubleCount = 0;
  bool m_folderErrorLogged = false;
};

}  // namespace vornel
