/*
 * Maps a class name to a factory and a C++ type to a routine that rebuilds a buff in its own
 * storage. The two public lookups by name and the one by type all go through one shared table,
 * which fills itself on first use. BuffGroup tries Renew on a spare buff first and falls back to
 * Create.
 */
#include "battle/buffs/BuffRegistry.h"

#include "battle/buffs/AttackBuffs.h"
#include "battle/buffs/BaseBuff.h"
#include "battle/buffs/DamageBuffs.h"
#include "battle/buffs/OtherBuffs.h"
#include "core/TypeName.h"

#include <memory>
#include <typeinfo>

namespace marrowKite::battle {

template <typename T>
void BuffRegistry::Register() {
  static_assert(std::is_base_of_v<BaseBuff, T>, "a buff kind derives from BaseBuff");
  Add(std::string(vornel::SimpleTypeName<T>()), [] { return std::make_unique<T>(); });
  // Keyed by exact type, which is what makes the static_cast in the renewer valid. Rebuilding
  // resets every field to its default, config and owner included, so Setup must run again before
  // the buff is used.
  Get().renewers[std::type_index(typeid(T))] = [](BaseBuff* buff) {
    T* kind = static_cast<T*>(buff);
    std::destroy_at(kind);
    std::construct_at(kind);
  };
}

BuffRegistry::Table& BuffRegistry::Get() {
  static Table table = [] {
    Table t;
    return t;
  }();
  static bool filled = false;
  if (!filled) {
    // Set before the registrations because each of them calls back into Get through Add; the
    // nested call must find the flag set and simply return the table.
    filled = true;
    Register<AttackEffectBuff>();
    Register<BattleSpriteBuff>();
    Register<BladeHeartBuff>();
    Register<BladeHitBuff>();
    Register<BlockBuff>();
    Register<CurseBuff>();
    Register<DamageAddBuff>();
    Register<DefensePoiseBuff>();
    Register<DizBuff>();
    Register<DraonHeartBuff>();
    Register<ExtraGoldBuff>();
    Register<FireBuff>();
    Register<FocusBuff>();
    Register<ForceAttackBuff>();
    Register<GhostBuff>();
    Register<HeavyWeaponBuff>();
    Register<HellBuff>();
    Register<HellKillBuff>();
    Register<KillHealBuff>();
    Register<MonkBuff>();
    Register<RebornBuff>();
    Register<RedDemonBuff>();
    Register<RockBuff>();
    Register<RustyWeaponEffectBuff>();
    Register<SamuraiBuff>();
    Register<SelfBuff>();
    Register<SkeletonBuff>();
    Register<SnowBuff>();
    Register<StormBuff>();
    Register<SuckBloodBuff>();
    Register<ThunderBuff>();
    Register<WarriorBuff>();
    Register<WuSengBuff>();
    Register<WuSengTBuff>();
    Register<XiuluoBuff>();
    Register<YanfanBuff>();
  }
  return table;
}

void BuffRegistry::Add(std::string name, Factory factory) {
  Table& table = Get();
  // Tested before the factory is stored, so registering a name twice replaces its factory but
  // lists it once.
  if (!table.factories.contains(name)) table.order.push_back(name);
  table.factories[std::move(name)] = std::move(factory);
}

std::unique_ptr<BaseBuff> BuffRegistry::Create(std::string_view className) {
  Table& table = Get();
  const auto found = table.factories.find(std::string(className));
  return found == table.factories.end() ? nullptr : found->second();
}

bool BuffRegistry::Contains(std::string_view className) {
  return Get().factories.contains(std::string(className));
}

bool BuffRegistry::Renew(BaseBuff& buff) {
  const Table& table = Get();
  // BaseBuff is polymorphic, so typeid gives the derived kind behind the reference.
  const auto found = table.renewers.find(std::type_index(typeid(buff)));
  if (found == table.renewers.end()) return false;
  found->second(&buff);
  return true;
}

std::vector<std::string> BuffRegistry::Names() {
  return Get().order;
}

}  // namespace marrowKite::battle
