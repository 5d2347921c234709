#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace vornel {

// An asset loaded from a bundle. The kind follows the source file's extension:
// "txt"/"csv" are TextAsset (content tables), "json" is JsonAsset (prefabs, scenes, atlases,
// animator controllers), anything else is BytesAsset (sprites, fonts, sounds).
//
// A thorough bundle unload destroys its assets: their content is dropped and `IsDestroyed()`
// turns true for anyone still holding one.
class Asset {
 public:
  Asset(std::string name, std::string path, std::string type)
      : m_name(std::move(name)), m_path(std::move(path)), m_type(std::move(type)) {}
  virtual ~Asset() = default;

  // Asset name (last part of the path), e.g. "BuffCfg".
  const std::string& Name() const { return m_name; }
  // Asset path, e.g. "Config/BuffCfg".
  const std::string& Path() const { return m_path; }
  // Source extension without the dot, e.g. "txt".
  const std::string& Type() const { return m_type; }

  bool IsDestroyed() const { return m_destroyed; }
  void Destroy() {
    m_destroyed = true;
    OnDestroy();
  }

  // Builds the right kind for `type`. A JSON asset that does not parse throws
  // std::runtime_error naming the path.
  static std::shared_ptr<Asset> Create(std::string name, std::string path, std::string type,
                                       std::string bytes);

 protected:
  virtual void OnDestroy() {}

 private:
  std::string m_name;
  std::string m_path;
  std::string m_type;
  bool m_destroyed = false;
};

// Raw bytes: sprites (SVG/PNG), fonts, sounds.
class BytesAsset : public Asset {
 public:
  BytesAsset(std::string name, std::string path, std::string type, std::string bytes)
      : Asset(std::move(name), std::move(path), std::move(type)), m_bytes(std::move(bytes)) {}
  const std::string& Bytes() const { return m_bytes; }

 protected:
  void OnDestroy() override { std::string().swap(m_bytes); }

 private:
  std::string m_bytes;
};

// UTF-8 text: content tables.
class TextAsset : public Asset {
 public:
  TextAsset(std::string name, std::string path, std::string type, std::string text)
      : Asset(std::move(name), std::move(path), std::move(type)), m_text(std::move(text)) {}
  const std::string& Text() const { return m_text; }

 protected:
  void OnDestroy() override { std::string().swap(m_text); }

 private:
  std::string m_text;
};

// A JSON document (member order kept). Also a TextAsset, so its source text stays readable.
class JsonAsset : public TextAsset {
 public:
  JsonAsset(std::string name, std::string path, std::string type, std::string text,
            nlohmann::ordered_json json)
      : TextAsset(std::move(name), std::move(path), std::move(type), std::move(text)),
        m_json(std::move(json)) {}
  const nlohmann::ordered_json& Json() const { return m_json; }
  // The document's "type" member ("prefab", "scene", "scenelist", "atlas"), or "".
  std::string Kind() const;

 protected:
  void OnDestroy() override {
    TextAsset::OnDestroy();
    m_json = nullptr;
  }

 private:
  nlohmann::ordered_json m_json;
};

}  // namespace vornel
