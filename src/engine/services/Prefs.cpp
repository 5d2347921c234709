/*
 * Keeps integer preferences in one in-memory map that is filled from a JSON file on first access.
 * Reads and edits go through Loaded, which does that filling; edits touch only the map and raise a
 * dirty flag. Save writes the whole map to a temporary file and renames it over the real one, and
 * only a complete success clears the flag. Reset empties the slot, so the next access reads the
 * file again.
 */
#include "engine/services/Prefs.h"
#include "engine/assets/JsonLimits.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include "engine/Log.h"
#include "engine/services/Paths.h"

namespace engine {

// Defined ahead of Slot because std::optional needs the complete type, which the header only
// declares.
struct Prefs::Store {
  std::map<std::string, int, std::less<>> values;
  bool dirty = false;
};

namespace {

void LoadInto(std::map<std::string, int, std::less<>>& values, const std::filesystem::path& path) {
  std::error_code ec;
  // A missing file is the normal first run, so it leaves the map empty without logging.
  if (!std::filesystem::exists(path, ec)) return;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("prefs {}: cannot be read, starting empty", path.string());
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The nesting depth is checked on the raw text, before the parser sees it.
  if (const auto tooDeep = JsonLimits::CheckDepth(text.str())) {
    Log::Error("prefs {}: {}, starting empty", path.string(), *tooDeep);
    return;
  }
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("prefs {}: not a JSON object of integers, starting empty", path.string());
    return;
  }
  for (const auto& [key, value] : doc.items()) {
    // Compared as long long so that 2147483648, one past the largest int, is dropped instead of
    // being narrowed into a wrong value.
    if (value.is_number_integer() && value.get<long long>() >= std::numeric_limits<int>::min() &&
        value.get<long long>() <= std::numeric_limits<int>::max()) {
      values[key] = value.get<int>();
    } else {
      Log::Error("prefs {}: key \"{}\" is not a 32-bit integer ({}), dropped", path.string(), key,
                 value.dump());
    }
  }
}

// An empty optional means "not loaded yet", which differs from a loaded store with no keys.
std::optional<Prefs::Store>& Slot() {
  static std::optional<Prefs::Store> store;
  return store;
}

}  // namespace

std::filesystem::path Prefs::FilePath() {
  return Paths::DataDir() / kFileName;
}

Prefs::Store& Prefs::Loaded() {
  auto& slot = Slot();
  if (!slot) {
    slot.emplace();
    // Runs after emplace, so a failed load still leaves a usable empty store and is not tried
    // again on each access.
    LoadInto(slot->values, FilePath());
  }
  return *slot;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
  const auto& values = Loaded().values;
  auto it = values.find(key);
  return it == values.end() ? defaultValue : it->second;
}

// Storing the value a key already has leaves the store clean. Storing 0 under an absent key does
// count as a change, because HasKey and a non-zero default can tell the difference.
void Prefs::SetInt(std::string_view key, int value) {
  auto& store = Loaded();
  auto it = store.values.find(key);
  if (it == store.values.end()) {
    store.values.emplace(std::string(key), value);
  } else if (it->second == value) {
    return;
  } else {
    it->second = value;
  }
  store.dirty = true;
}

bool Prefs::HasKey(std::string_view key) {
  return Loaded().values.count(key) != 0;
}

void Prefs::DeleteKey(std::string_view key) {
  auto& store = Loaded();
  auto it = store.values.find(key);
  if (it == store.values.end()) return;
  store.values.erase(it);
  store.dirty = true;
}

void Prefs::DeleteAll() {
  auto& store = Loaded();
  if (store.values.empty()) return;
  store.values.clear();
  store.dirty = true;
}

bool Prefs::Dirty() {
  // Looks at the slot directly so that asking never triggers a load; a store that was not loaded
  // has nothing unsaved.
  return Slot() && Slot()->dirty;
}

bool Prefs::Save() {
  auto& store = Loaded();
  if (!Paths::EnsureDataDir()) return false;
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  // The map iterates in key order and ordered_json keeps insertion order, so equal contents give
  // the same text.
  for (const auto& [key, value] : store.values) doc[key] = value;
  const std::string text = doc.dump(2) + "\n";

  const auto path = FilePath();
  auto temp = path;
  temp += ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) {
    Log::Error("prefs {}: cannot write: {}", temp.string(), std::strerror(errno));
    return false;
  }
  // Each step runs only if the one before succeeded. The data must be flushed and synced before
  // the rename below, or the real name could point at incomplete contents.
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = ok && std::fflush(file) == 0;
  ok = ok && ::fsync(::fileno(file)) == 0;
  const int writeErrno = errno;
  // fclose comes first in the expression so that the file is closed even when a write has already
  // failed.
  ok = (std::fclose(file) == 0) && ok;
  if (!ok) {
    Log::Error("prefs {}: write failed: {}", temp.string(), std::strerror(writeErrno));
    std::remove(temp.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Log::Error("prefs {}: cannot replace: {}", path.string(), ec.message());
    std::remove(temp.c_str());
    return false;
  }
  store.dirty = false;
  return true;
}

void Prefs::Reset() {
  Slot().reset();
}

}  // namespace engine
