#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// The device's integer key/value preference store, kept as one JSON file ("prefs.json") in the
// data folder. Loaded on first use; changes stay in memory until Save (the App saves at exit).
// A file that cannot be read as a JSON object of integers logs one line naming the file and
// the fault; unreadable entries are dropped, readable ones are kept.
class Prefs {
 public:
  static constexpr const char* kFileName = "prefs.json";

  // The stored value, or `defaultValue` when the key is absent.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the store atomically (temporary file, flush, rename), creating the data folder when
  // needed. Returns false and logs the path and reason on failure; the old file is untouched.
  static bool Save();
  // True when there are changes not yet saved.
  static bool Dirty();
  // Drops the in-memory store without saving; the next access reloads from the data folder.
  static void Reset();

  static std::filesystem::path FilePath();

  // Internal storage, public only so the implementation file can name it.
  struct Store;

 private:
  static Store& Loaded();
};

}  // namespace engine
