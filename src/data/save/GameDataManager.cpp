#include "data/save/GameDataManager.h"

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

std::string UtcStamp() {
  const engine::DateTime t = engine::Clock::UtcNow();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02dZ", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

}  // namespace

GameDataManager::GameDataManager() : m_deviceId(DeviceId::Get()) {}

std::string GameDataManager::GetDataPath() {
  const std::filesystem::path folder = engine::Paths::DataDir() / "saves";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) engine::Log::Error("Cannot create the save folder {}: {}", folder.string(), ec.message());
  return folder.string();
}

std::string GameDataManager::FileName(std::string_view typeName) {
  std::string name = "Vornel.";
  for (char c : typeName) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::filesystem::path GameDataManager::FilePath(std::string_view typeName) {
  return std::filesystem::path(GetDataPath()) / FileName(typeName);
}

bool GameDataManager::WriteDocument(std::string_view typeName, const SaveJson& document) {
  const std::filesystem::path file = FilePath(typeName);
  const std::string text = SaveCodec::Encode(SaveCodec::DumpJson(document), SaveCipherKey());
  const std::string error = AtomicFile::Write(file, text, m_beforeRename);
  if (!error.empty()) {
    engine::Log::Error("Cannot save {}: {}", file.string(), error);
    return false;
  }
  return true;
}

std::optional<SaveJson> GameDataManager::ReadDocument(std::string_view typeName) {
  const std::filesystem::path file = FilePath(typeName);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::string error;
  std::optional<std::string> text = AtomicFile::Read(file, error);
  if (!text) {
    // Unreadable (permissions, I/O): leave the file where it is, it may be fine later.
    engine::Log::Error("Cannot load {}: {}", file.string(), error);
    return std::nullopt;
  }
  const SaveCodec::Result plain = SaveCodec::Decode(*text, SaveCipherKey());
  if (!plain.ok()) {
    MoveAside(file, plain.error);
    return std::nullopt;
  }
  if (plain.text.empty()) return std::nullopt;
  std::optional<SaveJson> document = SaveCodec::ParseJson(plain.text, error);
  if (!document) MoveAside(file, error);
  return document;
}

void GameDataManager::DeleteFile(std::string_view typeName) {
  const std::filesystem::path file = FilePath(typeName);
  std::error_code ec;
  std::filesystem::remove(file, ec);
  if (ec) engine::Log::Error("Cannot delete {}: {}", file.string(), ec.message());
}

std::filesystem::path GameDataManager::MoveAside(const std::filesystem::path& file,
                                                 const std::string& reason) {
  const std::string stamp = UtcStamp();
  std::filesystem::path aside = file;
  aside += ".corrupt-" + stamp;
  std::error_code ec;
  // Two bad loads within one second must not overwrite the first piece of evidence.
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
    aside = file;
    aside += ".corrupt-" + stamp + "-" + std::to_string(n);
  }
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
