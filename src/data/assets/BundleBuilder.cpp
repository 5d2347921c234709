/*
 * Packs source folders into bundle files and a manifest, in stages that share one map of assets
 * keyed by asset path. Files are gathered first, then atlas folders get their index, JSON is
 * parsed and scanned for references, and the resulting graph is searched for cycles. The output
 * folder is written only after these stages have passed, so a refused asset leaves it as it was.
 * Inputs are sorted and bundles compared byte by byte, which lets an unchanged source rewrite
 * nothing.
 */
#include "data/assets/BundleBuilder.h"
#include "engine/assets/JsonLimits.h"

#include "data/assets/ResConst.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace vornel {

namespace {

// All that goes into one bundle. files[i] is the source of entries[i]; an atlas folder ends with
// one extra entry, its generated index, which has no source file.
struct SourceAsset {
  std::string assetPath;
  std::string bundle;
  std::vector<std::string> files;  // source files, relative to the source folder
  std::vector<BundleEntry> entries;
  std::set<std::string> dependencies;  // bundle names
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw BundleBuildError(path.string() + ": cannot read");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// False lets the caller treat a file that cannot be opened as one still to be written, where
// ReadAll would throw.
bool ReadIfExists(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return true;
}

// Sixteen digits padded with zeros, plus the terminator, fill the 17 bytes: 255 becomes
// "00000000000000ff".
std::string Hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

uint64_t Fnv1a64(std::string_view data) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : data) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// Lower case without the dot, so "Icon.PNG" gives "png"; a file without an extension gives an
// empty type.
std::string TypeOf(const fs::path& file) {
  std::string ext = file.extension().string();
  if (!ext.empty()) ext.erase(0, 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

// Expects a path relative to the source folder. With a full path, a dot folder somewhere above the
// source would hide every asset.
bool IsHidden(const fs::path& relative) {
  for (const auto& part : relative) {
    if (!part.empty() && part.string()[0] == '.') return true;
  }
  return false;
}

// Iterating an object yields its values, so member names are never taken for references.
void CollectStrings(const nlohmann::ordered_json& json, std::vector<std::string>& out) {
  if (json.is_string()) {
    out.push_back(json.get<std::string>());
  } else if (json.is_structured()) {
    for (const auto& item : json) CollectStrings(item, out);
  }
}

// The inner scope closes the stream, and so flushes it, before the rename puts the file under its
// final name. The temporary file sits in the same folder, which keeps the rename within one file
// system.
void WriteAtomically(const fs::path& path, const std::string& bytes) {
  fs::path tmp = path;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw BundleBuildError(tmp.string() + ": cannot write");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw BundleBuildError(tmp.string() + ": write failed");
  }
  fs::rename(tmp, path);
}

// Decides what Build may delete from the output folder. Apart from the manifest, a name needs both
// the prefix and the extension, so foreign files stay.
bool IsOwnedBundleFile(const std::string& fileName) {
  return fileName == ResConst::manifastName ||
         (fileName.starts_with(ResConst::ASSETS_LOAD_PREFIX) &&
          std::string_view(fileName).ends_with(ResConst::ExtName));
}

}  // namespace

std::string BundleBuilder::CheckFolders(const std::string& srcDir, const std::string& outDir) {
  const fs::path root(srcDir);
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return srcDir + ": not a folder";
  // An empty source would replace every bundle of the output with an empty manifest.
  bool anyFile = false;
  for (auto it = fs::recursive_directory_iterator(root, ec);
       !ec && !anyFile && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    anyFile = !IsHidden(fs::relative(it->path(), root)) && it->is_regular_file();
  }
  // The output folder may not exist yet, which weakly_canonical accepts where canonical would
  // fail.
  if (!anyFile) return srcDir + ": the source folder holds no assets";
  // Bundles written into their own source would be packed into the next build.
  const fs::path source = fs::weakly_canonical(root, ec);
  const fs::path target = fs::weakly_canonical(fs::path(outDir), ec);
  if (ec) return {};
  // Paths are compared part by part. With source /p/assets, target /p/assets/out uses up every
  // source part and is refused, as is /p/assets itself; /p/assets2 differs in its last part and
  // passes.
  const auto [s, t] = std::mismatch(source.begin(), source.end(), target.begin(), target.end());
  if (s == source.end()) {
    return outDir + ": the bundle folder lies inside the source folder " + srcDir;
  }
  return {};
}

BundleBuilder::Report BundleBuilder::Build(const std::string& srcDir,
                                           const std::string& outDir) const {
  return Build(std::vector<std::string>{srcDir}, outDir);
}

BundleBuilder::Report BundleBuilder::Build(const std::vector<std::string>& srcDirs,
                                           const std::string& outDir) const {
  // 1. Gather the files into asset paths.
  std::vector<std::pair<fs::path, fs::path>> files;  // (relative path, its source folder)
  for (const std::string& srcDir : srcDirs) {
    const fs::path root(srcDir);
    // The main source must hold assets; a generated folder may be empty.
    if (srcDir == srcDirs.front()) {
      if (const std::string problem = CheckFolders(srcDir, outDir); !problem.empty())
        throw BundleBuildError(problem);
    } else if (!fs::is_directory(root)) {
      throw BundleBuildError(srcDir + ": not a folder");
    }
    for (auto it = fs::recursive_directory_iterator(root);
         it != fs::recursive_directory_iterator(); ++it) {
      fs::path rel = fs::relative(it->path(), root);
      if (IsHidden(rel)) {
        // Without this the walk would still descend into a hidden folder and test each file in it.
        if (it->is_directory()) it.disable_recursion_pending();
        continue;
      }
      if (it->is_regular_file()) files.emplace_back(rel, root);
    }
  }
  // Directory iteration has no fixed order. Sorting fixes the order of entries within a bundle, so
  // equal sources give equal bytes and step 5 can recognise them as unchanged.
  std::sort(files.begin(), files.end());

  std::map<std::string, SourceAsset> assets;  // by asset path
  std::map<std::string, std::string> bundleOwner;
  for (const auto& [rel, root] : files) {
    std::string relStr = rel.generic_string();
    std::vector<std::string> parts;
    for (const auto& p : rel) parts.push_back(p.string());

    std::string assetPath;
    BundleEntry entry;
    entry.type = TypeOf(rel);
    entry.bytes = ReadAll(root / rel);
    // "Atlases/Common/btn.png" has three parts and becomes entry "Atlases/Common/btn" of asset
    // "Atlases/Common". "Atlases/Common.json" has two and takes the other branch as an ordinary
    // asset.
    if (parts.size() >= 3 && parts[0] == "Atlases") {
      if (parts.size() > 3) {
        throw BundleBuildError(relStr + ": atlas folders hold sprite files only, no subfolders");
      }
      assetPath = parts[0] + "/" + parts[1];
      entry.name = rel.stem().string();
      entry.path = assetPath + "/" + entry.name;
    } else {
      fs::path noExt = rel;
      noExt.replace_extension();
      assetPath = noExt.generic_string();
      entry.name = ResConst::GetAssetName(assetPath);
      entry.path = assetPath;
    }
    if (assetPath.find_first_of(" \\") != std::string::npos) {
      throw BundleBuildError(relStr + ": asset paths may not contain spaces or backslashes");
    }

    auto& asset = assets[assetPath];
    // An empty assetPath means the line above has just created the record. Two asset paths that
    // map to one bundle name are refused, since one file would overwrite the other.
    if (asset.assetPath.empty()) {
      asset.assetPath = assetPath;
      asset.bundle = ResConst::GetBundleName(assetPath);
      auto [owner, fresh] = bundleOwner.emplace(asset.bundle, assetPath);
      if (!fresh) {
        throw BundleBuildError(relStr + ": bundle name " + asset.bundle + " already used by " +
                               owner->second);
      }
    }
    for (const auto& e : asset.entries) {
      // Paths have lost their extension, so icon.png and icon.json in one folder collide here, as
      // does the same file in two source folders.
      if (e.path == entry.path) {
        throw BundleBuildError(relStr + ": asset path " + entry.path + " also comes from " +
                               asset.files.front());
      }
    }
    asset.files.push_back(relStr);
    asset.entries.push_back(std::move(entry));
  }

  // 2. Atlas folders get an index asset named after the atlas.
  for (auto& [path, asset] : assets) {
    // Entries of a folder atlas are named below the asset path, "Atlases/Common/btn" under
    // "Atlases/Common", while the entry of an ordinary asset has the asset path itself.
    bool isFolder = asset.entries.size() > 0 && asset.entries.front().path != path;
    if (!isFolder) continue;
    nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
    for (const auto& e : asset.entries) sprites.push_back({{"name", e.name}, {"asset", e.path}});
    nlohmann::ordered_json index = {{"type", "atlas"}, {"sprites", sprites}};
    // This is the list form that Atlas::Load reads. The index must go last to keep files and
    // entries aligned by position.
    asset.entries.push_back({ResConst::GetAssetName(path), path, "json", index.dump(1)});
  }

  // 3. Parse JSON, validate object trees, find dependencies.
  for (auto& [path, asset] : assets) {
    for (size_t i = 0; i < asset.entries.size(); ++i) {
      const auto& e = asset.entries[i];
      // The second test skips the generated index, which has no source file to name in an error.
      if (e.type != "json" || i >= asset.files.size()) continue;
      const std::string& file = asset.files[i];
      nlohmann::ordered_json json;
      // Depth is limited before parsing, and so before CollectStrings recurses through the tree.
      if (const auto tooDeep = engine::JsonLimits::CheckDepth(e.bytes)) {
        throw BundleBuildError(file + ": " + *tooDeep);
      }
      try {
        json = nlohmann::ordered_json::parse(e.bytes);
      } catch (const nlohmann::json::exception& err) {
        throw BundleBuildError(file + ": invalid JSON: " + err.what());
      }
      std::string kind = json.is_object() && json.contains("type") && json["type"].is_string()
                             ? json["type"].get<std::string>()
                             : std::string();
      // The scene list names every scene but must not drag them all in with it.
      if (kind != "prefab" && kind != "scene" && kind != "atlas") continue;
      if ((kind == "prefab" || kind == "scene") && m_validator) {
        try {
          // All files were gathered in step 1, so a reference to an asset that comes later in the
          // map is found too.
          m_validator(path, json, [&](const std::string& p) { return assets.count(p) != 0; });
        } catch (const std::exception& err) {
          throw BundleBuildError(file + ": " + err.what());
        }
      }
      std::vector<std::string> strings;
      CollectStrings(json, strings);
      for (const auto& s : strings) {
        std::string target;
        // An exact asset path wins. Otherwise "Skill/focus" is cut to "Skill" and counts as a
        // reference to "Atlases/Skill" if that exists; other strings are taken as plain text.
        if (assets.count(s)) {
          target = s;
        } else if (auto slash = s.find('/'); slash != std::string::npos) {
          std::string atlas = "Atlases/" + s.substr(0, slash);
          if (assets.count(atlas)) target = atlas;
        }
        // The target is known to be a key, so assets[target] adds nothing to the map being
        // iterated.
        if (!target.empty() && target != path) asset.dependencies.insert(assets[target].bundle);
      }
    }
  }

  // 4. Refuse dependency cycles (a prefab nested in itself never ends).
  std::map<std::string, const SourceAsset*> byBundle;
  for (const auto& [path, asset] : assets) byBundle[asset.bundle] = &asset;
  std::map<std::string, int> state;  // 0 new, 1 on the stack, 2 done
  std::vector<std::string> stack;
  // Depth-first search in which the stack holds the path from the start to the current bundle.
  // Meeting a bundle in state 1 closes a cycle: with A, B, C on the stack and C depending on B,
  // the message reads "B -> C -> B". State 2 keeps shared dependencies from being searched again.
  std::function<void(const std::string&)> visit = [&](const std::string& bundle) {
    state[bundle] = 1;
    stack.push_back(bundle);
    // Each dependency is the bundle of some asset, so byBundle holds it and the look-up never
    // inserts a null pointer.
    for (const auto& dep : byBundle[bundle]->dependencies) {
      if (state[dep] == 1) {
        std::string cycle;
        auto from = std::find(stack.begin(), stack.end(), dep);
        for (auto it = from; it != stack.end(); ++it) cycle += byBundle[*it]->assetPath + " -> ";
        cycle += byBundle[dep]->assetPath;
        throw BundleBuildError(byBundle[bundle]->files.front() + ": dependency cycle " + cycle);
      }
      if (state[dep] == 0) visit(dep);
    }
    stack.pop_back();
    state[bundle] = 2;
  };
  for (const auto& [bundle, asset] : byBundle) {
    if (state[bundle] == 0) visit(bundle);
  }

  // 5. Write what changed, remove what vanished.
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (ec) throw BundleBuildError(outDir + ": cannot create folder: " + ec.message());
  const fs::path out(outDir);
  Report report;
  AssetBundleManifest manifest;
  // Equal bytes leave the file alone, so its modification time stays too.
  auto emit = [&](const std::string& bundle, const std::string& bytes) {
    std::string existing;
    if (ReadIfExists(out / bundle, existing) && existing == bytes) {
      report.unchanged.push_back(bundle);
    } else {
      WriteAtomically(out / bundle, bytes);
      report.written.push_back(bundle);
    }
  };
  for (const auto& [bundle, asset] : byBundle) {
    std::string bytes = BundleFile::Write(asset->entries);
    // Only direct dependencies are listed, those named by the asset's own files.
    manifest.Add(
        bundle, {Hex(Fnv1a64(bytes)),
                 std::vector<std::string>(asset->dependencies.begin(), asset->dependencies.end())});
    emit(bundle, bytes);
  }
  // The manifest follows the bundles, so those it lists are in place when it appears. Bundles that
  // vanished are deleted only after it has stopped naming them.
  std::string manifestName(ResConst::manifastName);
  emit(manifestName, BundleFile::Write({{std::string(ResConst::ManifestAssetName),
                                         std::string(ResConst::ManifestAssetName), "json",
                                         manifest.ToJson().dump(1)}}));
  for (const auto& item : fs::directory_iterator(out)) {
    std::string name = item.path().filename().string();
    if (!item.is_regular_file() || !IsOwnedBundleFile(name)) continue;
    if (name == manifestName || byBundle.count(name)) continue;
    fs::remove(item.path());
    report.removed.push_back(name);
  }
  return report;
}

}  // namespace vornel
