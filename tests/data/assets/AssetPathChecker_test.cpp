/*
 * Collects asset paths from config cells, prefab fields and C++ string literals, and reports the
 * ones that the built manifest can't resolve. The test builds a small tree, feeds the checker from
 * all three sources and compares the whole report. The manifest is read from the output folder
 * when the checker is made, so the build has to come first.
 */
#include "data/assets/AssetPathChecker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AssetTestTree.h"

namespace vornel {
namespace {

using Kind = AssetPathChecker::Kind;
using test::AssetTestTree;

// Turns problems into text, so that one vector comparison covers file, line, place, message and
// order.
std::vector<std::string> Lines(const std::vector<DataProblem>& problems) {
  std::vector<std::string> out;
  for (const auto& p : problems) out.push_back(p.ToString());
  return out;
}

TEST(AssetPathChecker, NamesEveryPathThatResolvesToNoBundle) {
  AssetTestTree tree("asset_paths");
  tree.Write("Effects/Hit.json", R"({"type": "prefab", "name": "Hit"})");
  tree.Write("Atlases/Skill/focus.svg", "<svg/>");
  tree.Write("Audio/Hit/Hit_Miss.wav", "RIFF");
  tree.Write("System/UI/Notice.json", R"({"type": "prefab", "name": "Notice",
      "components": [{"class": "Image", "fields": {"sprite": "Skill/focus"}}],
      "children": [{"name": "a", "components": [{"class": "Image", "fields": {"sprite": "Skill/nope"}}]},
                   {"prefab": "Effects/Hit"},
                   {"name": "b", "components": [{"class": "Animator",
                                                 "fields": {"controller": "Anim/Gone"}}]}]})");
  tree.Build();
  // Placed beside the output folder under the tree's root, so the tree's destructor removes it
  // too.
  const auto code = tree.Out().parent_path() / "code";
  std::filesystem::create_directories(code / "battle");
  std::ofstream(code / "battle" / "Fx.cpp") << "// \"Effects/Ignored\" in a comment\n"
                                               "Play(\"Effects/Hit\"); Play(\"Effects/Gone\");\n"
                                               "Sound(\"Hit/Hit_Miss\"); Log(\"System/UI/\");\n";

  AssetPathChecker checker(tree.Out());
  ASSERT_TRUE(checker.HasManifest()) << checker.ManifestProblem();
  checker.Add(Kind::Sound, "Hit/Hit_Miss", "Config/SkillCfg.txt", 3, "HitSE[0]");
  checker.Add(Kind::Sound, "Hit/Hit_Nope", "Config/SkillCfg.txt", 4, "HitSE[1]");
  checker.Add(Kind::Asset, "0", "Config/EquipmentCfg.txt", 9, "Model[0]");  // "0": no model
  checker.Add(Kind::Sprite, "Skill/focus", "Config/PassiveSkillCfg.txt", 2, "Icon");
  checker.AddPrefabs(tree.Src());
  checker.AddCode(code);
  EXPECT_EQ(Lines(checker.Check()),
            (std::vector<std::string>{
                "Config/SkillCfg.txt:4: HitSE[1]: sound Audio/Hit/Hit_Nope is in no bundle",
                "System/UI/Notice.json:0: /children/0/components/0/fields/sprite: asset or sprite "
                "Skill/nope is in no bundle",
                "System/UI/Notice.json:0: /children/2/components/0/fields/controller: asset or "
                "sprite Anim/Gone is in no bundle",
                "code/battle/Fx.cpp:2: string literal: asset, sprite or sound Effects/Gone is in no "
                "bundle"}));
}

TEST(AssetPathChecker, AFolderWithoutAManifestSaysSo) {
  // Nothing is built here, so the output folder doesn't even exist.
  AssetTestTree tree("asset_paths_empty");
  AssetPathChecker checker(tree.Out());
  EXPECT_FALSE(checker.HasManifest());
  EXPECT_NE(checker.ManifestProblem().find("AssetBundles"), std::string::npos)
      << checker.ManifestProblem();
}

}  // namespace
}  // namespace vornel
