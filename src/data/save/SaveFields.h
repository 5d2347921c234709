#pragma once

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

}  // namespace save_detail

template <>
struct SaveValue<bool> {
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
  static void FromJson(const SaveJson& in, Int& out, const std::string& path) {
    out = save_detail::ReadInteger<Int>(in, path);
  }
};

template <>
struct SaveValue<std::string> {
  static SaveJson ToJson(const std::string& v) { return v; }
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
  static void FromJson(const SaveJson& in, E& out, const std::string& path) {
    out = static_cast<E>(save_detail::ReadInteger<Underlying>(in, path));
  }
};

// Lists: a JSON array; null reads back as an empty list.
template <typename T>
struct SaveValue<std::vector<T>> {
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
    out.resize(in.size());
    for (std::size_t i = 0; i < in.size(); ++i)
      SaveValue<T>::FromJson(in[i], out[i], path + "[" + std::to_string(i) + "]");
  }
};

// Fixed-size arrays: exactly N elements, since the game indexes them by position.
template <typename T, std::size_t N>
struct SaveValue<std::array<T, N>> {
  static SaveJson ToJson(const std::array<T, N>& v) {
    SaveJson out = SaveJson::array();
    for (const T& item : v) out.push_back(SaveValue<T>::ToJson(item));
    return out;
  }
  static void FromJson(const SaveJson& in, std::array<T, N>& out, const std::string& path) {
    if (in.is_null()) return;
    if (!in.is_array())
      save_detail::Fail(path, "expected an array, got " + save_detail::KindOf(in));
    if (in.size() != N)
      save_detail::Fail(path, "expected an array of " + std::to_string(N) + " elements, got " +
                                  std::to_string(in.size()));
    for (std::size_t i = 0; i < N; ++i)
      SaveValue<T>::FromJson(in[i], out[i], path + "[" + std::to_string(i) + "]");
  }
};

// Maps: {"keys": [...], "values": [...]}; pairs past the shorter list are dropped, and a key
// that repeats keeps its first value.
template <typename K, typename V>
struct SaveValue<SerializedDict<K, V>> {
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
    std::vector<K> keys;
    std::vector<V> values;
    if (auto it = in.find("keys"); it != in.end())
      SaveValue<std::vector<K>>::FromJson(*it, keys, path + ".keys");
    if (auto it = in.find("values"); it != in.end())
      SaveValue<std::vector<V>>::FromJson(*it, values, path + ".values");
    const std::size_t count = std::min(keys.size(), values.size());
    for (std::size_t i = 0; i < count; ++i) out.Add(keys[i], std::move(values[i]));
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

// Reads each bound member present in a JSON object; missing members keep the record's fresh
// value, unknown members are collected (the game ignores them).
class SaveJsonReader {
 public:
  SaveJsonReader(const SaveJson& object, std::string path)
      : m_object(object), m_path(std::move(path)) {}
  template <typename T>
  void operator()(const char* name, T& field) {
    m_bound.emplace_back(name);
    auto it = m_object.find(name);
    if (it == m_object.end()) return;
    SaveValue<T>::FromJson(*it, field, m_path + "." + name);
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
