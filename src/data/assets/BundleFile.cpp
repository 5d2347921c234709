/*
 * Converts a list of entries to and from the bundle format: magic, version, entry count, the
 * entries, then a checksum over everything before it. Write appends the fields in that order and
 * Read takes them back through a cursor that checks the remaining length before each step. The two
 * must change together, along with the version number. Unfit input to Write throws
 * std::invalid_argument, while a bad file throws BundleFormatError naming its source.
 */
#include "data/assets/BundleFile.h"

#include <fstream>
#include <iterator>
#include <limits>

namespace vornel {

namespace {

uint32_t Fnv1a(std::string_view data) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : data) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

// Low byte first whatever the host's byte order: 0x1234 is stored as 34 12.
void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// The length takes 16 bits, so 65535 bytes is the longest string that fits; a longer one is
// refused, not cut.
void PutShortString(std::string& out, const std::string& s, const char* what) {
  if (s.size() > std::numeric_limits<uint16_t>::max()) {
    throw std::invalid_argument(std::string("bundle entry ") + what +
                                " too long: " + s.substr(0, 64));
  }
  PutU16(out, static_cast<uint16_t>(s.size()));
  out += s;
}

// Keeps a view of the data and a reference to the source name, so both must outlive it.
class Reader {
 public:
  Reader(std::string_view data, const std::string& source) : m_data(data), m_source(source) {}

  uint16_t U16(const char* what) {
    Need(2, what);
    auto b = [&](size_t i) {
      // Going through unsigned char stops a byte such as 0xff from being sign-extended and setting
      // the high bits of the result.
      return static_cast<uint16_t>(static_cast<unsigned char>(m_data[m_pos + i]));
    };
    uint16_t v = static_cast<uint16_t>(b(0) | (b(1) << 8));
    m_pos += 2;
    return v;
  }

  uint32_t U32(const char* what) {
    Need(4, what);
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      v |= static_cast<uint32_t>(static_cast<unsigned char>(m_data[m_pos + i])) << (8 * i);
    }
    m_pos += 4;
    return v;
  }

  std::string Bytes(size_t n, const char* what) {
    Need(n, what);
    std::string s(m_data.substr(m_pos, n));
    m_pos += n;
    return s;
  }

  size_t Pos() const { return m_pos; }

  [[noreturn]] void Fail(const std::string& why) const {
    throw BundleFormatError(m_source + ": " + why);
  }

 private:
  void Need(size_t n, const char* what) const {
    // m_pos never passes the end, so the subtraction cannot wrap, whereas m_pos + n could for a
    // huge n. A false length thus fails here before Bytes allocates anything.
    if (m_data.size() - m_pos < n) {
      Fail("truncated at byte " + std::to_string(m_pos) + " while reading " + what);
    }
  }

  std::string_view m_data;
  const std::string& m_source;
  size_t m_pos = 0;
};

}  // namespace

std::string BundleFile::Write(const std::vector<BundleEntry>& entries) {
  if (entries.size() > std::numeric_limits<uint16_t>::max()) {
    throw std::invalid_argument("too many entries for one bundle: " +
                                std::to_string(entries.size()));
  }
  std::string out(Magic);
  PutU16(out, Version);
  PutU16(out, static_cast<uint16_t>(entries.size()));
  // An entry with name "btn", path "Atlases/Common/btn" and type "png" takes 5 + 20 + 5 bytes,
  // then 4 for the size, 34 in all before its content.
  for (const auto& e : entries) {
    PutShortString(out, e.name, "name");
    PutShortString(out, e.path, "path");
    PutShortString(out, e.type, "type");
    if (e.bytes.size() > std::numeric_limits<uint32_t>::max()) {
      throw std::invalid_argument("bundle entry too large: " + e.path);
    }
    PutU32(out, static_cast<uint32_t>(e.bytes.size()));
    out += e.bytes;
  }
  // The argument is computed before PutU32 appends, so the checksum does not cover itself.
  PutU32(out, Fnv1a(out));
  return out;
}

std::vector<BundleEntry> BundleFile::Read(std::string_view data, const std::string& source) {
  Reader in(data, source);
  if (in.Bytes(Magic.size(), "the magic") != Magic) in.Fail("not a bundle file (wrong magic)");
  uint16_t version = in.U16("the version");
  if (version != Version) {
    in.Fail("unsupported bundle version " + std::to_string(version) + " (expected " +
            std::to_string(Version) + ")");
  }
  uint16_t count = in.U16("the entry count");
  std::vector<BundleEntry> entries;
  entries.reserve(count);
  for (uint16_t i = 0; i < count; ++i) {
    BundleEntry e;
    // The inner call moves the cursor past the length before Bytes starts reading the text.
    e.name = in.Bytes(in.U16("an entry name length"), "an entry name");
    e.path = in.Bytes(in.U16("an entry path length"), "an entry path");
    e.type = in.Bytes(in.U16("an entry type length"), "an entry type");
    e.bytes = in.Bytes(in.U32("an entry size"), "entry bytes");
    entries.push_back(std::move(e));
  }
  // Marks where the checksummed part ends. In a file of 100 bytes this is 96, and the last four
  // hold the checksum.
  size_t bodyEnd = in.Pos();
  uint32_t stored = in.U32("the checksum");
  if (in.Pos() != data.size()) {
    in.Fail(std::to_string(data.size() - in.Pos()) + " unexpected bytes after the checksum");
  }
  // Checked last, so damage to a length field may be reported as truncation instead.
  if (stored != Fnv1a(data.substr(0, bodyEnd))) in.Fail("checksum mismatch (file is corrupt)");
  return entries;
}

std::vector<BundleEntry> BundleFile::ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw BundleFormatError(path + ": cannot open bundle file");
  std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) throw BundleFormatError(path + ": read error");
  return Read(data, path);
}

}  // namespace vornel
