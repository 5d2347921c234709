/*
 * Stores records as enciphered files and keeps track of those that fail. Writing goes from JSON
 * text through SaveCodec to AtomicFile; reading runs the other way and checks the result at each
 * stage. Two kinds of read failure part ways here: a file that cannot be read is held back, which
 * blocks later writes and deletes of its type, while one whose content is bad is renamed so that
 * its name is free again. m_heldBack is keyed by type name, m_unsaved by path.
 */
#include "data/save/GameDataManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <system_error>

#include "data/save/DeviceId.h"
#include "data/save/SaveCodec.h"
#include "data/save/SaveKey.h"
#include "engine/Log.h"
#include "engine/services/Clock.h"
#include "engine/services/Paths.h"

namespace vornel {

namespace {

// Fixed-width fields, such as 20240305T070809Z, make the names sort by time.
std::string UtcStamp() {
  const engine::DateTime t = engine::Clock::UtcNow();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02dZ", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

// "<file>.corrupt-<UTC time>", with "-2", "-3", … when that name is taken, so two bad loads
// within one second never overwrite the first piece of evidence.
std::filesystem::path FreeEvidenceName(const std::filesystem::path& file) {
  const std::string stamp = UtcStamp();
  std::filesystem::path aside = file;
  aside += ".corrupt-" + stamp;
  std::error_code ec;
  // If exists fails it returns false, so an error ends the loop with the current name.
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
    aside = file;
    aside += ".corrupt-" + stamp + "-" + std::to_string(n);
  }
  return aside;
}

}  // namespace

GameDataManager::GameDataManager() : m_deviceId(DeviceId::Get()) {}

std::string GameDataManager::GetDataPath() {
  const std::filesystem::path folder = engine::Paths::DataDir() / "saves";
  std::error_code ec;
  // An existing folder is no error, so this can run on each path lookup.
  std::filesystem::create_directories(folder, ec);
  // Every save asks again; the player's log needs the reason once, not once per save.
  if (ec && !m_folderErrorLogged) {
    m_folderErrorLogged = true;
    engine::Log::Error("Cannot create the save folder {}: {}", folder.string(), ec.message());
  }
  return folder.string();
}

std::string GameDataManager::FileName(std::string_view typeName) {
  std::string name = "Vornel.";
  // tolower is undefined for negative char values, hence the cast. WalletSaveData gives
  // Vornel.walletsavedata.
  for (char c : typeName) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::filesystem::path GameDataManager::FilePath(std::string_view typeName) {
  return std::filesystem::path(GetDataPath()) / FileName(typeName);
}

bool GameDataManager::IsHeldBack(std::string_view typeName) const {
  return std::find(m_heldBack.begin(), m_heldBack.end(), typeName) != m_heldBack.end();
}

void GameDataManager::HoldBack(const std::filesystem::path& file, std::string_view typeName,
                               const std::string& reason) {
  // The first reason is kept: a type enters the lists, the count and the log once per run.
  if (IsHeldBack(typeName)) return;
  m_heldBack.emplace_back(typeName);
  m_unreadable.push_back({file, reason});
  ++m_troubleCount;
  engine::Log::Error(
      "Cannot read save file {}: {}; it is left as it is and nothing is saved over it in this "
      "run (the game goes on with a fresh record)",
      file.string(), reason);
}

// Returns a copy, since a later save can add or remove entries.
std::vector<GameDataManager::Trouble> GameDataManager::UnsavedFiles() const {
  return m_unsaved;
}

bool GameDataManager::WriteDocument(std::string_view typeName, const SaveJson& document) {
  return WriteText(typeName, SaveCodec::DumpJson(document));
}

// Enciphers the text and writes it, then updates m_unsaved. A file enters that list on its first
// failure and leaves it on the next success, so fail, fail, succeed, fail raises m_troubleCount by
// 2, not 3.
bool GameDataManager::WriteText(std::string_view typeName, const std::string& plainJson) {
  if (IsHeldBack(typeName)) return false;
  const std::filesystem::path file = FilePath(typeName);
  SaveCodec::EncodeInto(plainJson, SaveCipherKey(), m_fileText);
  const std::string error = AtomicFile::Write(file, m_fileText, m_beforeRename);
  const auto known = std::find_if(m_unsaved.begin(), m_unsaved.end(),
                                  [&](const Trouble& t) { return t.file == file; });
  if (error.empty()) {
    if (known != m_unsaved.end()) {
      m_unsaved.erase(known);
      engine::Log::Info("Saved {} again", file.string());
    }
    return true;
  }
  if (known == m_unsaved.end()) {
    m_unsaved.push_back({file, error});
    ++m_troubleCount;
    engine::Log::Error("Cannot save {}: {} (further failures of this file are not logged)",
                       file.string(), error);
  }
  return false;
}

std::optional<SaveJson> GameDataManager::ReadDocument(std::string_view typeName) {
  const std::filesystem::path file = FilePath(typeName);
  std::error_code ec;
  const bool exists = std::filesystem::exists(file, ec);
  // A missing file, or a parent that is not a folder, is no trouble and falls through to the plain
  // null below.
  if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
    // Cannot even tell whether it is there: treat it as there and unreadable.
    HoldBack(file, typeName, ec.message());
    return std::nullopt;
  }
  if (!exists) return std::nullopt;
  std::string error;
  std::optional<std::string> text =
      m_reader ? m_reader(file, error) : AtomicFile::Read(file, error);
  if (!text) {
    // It may be fine later (permissions, I/O): never move, overwrite or delete it.
    HoldBack(file, typeName, error);
    return std::nullopt;
  }
  // From here on the bytes have been read, so a failure means damaged content: the file is moved
  // aside, not held back, and the type can still be saved in this run.
  const SaveCodec::Result plain = SaveCodec::Decode(*text, SaveCipherKey());
  if (!plain.ok()) {
    MoveAside(file, plain.error);
    return std::nullopt;
  }
  // An empty text is no record rather than damage, so the file stays where it is.
  if (plain.text.empty()) return std::nullopt;
  std::optional<SaveJson> document = SaveCodec::ParseJson(plain.text, error);
  if (!document) {
    MoveAside(file, error);
    return std::nullopt;
  }
  // An enciphered null (or any other non-object) is damage, not an empty record.
  if (!document->is_object()) {
    MoveAside(file, std::string("expected a JSON object, got ") + document->type_name());
    return std::nullopt;
  }
  return document;
}

void GameDataManager::DeleteFile(std::string_view typeName) {
  if (IsHeldBack(typeName)) return;
  const std::filesystem::path file = FilePath(typeName);
  std::error_code ec;
  // remove reports no error for a missing file, so only real failures are logged.
  std::filesystem::remove(file, ec);
  if (ec) engine::Log::Error("Cannot delete {}: {}", file.string(), ec.message());
}

void GameDataManager::ReportRepairs(std::string_view typeName, const SaveRepairs& repairs) {
  if (repairs.Notes().empty()) return;
  const std::filesystem::path file = FilePath(typeName);
  for (const std::string& note : repairs.Notes())
    engine::Log::Warn("Save file {}: {}", file.string(), note);
  if (!repairs.LostData()) return;
  // The copy is read from disk, so this has to run before the next save of the type replaces the
  // file.
  const std::filesystem::path copy = CopyAside(file);
  if (!copy.empty())
    engine::Log::Warn("Save file {}: the file as it was is kept as {}", file.string(),
                      copy.string());
}

std::filesystem::path GameDataManager::CopyAside(const std::filesystem::path& file) {
  std::string error;
  const std::optional<std::string> bytes = AtomicFile::Read(file, error);
  if (!bytes) return {};
  // Loading the same damaged file on every launch must not pile up copies of it.
  const std::string prefix = file.filename().string() + ".corrupt-";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
    if (!entry.path().filename().string().starts_with(prefix)) continue;
    std::string ignored;
    // A failed read gives an empty optional, which never equals bytes, so an unreadable copy is
    // passed over.
    if (AtomicFile::Read(entry.path(), ignored) == bytes) return entry.path();
  }
  const std::filesystem::path copy = FreeEvidenceName(file);
  error = AtomicFile::Write(copy, *bytes);
  if (!error.empty()) {
    engine::Log::Error("Cannot keep a copy of {}: {}", file.string(), error);
    return {};
  }
  return copy;
}

void GameDataManager::RemoveLeftoverTemps() {
  const std::filesystem::path folder = GetDataPath();
  for (const std::string& name : AtomicFile::RemoveLeftoverTemps(folder))
    engine::Log::Info("Removed {} left by an interrupted save", (folder / name).string());
}

std::filesystem::path GameDataManager::MoveAside(const std::filesystem::path& file,
                                                 const std::string& reason) {
  const std::filesystem::path aside = FreeEvidenceName(file);
  std::error_code ec;
  // The new name is in the same folder, so this only renames the entry and the content is kept
  // byte for byte.
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    engine::Log::Error(
        "Save file {} is unreadable ({}); could not move it aside ({}); starting "
        "from a fresh record",
        file.string(), reason, ec.message());
    return {};
  }
  engine::Log::Error(
      "Save file {} is unreadable ({}); moved it to {}; starting from a fresh record",
      file.string(), reason, aside.string());
  return aside;
}

}  // namespace vornel
