#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vornel {

// A bundle file that cannot be read: wrong magic, unknown version, truncated, bad checksum.
// The message names the file and what is wrong.
class BundleFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One asset stored in a bundle: its asset name (the last part of its asset path), its full
// asset path, its type (the source file's extension without the dot, e.g. "txt", "json",
// "svg", "wav") and its bytes.
struct BundleEntry {
  std::string name;
  std::string path;
  std::string type;
  std::string bytes;

  bool operator==(const BundleEntry&) const = default;
};

// The on-disk bundle format, little-endian:
//   "VNAB" magic, u16 version (1), u16 entry count,
//   per entry: u16 name length + name, u16 path length + path, u16 type length + type,
//              u32 byte count + bytes,
//   u32 FNV-1a checksum of everything before it.
class BundleFile {
 public:
  static constexpr std::string_view Magic = "VNAB";
  static constexpr uint16_t Version = 1;

  // Serialises the entries. Throws std::invalid_argument when a name or the entry count does
  // not fit the format.
  static std::string Write(const std::vector<BundleEntry>& entries);

  // Parses a bundle; `source` names the file in error messages. Throws BundleFormatError.
  static std::vector<BundleEntry> Read(std::string_view data, const std::string& source);

  // Reads and parses a file. Throws BundleFormatError (also when the file cannot be opened).
  static std::vector<BundleEntry> ReadFile(const std::string& path);
};

}  // namespace vornel
