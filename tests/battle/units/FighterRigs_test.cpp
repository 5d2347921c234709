// The shipped fighter rigs against the battle they serve: every parameter the battle sets, a
// pose for every state and weapon, a wind-up that reads from the pose alone.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include "app/BootFixture.h"
#include "campaign/MapBlockHandler.h"
#include "data/assets/ResourceManager.h"
#include "data/config/BattleConfigs.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ProgressionConfigs.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Rig.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ToolkitComponents.h"
#include "presentation/PresentationComponents.h"
#include "data/config/ConfigManager.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseLibrary.h"

namespace vornel {
namespace {

using engine::AnimatorController;
using engine::PoseLibrary;
using Json = nlohmann::ordered_json;
using Type = AnimatorController::ParamType;

// A missing file is reported with its path first; parsing the failed stream then throws, so the
// test stops there and doesn't go on with empty data.
Json ReadAsset(const std::string& path) {
  std::ifstream in(std::string(VORNEL_SOURCE_DIR) + "/assets/" + path + ".json");
  EXPECT_TRUE(in) << path;
  return Json::parse(in);
}

// The controller and both pose libraries are parsed straight from the source tree when the fixture
// is constructed, before SetUp. Most tests need no engine scene or bundles because of this.
class FighterRigsTest : public ::testing::Test {
 protected:
  std::shared_ptr<const AnimatorController> controller =
      AnimatorController::Parse(ReadAsset("Anim/Fighter"), "Anim/Fighter");
  std::shared_ptr<const PoseLibrary> human = PoseLibrary::Parse(ReadAsset("Anim/Poses/Human"), "Human");
  std::shared_ptr<const PoseLibrary> skeleton =
      PoseLibrary::Parse(ReadAsset("Anim/Poses/Skeleton"), "Skeleton");

  // The text source has to be set before the tables are loaded, since loading reads through it.
  void SetUp() override {
    ConfigManager::SetTextSource(
        ConfigManager::FolderTextSource(std::string(VORNEL_SOURCE_DIR) + "/assets"));
    ConfigManager::CheckOrInitAllConfigs();
  }
  // The config manager is shared by the whole process, so it's dropped after each test to keep
  // these tables out of other tests.
  void TearDown() override { ConfigManager::ResetInstance(); }

  // The clip a rig would show for a state, weapon and variant (most specific first).
  static int Clip(const PoseLibrary& lib, const std::string& state, int weapon, int rd) {
    // For state Attack, weapon 1 and variant 2 the names tried are "Attack:1:2", "Attack:1" and
    // "Attack". The first one found wins; -1 means not even the plain state has a clip.
    for (const std::string& name : {state + ":" + std::to_string(weapon) + ":" + std::to_string(rd),
                                    state + ":" + std::to_string(weapon), state}) {
      if (int c = lib.FindClip(name); c >= 0) return c;
    }
    return -1;
  }
  // Gives the bone's index, which also addresses its entry in a sampled pose, or -1 for an unknown
  // name.
  int Bone(const PoseLibrary& lib, const char* name) {
    for (std::size_t i = 0; i < lib.Bones().size(); ++i)
      if (lib.Bones()[i] == name) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(FighterRigsTest, EveryParameterTheBattleSetsIsThereWithItsType) {
  const std::pair<const char*, Type> wanted[] = {
      {"Block", Type::Trigger},        {"Hit_Block", Type::Trigger}, {"BlockPerfect", Type::Trigger},
      {"Dodge", Type::Trigger},        {"Break", Type::Trigger},     {"Dead", Type::Trigger},
      {"Born", Type::Trigger},         {"OnBlock", Type::Bool},      {"Hit", Type::Bool},
      {"OnBreak", Type::Bool},         {"OnDead", Type::Bool},       {"OnCharge", Type::Bool},
      {"Rd", Type::Float},             {"AttackSpeed", Type::Float}, {"Role", Type::Float},
      {"Weapon", Type::Float},         {"PrepareTime", Type::Float}};
  // The type matters as much as the name: a trigger, a bool and a float are set through different
  // calls. The index is checked before it's cast to an unsigned type, where -1 would become a huge
  // number.
  for (const auto& [name, type] : wanted) {
    const int i = controller->FindParameter(name);
    ASSERT_GE(i, 0) << name;
    EXPECT_EQ(controller->Parameters()[static_cast<std::size_t>(i)].type, type) << name;
  }
  // Cast triggers come from the skill table, so a new skill with a new trigger fails here until
  // the controller knows it. Skills with an empty trigger fire none and are skipped.
  for (const SkillCfg& skill : ConfigManager::GetConfigList<SkillCfg>()) {
    if (skill.CastTrigger.empty()) continue;
    const int i = controller->FindParameter(skill.CastTrigger);
    ASSERT_GE(i, 0) << "skill " << skill.ID << " fires " << skill.CastTrigger;
    EXPECT_EQ(controller->Parameters()[static_cast<std::size_t>(i)].type, Type::Trigger);
  }
}

TEST_F(FighterRigsTest, EveryStateHasAPoseForEveryWeaponAndVariant) {
  for (const PoseLibrary* lib : {human.get(), skeleton.get()}) {
    // Both rigs are checked for weapons 0 to 4 against each state of the controller. A weapon
    // without a pose of its own passes on the state's plain clip.
    for (int weapon = 0; weapon < 5; ++weapon) {
      for (const auto& state : controller->States()) {
        EXPECT_GE(Clip(*lib, state.name, weapon, 0), 0)
            << lib->Source() << ": " << state.name << " weapon " << weapon;
      }
    }
    // Every variant a skill can draw shows its own wind-up where the weapon has one.
    for (const SkillCfg& skill : ConfigManager::GetConfigList<SkillCfg>()) {
      // The cast trigger serves as the state name here. With Rd at 3 the variants 0, 1 and 2 are
      // looked up; with Rd at 0 or an empty trigger the loop doesn't run at all.
      for (int rd = 0; rd < skill.Rd && !skill.CastTrigger.empty(); ++rd) {
        EXPECT_GE(Clip(*lib, skill.CastTrigger, 1, rd), 0) << skill.ID << " variant " << rd;
      }
    }
  }
}

TEST_F(FighterRigsTest, AWindUpIsHeldFarFromTheGuardUntilTheSwingBegins) {
  const int arm = Bone(*human, "ArmF");
  const int low = Bone(*human, "ArmF_Low");
  const int body = Bone(*human, "Body");
  const int back = Bone(*human, "ArmB");
  const int backLow = Bone(*human, "ArmB_Low");
  ASSERT_GE(arm, 0);
  std::vector<PoseLibrary::BonePose> guard, early, late, swing;
  for (const char* state : {"Attack", "Skill", "SkillBreak"}) {
    for (int weapon = 0; weapon < 5; ++weapon) {
      for (int rd = 0; rd < 3; ++rd) {
        const int clip = Clip(*human, state, weapon, rd);
        // The guard is the idle pose of the same weapon, so each wind-up is measured from where
        // that weapon's fighter really stands.
        human->Sample(Clip(*human, "Idle", weapon, 0), 0.f, guard);
        // Two moments of the same clip: by 0.3 the blow has to be loaded, and at 0.75 it still has
        // to be held.
        human->Sample(clip, 0.3f, early);
        human->Sample(clip, 0.75f, late);
        // Adds up the angle changes of four arm bones and the body's shift times 100, which puts
        // offsets on the scale of angles. Two arm bones turning by 15 each and a body shift of 0.2
        // give 15 + 15 + 20 = 50.
        const auto moved = [&](const std::vector<PoseLibrary::BonePose>& a,
                               const std::vector<PoseLibrary::BonePose>& b) {
          // Either arm may carry the blow (a hook comes from the back fist).
          return std::fabs(a[arm].angle - b[arm].angle) + std::fabs(a[low].angle - b[low].angle) +
                 std::fabs(a[back].angle - b[back].angle) +
                 std::fabs(a[backLow].angle - b[backLow].angle) +
                 100.f * (std::fabs(a[body].offsetZ - b[body].offsetZ) +
                          std::fabs(a[body].offsetY - b[body].offsetY));
        };
        // Names the state, weapon and variant in a failure message, which otherwise would give
        // only the two numbers compared.
        SCOPED_TRACE(std::string(state) + " weapon " + std::to_string(weapon) + " rd " +
                     std::to_string(rd));
        // The two limits work together: more than 40 away from the guard makes the threat visible,
        // and less than 15 of drift afterwards keeps it still. A slow, even swing would pass the
        // first and fail the second.
        EXPECT_GT(moved(guard, early), 40.f) << "loaded well away from the guard";
        EXPECT_LT(moved(early, late), 15.f) << "held while the blow is prepared";
      }
    }
  }
}

// Every model, weapon, effect and map block the tables name builds from the shipped bundles
// with the game's components, and a model has what the battle looks for on it.
TEST_F(FighterRigsTest, EveryModelWeaponEffectAndBlockOfTheTablesInstantiates) {
  // Component classes are registered before any prefab is built, because a prefab names its
  // components by class and they're looked up at that point.
  engine::RegisterToolkitComponents();
  PresentationComponents::Register();
  MapBlockHandler::RegisterComponent();
  test::GameBundles::Use();
  ResourceManager::Instance().Initialize();
  // Sets, since many rows share a path: each asset is built once however often the tables name it.
  std::set<std::string> models, weapons, effects, blocks;
  for (const ModelCfg& m : ConfigManager::GetConfigList<ModelCfg>()) models.insert(m.Model);
  // An equipment row can list several models, and the entry "0" stands for no model and isn't a
  // path to load.
  for (const EquipmentCfg& e : ConfigManager::GetConfigList<EquipmentCfg>())
    for (const std::string& w : e.Model)
      if (w != "0") weapons.insert(w);
  for (const SkillCfg& s : ConfigManager::GetConfigList<SkillCfg>()) {
    for (const std::string& v : s.CastVFX) effects.insert(v);
    if (!s.HitVFX.empty()) effects.insert(s.HitVFX);
  }
  for (const BuffCfg& b : ConfigManager::GetConfigList<BuffCfg>())
    for (const std::string& v : {b.StartVFX, b.VFX}) if (!v.empty()) effects.insert(v);
  for (const MapBlockCfg& b : ConfigManager::GetConfigList<MapBlockCfg>()) blocks.insert(b.Model);
  for (const std::string& path : models) {
    engine::GameObject* model = ResourceManager::AllocObjectSync(path);
    ASSERT_NE(model, nullptr) << path;
    auto* animator = model->GetComponent<engine::Animator>();
    auto* rig = model->GetComponent<engine::Rig>();
    // Having the component isn't enough: an animator without a controller or a rig without a
    // library would leave the model unable to move.
    ASSERT_TRUE(animator && animator->Controller()) << path;
    ASSERT_TRUE(rig && rig->Library()) << path;
    // Searched by name at any depth, so these nodes may be moved within the model but not renamed.
    for (const char* node : {"point_body", "point_node", "point_block", "point_hpbar", "RightHand",
                             "LeftHand"})
      EXPECT_NE(model->FindDeep(node), nullptr) << path << " has no " << node;
    // The library's bone names are the link between poses and model; each needs a node of the same
    // name to act on.
    for (const std::string& bone : rig->Library()->Bones())
      EXPECT_NE(model->FindDeep(bone), nullptr) << path << " has no bone " << bone;
  }
  for (const auto* set : {&weapons, &effects, &blocks}) {
    for (const std::string& path : *set) {
      engine::GameObject* o = ResourceManager::AllocObjectSync(path);
      EXPECT_NE(o, nullptr) << path;
      // Only effects must carry particles, and the set's address tells which group is being
      // walked. The null check is needed because a failed EXPECT doesn't end the test.
      if (o != nullptr && set == &effects) {
        EXPECT_NE(o->GetComponentInChildren<engine::ParticleSystem>(true), nullptr) << path;
      }
    }
  }
  // Built objects go first, then the resource manager, and the bundles they came from last.
  engine::SceneManager::Reset();
  engine::Lifecycle::Reset();
  ResourceManager::ResetInstance();
  test::GameBundles::Release();
}

}  // namespace
}  // namespace vornel
