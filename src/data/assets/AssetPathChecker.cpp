/*
 * Gathers asset references from config tables, prefab and scene files and source code, then
 * reports those that no bundle can satisfy. The constructor reads the bundle names from the
 * manifest in the bundle folder; the Add methods queue references together with the place they
 * came from. Check resolves the queue against those names and, for atlas sprites, against the
 * entries of the atlas bundle. Table line numbers and atlas contents are read on first use and
 * cached. References have to be added before Check runs, and Check leaves the queue in place.
 */
#include "data/assets/AssetPathChecker.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <sstream>

#include "data/assets/AssetBundleManifest.h"
#include "data/assets/BundleFile.h"
#include "data/assets/ResConst.h"
#include "data/config/BattleConfigs.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"

namespace fs = std::filesystem;

namespace vornel {

namespace {

// Folders whose files are assets the game loads by path (sounds and atlas sprites have their
// own forms, checked through the tables and prefabs).
const char* const kAssetFolders[] = {"Effects/", "Models/", "Map/",   "System/", "Anim/",
                                     "Scenes/",  "FX/",     "UI/",    "Materials/", "Hit/",
                                     "Block/",   "Attack/", "Buff/",  "BGM/"};
// Prefab fields that hold an asset path or an atlas sprite.
const char* const kPathFields[] = {"sprite", "controller", "poses", "prefab"};

// Accepts a string that starts with a known folder and has something after it, without characters
// typical of messages, patterns or format strings. "UI/Main" passes, while "UI/" and "UI/{}" do
// not.
bool LooksLikeAssetPath(const std::string& s) {
  if (s.empty() || s.back() == '/' || s.find_first_of(" <>:{}%*\\") != std::string::npos)
    return false;
  for (const char* folder : kAssetFolders) {
    if (s.rfind(folder, 0) == 0) return s.size() > std::char_traits<char>::length(folder);
  }
  return false;
}

// Walks the document recursively and records each non-empty string in a path field with its
// location. A "sprite" in the first element of a top-level "children" array is reported at
// "/children/0/sprite".
void CollectFields(const nlohmann::ordered_json& j, const std::string& pointer,
                   std::vector<std::pair<std::string, std::string>>& out) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      const std::string at = pointer + "/" + key;
      bool pathField = false;
      for (const char* f : kPathFields) pathField = pathField || key == f;
      // A path field that holds an object or array is walked like any other member, so fields
      // nested below it are still found.
      if (pathField && value.is_string() && !value.get<std::string>().empty()) {
        out.emplace_back(at, value.get<std::string>());
      } else {
        CollectFields(value, at, out);
      }
    }
  } else if (j.is_array()) {
    for (std::size_t i = 0; i < j.size(); ++i) CollectFields(j[i], pointer + "/" + std::to_string(i), out);
  }
}

}  // namespace

// A manifest that cannot be read or parsed does not throw out of the constructor: the reason is
// kept in m_manifestProblem. m_bundles then stays empty, and no reference resolves.
AssetPathChecker::AssetPathChecker(fs::path bundleDir) : m_dir(std::move(bundleDir)) {
  const fs::path manifest = m_dir / std::string(ResConst::manifastName);
  try {
    const auto entries = BundleFile::ReadFile(manifest.string());
    for (const auto& e : entries) {
      if (e.name != ResConst::ManifestAssetName) continue;
      auto json = nlohmann::ordered_json::parse(e.bytes);
      for (const auto& name : AssetBundleManifest::FromJson(json, manifest.string()).GetAllAssetBundles())
        m_bundles.insert(name);
      // Set only once the names are in, so a parse error leaves it false, while a valid manifest
      // that lists no bundles still counts as present.
      m_hasManifest = true;
    }
    if (!m_hasManifest) m_manifestProblem = manifest.string() + ": no AssetBundleManifest in it";
  } catch (const std::exception& e) {
    m_manifestProblem = e.what();
  }
}

void AssetPathChecker::Add(Kind kind, std::string path, std::string table, int line,
                           std::string field) {
  if (path.empty() || path == "0") return;  // "0" and empty: no asset
  m_refs.push_back({kind, std::move(path), std::move(table), line, std::move(field)});
}

// Turns a table name and record id into the file and line shown in the report, such as
// "Config/BuffCfg.txt".
void AssetPathChecker::AddRecord(Kind kind, const std::string& path, const std::string& table,
                                 int id, std::string field) {
  Add(kind, path, "Config/" + table + ".txt", LineOf(table, id), std::move(field));
}

// The 1-based line of the record `id` in table `name` (0 when not found).
int AssetPathChecker::LineOf(const std::string& name, int id) {
  auto& lines = m_lines;
  auto it = lines.find(name);
  if (it == lines.end()) {
    std::map<int, int> byId;
    if (auto text = ConfigManager::ReadText(std::string(ConfigManager::RESOURCE_BASE_PATH) + name)) {
      std::istringstream in(*text);
      std::string line;
      // Every line is counted, including headers and blanks, so the number matches the file as an
      // editor shows it.
      for (int n = 1; std::getline(in, line); ++n) {
        try {
          byId.emplace(std::stoi(line.substr(0, line.find('|'))), n);
        } catch (const std::exception&) {
          // Not a record line.
        }
      }
    }
    it = lines.emplace(name, std::move(byId)).first;
  }
  auto found = it->second.find(id);
  return found == it->second.end() ? 0 : found->second;
}

// Queues the asset cells of each table under the kind that decides how they resolve: effects and
// models as Asset, audio as Sound, icons as Sprite. Elements of list columns carry their index, so
// the first cast effect appears as "CastVFX[0]".
void AssetPathChecker::AddTables() {
  auto each = [](std::size_t i) { return "[" + std::to_string(i) + "]"; };
  for (const auto& s : ConfigManager::GetConfigList<SkillCfg>()) {
    for (std::size_t i = 0; i < s.CastVFX.size(); ++i)
      AddRecord(Kind::Asset, s.CastVFX[i], "SkillCfg", s.ID, "CastVFX" + each(i));
    for (std::size_t i = 0; i < s.CastSE.size(); ++i)
      AddRecord(Kind::Sound, s.CastSE[i], "SkillCfg", s.ID, "CastSE" + each(i));
    for (std::size_t i = 0; i < s.HitSE.size(); ++i)
      AddRecord(Kind::Sound, s.HitSE[i], "SkillCfg", s.ID, "HitSE" + each(i));
    AddRecord(Kind::Asset, s.HitVFX, "SkillCfg", s.ID, "HitVFX");
  }
  for (const auto& b : ConfigManager::GetConfigList<BuffCfg>()) {
    AddRecord(Kind::Asset, b.StartVFX, "BuffCfg", b.ID, "StartVFX");
    AddRecord(Kind::Asset, b.VFX, "BuffCfg", b.ID, "VFX");
    for (std::size_t i = 0; i < b.VFXs.size(); ++i)
      AddRecord(Kind::Asset, b.VFXs[i], "BuffCfg", b.ID, "VFXs" + each(i));
    for (std::size_t i = 0; i < b.Audios.size(); ++i)
      AddRecord(Kind::Sound, b.Audios[i], "BuffCfg", b.ID, "Audios" + each(i));
    AddRecord(Kind::Asset, b.MsgObj, "BuffCfg", b.ID, "MsgObj");
  }
  for (const auto& m : ConfigManager::GetConfigList<ModelCfg>()) {
    AddRecord(Kind::Asset, m.Model, "ModelCfg", m.ID, "Model");
    AddRecord(Kind::Asset, m.Material, "ModelCfg", m.ID, "Material");
  }
  for (const auto& e : ConfigManager::GetConfigList<EquipmentCfg>()) {
    for (std::size_t i = 0; i < e.Model.size(); ++i)
      AddRecord(Kind::Asset, e.Model[i], "EquipmentCfg", e.ID, "Model" + each(i));
    AddRecord(Kind::Sprite, e.Icon, "EquipmentCfg", e.ID, "Icon");
  }
  for (const auto& m : ConfigManager::GetConfigList<MapBlockCfg>())
    AddRecord(Kind::Asset, m.Model, "MapBlockCfg", m.ID, "Model");
  for (const auto& r : ConfigManager::GetConfigList<RoleCfg>()) AddRecord(Kind::Sprite, r.Icon, "RoleCfg", r.ID, "Icon");
  for (const auto& r : ConfigManager::GetConfigList<PassiveSkillCfg>())
    AddRecord(Kind::Sprite, r.Icon, "PassiveSkillCfg", r.ID, "Icon");
  for (const auto& r : ConfigManager::GetConfigList<GemsCfg>()) AddRecord(Kind::Sprite, r.Icon, "GemsCfg", r.ID, "Icon");
  for (const auto& r : ConfigManager::GetConfigList<ItemCfg>()) AddRecord(Kind::Sprite, r.Icon, "ItemCfg", r.ID, "Icon");
  for (const auto& r : ConfigManager::GetConfigList<ShopCfg>()) AddRecord(Kind::Sprite, r.Icon, "ShopCfg", r.ID, "Icon");
  for (const auto& r : ConfigManager::GetConfigList<TraningGroupCfg>())
    AddRecord(Kind::Sprite, r.Icon, "TraningGroupCfg", r.ID, "Icon");
  for (const auto& r : ConfigManager::GetConfigList<MissionCfg>()) {
    AddRecord(Kind::Sprite, r.Icon1, "MissionCfg", r.ID, "Icon1");
    AddRecord(Kind::Sprite, r.Icon2, "MissionCfg", r.ID, "Icon2");
  }
  for (const auto& r : ConfigManager::GetConfigList<ChapterCfg>()) AddRecord(Kind::Sprite, r.Icon, "ChapterCfg", r.ID, "Icon");
  for (const auto& r : ConfigManager::GetConfigList<ChapterEventCfg>())
    AddRecord(Kind::Sprite, r.Icon, "ChapterEventCfg", r.ID, "Icon");
  for (const auto& r : ConfigManager::GetConfigList<ChapterChoiceCfg>())
    AddRecord(Kind::Sprite, r.Icon, "ChapterChoiceCfg", r.ID, "Icon");
}

// Queues the path fields of every prefab and scene below the folder. The location inside the
// document serves as the field name, and the line is 0.
void AssetPathChecker::AddPrefabs(const fs::path& assetsDir) {
  std::error_code ec;
  std::vector<fs::path> files;
  // The error_code overloads make a missing folder or a failed step end the loop and not throw.
  for (auto it = fs::recursive_directory_iterator(assetsDir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  }
  // Directory order is unspecified; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    // With exceptions turned off, a file that does not parse yields a discarded value, which the
    // next test skips.
    auto json = nlohmann::ordered_json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("type") || !json["type"].is_string())
      continue;
    const std::string kind = json["type"].get<std::string>();
    if (kind != "prefab" && kind != "scene") continue;
    std::vector<std::pair<std::string, std::string>> found;
    CollectFields(json, "", found);
    const std::string name = fs::relative(file, assetsDir).generic_string();
    for (auto& [pointer, path] : found) Add(Kind::Sprite, path, name, 0, pointer);
  }
}

// Scans .cpp and .h files line by line for string literals that look like asset paths. The code
// does not tell which kind is meant, so they are queued as Kind::Any.
void AssetPathChecker::AddCode(const fs::path& srcDir) {
  // Matches a whole quoted literal that starts with a letter and has only letters, digits and
  // "_./-" after it; static so the expression is compiled once.
  static const std::regex literal("\"([A-Za-z][A-Za-z0-9_./\\-]*)\"");
  std::error_code ec;
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(srcDir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const auto ext = it->path().extension();
    if (it->is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      const auto first = line.find_first_not_of(" \t");
      if (first != std::string::npos && line.compare(first, 2, "//") == 0) continue;
      const auto comment = line.find("//");
      // Text after "//" is dropped so that paths quoted in trailing comments are not taken for
      // references.
      const std::string code = comment == std::string::npos ? line : line.substr(0, comment);
      for (std::sregex_iterator m(code.begin(), code.end(), literal), end; m != end; ++m) {
        const std::string s = (*m)[1];
        if (LooksLikeAssetPath(s)) {
          // Paths are relative to the parent of srcDir, so the source folder's own name stays in
          // the report, as in "src/ui/Panel.cpp".
          Add(Kind::Any, s, fs::relative(file, srcDir.parent_path()).generic_string(), number,
              "string literal");
        }
      }
    }
  }
}

// Looks only at the names in the manifest; the bundle file itself is not opened.
bool AssetPathChecker::HasBundle(const std::string& assetPath) const {
  return m_bundles.count(ResConst::GetBundleName(assetPath)) != 0;
}

// Reads the atlas bundle on the first question about it and keeps its entry names. An atlas that
// is unlisted or unreadable is cached as an empty set, so it is not tried again and each of its
// sprites counts as absent.
bool AssetPathChecker::AtlasHas(const std::string& atlas, const std::string& sprite) {
  auto it = m_atlases.find(atlas);
  if (it == m_atlases.end()) {
    std::set<std::string> names;
    const std::string bundle = ResConst::GetBundleName("Atlases/" + atlas);
    if (m_bundles.count(bundle)) {
      try {
        for (const auto& e : BundleFile::ReadFile((m_dir / bundle).string())) names.insert(e.name);
      } catch (const std::exception&) {
        // A bundle that does not read holds nothing the game could show.
      }
    }
    it = m_atlases.emplace(atlas, std::move(names)).first;
  }
  return it->second.count(sprite) != 0;
}

// Tries the forms a kind allows, cheapest first: bundle names, then atlas contents. Sound stops
// after the "Audio/" lookup and Asset after the plain one; Sprite and Any go on to the atlas.
bool AssetPathChecker::Resolves(Kind kind, const std::string& path) {
  if (kind == Kind::Sound) return HasBundle("Audio/" + path);
  if (kind == Kind::Any && HasBundle("Audio/" + path)) return true;
  if (HasBundle(path)) return true;
  if (kind == Kind::Asset) return false;
  // An atlas sprite: "Atlas/sprite", or "Atlases/Atlas/sprite" as a path.
  std::string rest = path.rfind("Atlases/", 0) == 0 ? path.substr(8) : path;
  const auto slash = rest.find('/');
  // Exactly one slash must remain. "Atlases/Items/sword" becomes "Items/sword", meaning sprite
  // "sword" in atlas "Items", while "a/b/c" is refused.
  if (slash == std::string::npos || rest.find('/', slash + 1) != std::string::npos) return false;
  return AtlasHas(rest.substr(0, slash), rest.substr(slash + 1));
}

// Returns one problem for each unresolved reference, in the order they were added.
std::vector<DataProblem> AssetPathChecker::Check() {
  std::vector<DataProblem> out;
  std::set<std::string> seen;
  for (const Ref& r : m_refs) {
    if (Resolves(r.kind, r.path)) continue;
    // The same path at the same place is reported once, for example a literal repeated on one
    // source line; a different line or field makes a separate problem.
    const std::string key = r.table + "|" + std::to_string(r.line) + "|" + r.field + "|" + r.path;
    if (!seen.insert(key).second) continue;
    const char* what = r.kind == Kind::Sound    ? "sound"
                       : r.kind == Kind::Asset  ? "asset"
                       : r.kind == Kind::Sprite ? "asset or sprite"
                                                : "asset, sprite or sound";
    // Sounds are shown with the prefix used in their lookup, so the message names the path that
    // was actually sought.
    const std::string shown = r.kind == Kind::Sound ? "Audio/" + r.path : r.path;
    out.push_back({r.table, r.line, r.field, std::string(what) + " " + shown + " is in no bundle"});
  }
  return out;
}

}  // namespace vornel
