#pragma once

#include <tinyxml2.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace vornel {

// How one value is spelled by the standard XML serialiser: an element named after the type
// holding the value as text.
template <typename T>
struct XmlValue;

template <>
struct XmlValue<int> {
  static constexpr const char* kElement = "int";
  static std::string ToText(int v) { return std::to_string(v); }
  static bool FromText(const char* text, int& out) {
    return tinyxml2::XMLUtil::ToInt(text == nullptr ? "" : text, &out);
  }
};

template <>
struct XmlValue<std::int64_t> {
  static constexpr const char* kElement = "long";
  static std::string ToText(std::int64_t v) { return std::to_string(v); }
  static bool FromText(const char* text, std::int64_t& out) {
    return tinyxml2::XMLUtil::ToInt64(text == nullptr ? "" : text, &out);
  }
};

template <>
struct XmlValue<bool> {
  static constexpr const char* kElement = "boolean";
  static std::string ToText(bool v) { return v ? "true" : "false"; }
  static bool FromText(const char* text, bool& out) {
    return tinyxml2::XMLUtil::ToBool(text == nullptr ? "" : text, &out);
  }
};

template <>
struct XmlValue<std::string> {
  static constexpr const char* kElement = "string";
  static std::string ToText(const std::string& v) { return v; }
  static bool FromText(const char* text, std::string& out) {
    out = text == nullptr ? "" : text;
    return true;
  }
};

// A hash map with an XML form: per pair an element "SerializableDictionary" holding a "key"
// and a "value" element, each wrapping the serialised key or value.
template <typename K, typename V>
class SerializableDictionary : public std::unordered_map<K, V> {
 public:
  // Appends one element per pair to parent.
  void WriteXml(tinyxml2::XMLElement& parent) const {
    tinyxml2::XMLDocument& doc = *parent.GetDocument();
    for (const auto& [key, value] : *this) {
      tinyxml2::XMLElement* item = parent.InsertNewChildElement("SerializableDictionary");
      WriteWrapped<K>(doc, *item->InsertNewChildElement("key"), key);
      WriteWrapped<V>(doc, *item->InsertNewChildElement("value"), value);
    }
  }

  // Adds the pair of every "SerializableDictionary" element under parent (a repeated key keeps
  // its last value). Throws std::runtime_error naming the line of a malformed element.
  void ReadXml(const tinyxml2::XMLElement& parent) {
    for (const tinyxml2::XMLElement* item = parent.FirstChildElement("SerializableDictionary");
         item != nullptr; item = item->NextSiblingElement("SerializableDictionary")) {
      K key{};
      V value{};
      ReadWrapped<K>(*item, "key", key);
      ReadWrapped<V>(*item, "value", value);
      (*this)[key] = std::move(value);
    }
  }

 private:
  template <typename T>
  static void WriteWrapped(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement& holder, const T& v) {
    (void)doc;
    holder.InsertNewChildElement(XmlValue<T>::kElement)->SetText(XmlValue<T>::ToText(v).c_str());
  }

  template <typename T>
  static void ReadWrapped(const tinyxml2::XMLElement& item, const char* name, T& out) {
    const tinyxml2::XMLElement* holder = item.FirstChildElement(name);
    const tinyxml2::XMLElement* inner =
        holder == nullptr ? nullptr : holder->FirstChildElement(XmlValue<T>::kElement);
    if (inner == nullptr || !XmlValue<T>::FromText(inner->GetText(), out))
      throw std::runtime_error("SerializableDictionary at line " +
                               std::to_string(item.GetLineNum()) + ": missing or malformed <" +
                               name + "><" + XmlValue<T>::kElement + ">");
  }
};

}  // namespace vornel
