#pragma once

#include <charconv>

// Field binding for save records. Each record lists its members once, in declaration order,
// base members first, in a member template:
//
//   template <typename B> void Bind(B& b) { SaveData::Bind(b); b("Gold", Gold); ... }
//
// The same list drives writing (SaveJsonWriter) and reading (SaveJsonReader), so the JSON
// member names and order can never drift from the record.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/save/SerializedDict.h"

namespace vornel {

using SaveJson = nlohmann::ordered_json;

// A JSON member that cannot be read into its field. The message starts with the field's path,
// e.g. "WalletSaveData.Dates: expected an array of 6 numbers, got 3".
class SaveFieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a tolerant read mended. While one is alive on a thread, reading a record keeps going
// past a member that cannot be read: the member keeps its fresh value (a bad list element or
// map pair is left out, a fixed array of the wrong length is padded or cut) and the reason is
// noted here. With none alive, the first bad member throws SaveFieldError.
class SaveRepairs {
 public:
  SaveRepairs() : m_outer(Slot()) { Slot() = this; }
  ~SaveRepairs() { Slot() = m_outer; }
  SaveRepairs(const SaveRepairs&) = delete;
  SaveRepairs& operator=(const SaveRepairs&) = delete;

  // The innermost one alive on this thread, or null (a strict read).
  static SaveRepairs* Current() { return Slot(); }

  // "<Type.field>: what was wrong; what was done"
  void Note(std::string line) { m_notes.push_back(std::move(line)); }
  // Whether a member present in the text was thrown away (missing members lose nothing).
  void NoteLoss(std::string line) {
    m_lostData = true;
    Note(std::move(line));
  }
  const std::vector<std::string>& Notes() const { return m_notes; }
  bool LostData() const { return m_lostData; }

 private:
  static SaveRepairs*& Slot() {
    thread_local SaveRepairs* current = nullptr;
    return current;
  }
  SaveRepairs* m_outer;
  std::vector<std::string> m_notes;
  bool m_lostData = false;
};

class SaveJsonWriter;

template <typename T>
concept SaveBindable = std::is_class_v<T> && requires(T& record, SaveJsonWriter& writer) {
  record.Bind(writer);
};

template <typename T>
struct SaveValue;

namespace save_detail {

inline std::string KindOf(const SaveJson& value) {
  return value.type_name();
}

[[noreturn]] inline void Fail(const std::string& path, const std::string& what) {
  throw SaveFieldError(path + ": " + what);
}

template <typename Int>
Int ReadInteger(const SaveJson& in, const std::string& path) {
  if (in.is_number_unsigned()) {
    const auto v = in.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
      Fail(path, "number " + std::to_string(v) + " is out of range");
    return static_cast<Int>(v);
  }
  if (in.is_number_integer()) {
    const auto v = in.get<std::int64_t>();
    if (v < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
        v > static_cast<std::int64_t>(std::numeric_limits<Int>::max()))
      Fail(path, "number " + std::to_string(v) + " is out of range");
    return static_cast<Int>(v);
  }
  Fail(path, "expected an integer, got " + KindOf(in));
}

// Reads one value. In a tolerant read a bad one is noted with `remedy` appended and false is
// returned (out may then be half-read); in a strict read it throws.
template <typename T>
bool ReadTolerantly(const SaveJson& in, T& out, const std::string& path, const char* remedy) {
  SaveRepairs* repairs = SaveRepairs::Current();
  if (repairs == nullptr) {
    SaveValue<T>::FromJson(in, out, path);
    return true;
  }
  try {
    SaveValue<T>::FromJson(in, out, path);
    return true;
  } catch (const SaveFieldError& e) {
    repairs->NoteLoss(std::string(e.what()) + "; " + remedy);
    return false;
  }
}

// Appends a JSON string exactly as the JSON library's compact dump writes it. Plain printable
// ASCII (what saves hold) is copied; anything else goes through the library.
inline void WriteString(std::string& out, const std::string& v) {
  const bool plain = std::all_of(v.begin(), v.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x7f && c != '"' && c != '\\';
  });
  if (!plain) {
    out += SaveJson(v).dump(-1, ' ', false, SaveJson::error_handler_t::replace);
    return;
  }
  out += '"';
  out += v;
  out += '"';
}

template <typename Int>
void WriteInteger(std::string& out, Int v) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  out.append(buffer, result.ptr);
}

}  // namespace save_detail

template <>
struct SaveValue<bool> {
  static void Write(std::string& out, bool v) { out += v ? "true" : "false"; }
  static SaveJson ToJson(bool v) { return v; }
  static void FromJson(const SaveJson& in, bool& out, const std::string& path) {
    if (!in.is_boolean())
      save_detail::Fail(path, "expected true or false, got " + save_detail::KindOf(in));
    out = in.get<bool>();
  }
};

// int and long (and any other integer width) are JSON numbers, range-checked on reading.
template <typename Int>
requires(std::is_integral_v<Int> && !std::is_same_v<Int, bool>) struct SaveValue<Int> {
  static SaveJson ToJson(Int v) { return v; }
  static void Write(std::string& out, Int v) { save_detail::WriteInteger(out, v); }
  static void FromJson(const SaveJson& in, Int& out, const std::string& path) {
    out = save_detail::ReadInteger<Int>(in, path);
  }
};

template <>
struct SaveValue<std::string> {
  static SaveJson ToJson(const std::string& v) { return v; }
  static void Write(std::string& out, const std::string& v) { save_detail::WriteString(out, v); }
  static void FromJson(const SaveJson& in, std::string& out, const std::string& path) {
    if (!in.is_string())
      save_detail::Fail(path, "expected a string, got " + save_detail::KindOf(in));
    out = in.get<std::string>();
  }
};

// Enumerations are written by their integer value.
template <typename E>
requires std::is_enum_v<E>
struct SaveValue<E> {
  using Underlying = std::underlying_type_t<E>;
  static SaveJson ToJson(E v) { return static_cast<std::int64_t>(v); }
  static void Write(std::string& out, E v) {
    save_detail::WriteInteger(out, static_cast<std::int64_t>(v));
  }
  static void FromJson(const SaveJson& in, E& out, const std::string& path) {
    out = static_cast<E>(save_detail::ReadInteger<Underlying>(in, path));
  }
};

// Lists: a JSON array; null reads back as an empty list.
template <typename T>
struct SaveValue<std::vector<T>> {
  static void Write(std::string& out, const std::vector<T>& v) {
    out += '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i > 0) out += ',';
      SaveValue<T>::Write(out, v[i]);
    }
    out += ']';
  }
  static SaveJson ToJson(const std::vector<T>& v) {
    SaveJson out = SaveJson::array();
    for (const T& item : v) out.push_back(SaveValue<T>::ToJson(item));
    return out;
  }
  static void FromJson(const SaveJson& in, std::vector<T>& out, const std::string& path) {
    out.clear();
    if (in.is_null()) return;
    if (!in.is_array())
      save_detail::Fail(path, "expected an array, got " + save_detail::KindOf(in));
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
      T item{};
      if (save_detail::ReadTolerantly(in[i], item, path + "[" + std::to_string(i) + "]",
                                      "the element is left out"))
        out.push_back(std::move(item));
    }
  }
};

// Fixed-size arrays: exactly N elements, since the game indexes them by position.
template <typename T, std::size_t N>
struct SaveValue<std::array<T, N>> {
  static void Write(std::string& out, const std::array<T, N>& v) {
    out += '[';
    for (std::size_t i = 0; i < N; ++i) {
      if (i > 0) out += ',';
      SaveValue<T>::Write(out, v[i]);
    }
    out += ']';
  }
  static SaveJson ToJson(const std::array<T, N>& v) {
    SaveJson out = SaveJson::array();
    for (const T& item : v) out.push_back(SaveValue<T>::ToJson(item));
    return out;
  }
  static void FromJson(const SaveJson& in, std::array<T, N>& out, const std::string& path) {
    if (in.is_null()) return;
    if (!in.is_array())
      save_detail::Fail(path, "expected an array, got " + save_detail::KindOf(in));
    if (in.size() != N) {
      const std::string what = "expected an array of " + std::to_string(N) + " elements, got " +
                               std::to_string(in.size());
      SaveRepairs* repairs = SaveRepairs::Current();
      if (repairs == nullptr) save_detail::Fail(path, what);
      if (in.size() < N)
        repairs->Note(path + ": " + what + "; the missing ones keep their fresh values");
      else
        repairs->NoteLoss(path + ": " + what + "; the ones past " + std::to_string(N) +
                          " are left out");
    }
    for (std::size_t i = 0; i < N && i < in.size(); ++i) {
      T item = out[i];
      if (save_detail::ReadTolerantly(in[i], item, path + "[" + std::to_string(i) + "]",
                                      "the element keeps its fresh value"))
        out[i] = std::move(item);
    }
  }
};

// Maps: {"keys": [...], "values": [...]}; pairs past the shorter list are dropped, and a key
// that repeats keeps its first value.
template <typename K, typename V>
struct SaveValue<SerializedDict<K, V>> {
  static void Write(std::string& out, const SerializedDict<K, V>& map) {
    out += "{\"keys\":[";
    bool first = true;
    for (const auto& [key, value] : map) {
      if (!first) out += ',';
      first = false;
      SaveValue<K>::Write(out, key);
    }
    out += "],\"values\":[";
    first = true;
    for (const auto& [key, value] : map) {
      if (!first) out += ',';
      first = false;
      SaveValue<V>::Write(out, value);
    }
    out += "]}";
  }
  static SaveJson ToJson(const SerializedDict<K, V>& map) {
    SaveJson keys = SaveJson::array();
    SaveJson values = SaveJson::array();
    for (const auto& [key, value] : map) {
      keys.push_back(SaveValue<K>::ToJson(key));
      values.push_back(SaveValue<V>::ToJson(value));
    }
    SaveJson out = SaveJson::object();
    out["keys"] = std::move(keys);
    out["values"] = std::move(values);
    return out;
  }
  static void FromJson(const SaveJson& in, SerializedDict<K, V>& out, const std::string& path) {
    if (in.is_null()) return;
    if (!in.is_object())
      save_detail::Fail(path, "expected an object, got " + save_detail::KindOf(in));
    static const SaveJson kNone = SaveJson::array();
    const SaveJson& keys = Member(in, "keys", path, kNone);
    const SaveJson& values = Member(in, "values", path, kNone);
    // Pair by pair, so a bad key or value costs its own pair only.
    const std::size_t count = std::min(keys.size(), values.size());
    for (std::size_t i = 0; i < count; ++i) {
      const std::string at = "[" + std::to_string(i) + "]";
      K key{};
      V value{};
      if (save_detail::ReadTolerantly(keys[i], key, path + ".keys" + at, "the pair is left out") &&
          save_detail::ReadTolerantly(values[i], value, path + ".values" + at,
                                      "the pair is left out"))
        out.Add(key, std::move(value));
    }
  }

 private:
  // The array member `name`; null or missing reads as empty, anything else fails.
  static const SaveJson& Member(const SaveJson& in, const char* name, const std::string& path,
                                const SaveJson& none) {
    auto it = in.find(name);
    if (it == in.end() || it->is_null()) return none;
    if (!it->is_array()) {
      const std::string at = path + "." + name;
      const std::string what = "expected an array, got " + save_detail::KindOf(*it);
      SaveRepairs* repairs = SaveRepairs::Current();
      if (repairs == nullptr) save_detail::Fail(at, what);
      repairs->NoteLoss(at + ": " + what + "; the map keeps no pairs from it");
      return none;
    }
    return *it;
  }
};

// Writes each bound member into a JSON object, in binding order.
class SaveJsonWriter {
 public:
  explicit SaveJsonWriter(SaveJson& object) : m_object(object) {}
  template <typename T>
  void operator()(const char* name, const T& field) {
    m_object[name] = SaveValue<T>::ToJson(field);
  }

 private:
  SaveJson& m_object;
};

// Writes each bound member as compact JSON text straight into a string, in binding order: the
// same text as the JSON writer's tree dumped compactly, without building the tree (a save of a
// full backpack would otherwise allocate once per value).
class SaveTextWriter {
 public:
  explicit SaveTextWriter(std::string& out) : m_out(out) {}
  template <typename T>
  void operator()(const char* name, const T& field) {
    m_out += m_first ? "\"" : ",\"";
    m_first = false;
    m_out += name;
    m_out += "\":";
    SaveValue<T>::Write(m_out, field);
  }

 private:
  std::string& m_out;
  bool m_first = true;
};

// Reads each bound member present in a JSON object; missing members keep the record's fresh
// value, unknown members are collected (the game ignores them). In a tolerant read (see
// SaveRepairs) a member that cannot be read keeps its fresh value too.
class SaveJsonReader {
 public:
  SaveJsonReader(const SaveJson& object, std::string path)
      : m_object(object), m_path(std::move(path)) {}
  template <typename T>
  void operator()(const char* name, T& field) {
    m_bound.emplace_back(name);
    const std::string path = m_path + "." + name;
    auto it = m_object.find(name);
    if (it == m_object.end()) {
      if (SaveRepairs* repairs = SaveRepairs::Current())
        repairs->Note(path + ": missing; it takes its fresh value");
      return;
    }
    T fresh = field;
    if (!save_detail::ReadTolerantly(*it, field, path, "it takes its fresh value"))
      field = std::move(fresh);
  }
  // Member names of the object that no field bound, as "Path.name".
  std::vector<std::string> UnknownMembers() const {
    std::vector<std::string> unknown;
    for (const auto& item : m_object.items()) {
      bool bound = false;
      for (const std::string& name : m_bound) bound = bound || name == item.key();
      if (!bound) unknown.push_back(m_path + "." + item.key());
    }
    return unknown;
  }

 private:
  const SaveJson& m_object;
  std::string m_path;
  std::vector<std::string> m_bound;
};

// Nested records: a JSON object; null keeps the fresh value. A record may define
// OnAfterLoad() to rebuild in-memory state from what was read.
template <SaveBindable T>
struct SaveValue<T> {
  static void Write(std::string& out, const T& record) {
    out += '{';
    SaveTextWriter writer(out);
    const_cast<T&>(record).Bind(writer);
    out += '}';
  }
  static SaveJson ToJson(const T& record) {
    SaveJson out = SaveJson::object();
    SaveJsonWriter writer(out);
    // Binding with a writer only reads the fields.
    const_cast<T&>(record).Bind(writer);
    return out;
  }
  static void FromJson(const SaveJson& in, T& out, const std::string& path,
                       std::vector<std::string>* unknown = nullptr) {
    if (in.is_null()) return;
    if (!in.is_object())
      save_detail::Fail(path, "expected an object, got " + save_detail::KindOf(in));
    SaveJsonReader reader(in, path);
    out.Bind(reader);
    if (unknown != nullptr) {
      auto more = reader.UnknownMembers();
      unknown->insert(unknown->end(), more.begin(), more.end());
    }
    if constexpr (requires { out.OnAfterLoad(); }) out.OnAfterLoad();
  }
};

}  // namespace vornel
