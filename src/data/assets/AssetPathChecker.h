#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/config/DataChecker.h"

namespace vornel {

// Finds asset paths that resolve to no bundle: those the content tables name (models,
// materials, weapons, map blocks, effects, sounds, notices, icons), those prefabs and scenes
// name in their fields ("sprite", "controller", "poses", nested "prefab") and the string
// literals of the game's code that are asset paths. A path resolves when the bundle folder's
// manifest lists its bundle; an atlas sprite "Skill/focus" when the bundle of "Atlases/Skill"
// holds it; a sound id when "Audio/<id>" resolves.
class AssetPathChecker {
 public:
  // Any: a code literal, which may be an asset, an atlas sprite or a sound id.
  enum class Kind { Asset, Sprite, Sound, Any };

  // Reads the manifest of `bundleDir` (the folder the build writes).
  explicit AssetPathChecker(std::filesystem::path bundleDir);

  // False (with the reason) when the folder has no readable manifest.
  bool HasManifest() const { return m_hasManifest; }
  const std::string& ManifestProblem() const { return m_manifestProblem; }

  // A reference to check; `table`, `line`, `field` say where it was found.
  void Add(Kind kind, std::string path, std::string table, int line, std::string field);
  // A reference in record `id` of a content table: reported at its file and line.
  void AddRecord(Kind kind, const std::string& path, const std::string& table, int id,
                 std::string field);
  // Every path column of the tables loaded in ConfigManager.
  void AddTables();
  // Prefab and scene files under an assets folder.
  void AddPrefabs(const std::filesystem::path& assetsDir);
  // String literals in C++ sources under `srcDir` that start like an asset path.
  void AddCode(const std::filesystem::path& srcDir);

  bool Resolves(Kind kind, const std::string& path);
  // One problem per reference that resolves to nothing, in the order added.
  std::vector<DataProblem> Check();
  std::size_t ReferenceCount() const { return m_refs.size(); }

 private:
  struct Ref {
    Kind kind;
    std::string path;
    std::string table;
    int line;
    std::string field;
  };
  bool HasBundle(const std::string& assetPath) const;
  int LineOf(const std::string& table, int id);
  bool AtlasHas(const std::string& atlas, const std::string& sprite);

  std::filesystem::path m_dir;
  bool m_hasManifest = false;
  std::string m_manifestProblem;
  std::set<std::string> m_bundles;
  std::map<std::string, std::set<std::string>> m_atlases;  // atlas -> sprite names
  std::vector<Ref> m_refs;
  std::map<std::string, std::map<int, int>> m_lines;  // table -> record id -> line
};

}  // namespace vornel
