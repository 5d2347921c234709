#include "battle/FightPreload.h"

#include <set>
#include <string>
#include <string_view>

#include "battle/BaseBattleLogic.h"
#include "battle/WorldSystem.h"
#include "battle/actions/AttackSystem.h"
#include "app/GlobalUtils.h"
#include "campaign/LevelEventSystem.h"
#include "data/assets/AtlasManager.h"
#include "data/assets/PrefabPreloader.h"
#include "data/config/BattleConfigs.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/UiSystem.h"
#include "presentation/EffectPath.h"
#include "presentation/InfoType.h"
#include "ui/core/UIManager.h"
#include "ui/screens/BattleStateUI.h"
#include "ui/screens/ChapterEventUI.h"
#include "ui/screens/GameOverUI.h"
#include "ui/screens/NewUnitUI.h"

namespace vornel {

namespace {

// The screens a fight shows, those it opens midway included (a line of dialogue, a new enemy,
// an event, the second chance, the result).
constexpr std::string_view kFightScreens[] = {
    BaseBattleLogic::BattleControllUI, BaseBattleLogic::BattleInfoUI,
    BaseBattleLogic::BattleStateUI,    BaseBattleLogic::GameOverUI,
    "DramaUI",                         WorldSystem::NewUnitUI,
    WorldSystem::ChapterEventUI,       WorldSystem::ADRestartUI,
    WorldSystem::PlayGuideUI,          LevelEventSystem::LevelEventUI,
};

// Effects the code names rather than the tables.
constexpr std::string_view kCodeEffects[] = {
    EffectPath::LevelUp,  EffectPath::UpTalent, EffectPath::SelectEvent, "Effects/BlockEffect",
    AttackSystem::BLOCK_EFFECTS[0], AttackSystem::BLOCK_EFFECTS[1],
};

// Each prefab once per call, "0" and empty meaning none.
class Loader {
 public:
  explicit Loader(engine::TextureCache& cache) : m_cache(cache) {}
  void Prefab(std::string_view path) {
    if (path.empty() || path == "0" || !m_done.emplace(path).second) return;
    sprites += PrefabPreloader::Preload(std::string(path), m_cache);
  }
  int sprites = 0;

 private:
  engine::TextureCache& m_cache;
  std::set<std::string, std::less<>> m_done;
};

// The rows of a table the game has loaded; none of one it has not (tests with few tables).
template <typename T, typename F>
void ForEachRow(F each) {
  if (!ConfigManager::IsLoaded(T::TableName())) return;
  for (const T& row : ConfigManager::GetConfigList<T>()) each(row);
}

engine::TextureCache* Cache() {
  engine::IRenderer* renderer = engine::UiSystem::Renderer();
  return renderer != nullptr ? &renderer->Textures() : nullptr;
}

}  // namespace

int FightPreload::Common() {
  engine::TextureCache* cache = Cache();
  if (cache == nullptr) return 0;
  int sprites = 0;
  for (std::string_view screen : kFightScreens) sprites += UIManager::Instance().PrepareUI(screen);
  Loader load(*cache);
  for (const InfoTypeTemplate& info : InfoTypeTemplates) load.Prefab(info.path);
  for (std::string_view effect : kCodeEffects) load.Prefab(effect);
  for (std::string_view effect : EffectPath::DeadEffects) load.Prefab(effect);
  ForEachRow<BuffCfg>([&](const BuffCfg& buff) {
    load.Prefab(buff.StartVFX);
    load.Prefab(buff.VFX);
    for (const std::string& vfx : buff.VFXs) load.Prefab(vfx);
    load.Prefab(buff.MsgObj);
  });
  ForEachRow<SkillCfg>([&](const SkillCfg& skill) {
    for (const std::string& vfx : skill.CastVFX) load.Prefab(vfx);
    load.Prefab(skill.HitVFX);
  });
  // The items the screens make by code (wave markers, rewards, skills, choices), and the icons
  // they set: the level offers' skills, the pieces and their rarity frames. The first sprite
  // asked of an atlas loads all of it.
  for (std::string_view item : {BattleStateUI::MarkerPath, GameOverUI::ItemPath, NewUnitUI::ItemPath,
                                ChapterEventUI::ItemPath})
    load.Prefab(item);
  std::set<std::string> atlases;
  const auto atlasOf = [&](const std::string& icon) {
    const std::size_t slash = icon.find('/');
    if (slash != std::string::npos && atlases.insert(icon.substr(0, slash)).second)
      AtlasManager::GetSprite(icon);
  };
  ForEachRow<PassiveSkillCfg>([&](const PassiveSkillCfg& skill) { atlasOf(skill.Icon); });
  ForEachRow<EquipmentCfg>([&](const EquipmentCfg& piece) { atlasOf(piece.Icon); });
  ForEachRow<ItemCfg>([&](const ItemCfg& item) { atlasOf(item.Icon); });
  atlasOf(GlobalUtils::Instance().RareFrame(0));
  return sprites + load.sprites;
}

int FightPreload::WaveRoles(const std::vector<const WaveCfg*>& waves) {
  engine::TextureCache* cache = Cache();
  if (cache == nullptr) return 0;
  std::set<int> roles;
  for (const WaveCfg* wave : waves) {
    const auto* monster = wave ? ConfigManager::GetConfigByID<MonsterCfg>(wave->Monster) : nullptr;
    if (monster != nullptr) roles.insert(monster->RoleID.begin(), monster->RoleID.end());
  }
  Loader load(*cache);
  for (int id : roles) {
    const RoleCfg* role = ConfigManager::GetConfigByID<RoleCfg>(id);
    if (role == nullptr) continue;
    for (int model : role->Model) {
      if (const auto* cfg = ConfigManager::GetConfigByID<ModelCfg>(model)) load.Prefab(cfg->Model);
    }
    if (const auto* weapon = ConfigManager::GetConfigByID<EquipmentCfg>(role->Weapon)) {
      for (const std::string& path : weapon->Model) load.Prefab(path);
    }
  }
  return load.sprites;
}

}  // namespace vornel
