#include "battle/buffs/BuffGroup.h"

#include "battle/buffs/BaseBuff.h"
#include "battle/buffs/BuffRegistry.h"
#include "battle/buffs/BuffValidator.h"
#include "battle/units/Role.h"
#include "battle/units/UnitExtensions.h"
#include "core/MsgDefine.h"
#include "data/config/BattleConfigs.h"
#include "data/config/ConfigManager.h"
#include "engine/Log.h"

namespace vornel {

using marrowKite::battle::BaseBuff;

BuffGroup::BuffGroup(Role* owner) : m_owner(owner) {}

BuffGroup::~BuffGroup() = default;

BaseBuff* BuffGroup::AddBuff(int buffID, VFactor lifeTime) {
  if (m_owner == nullptr || !m_owner->IsAlive) return nullptr;
  const BuffCfg* cfg = ConfigManager::GetConfigByID<BuffCfg>(buffID);
  if (cfg == nullptr) {
    engine::Log::Error("Buff cfg not found with id {}", buffID);
    return nullptr;
  }
  if (!ValidateBuff(buffID)) return nullptr;
  if (!cfg->Group.empty()) {
    if (BaseBuff* live = GetBuffByGroup(cfg->Group)) {
      live->Clear(true);
      live->Setup(cfg, m_owner, lifeTime);
      live->OnReplace();
      return live;
    }
  }
  std::unique_ptr<BaseBuff> buff = MakeBuff(*cfg);
  if (!buff) {
    engine::Log::Error("buff is null");
    return nullptr;
  }
  buff->Setup(cfg, m_owner, lifeTime);
  BaseBuff* raw = buff.get();
  AddBuff(std::move(buff));
  return raw;
}

void BuffGroup::AddBuff(std::unique_ptr<BaseBuff> buff) {
  if (!buff) return;
  BaseBuff* raw = buff.get();
  m_buffs.push_back(std::move(buff));
  if (raw->m_config != nullptr && !raw->m_config->Group.empty()) {
    // A group seen before keeps its entry, so a returning group costs no allocation.
    const auto found = m_group2BuffDict.find(std::string_view(raw->m_config->Group));
    if (found != m_group2BuffDict.end()) {
      found->second = raw;
    } else {
      m_group2BuffDict.emplace(raw->m_config->Group, raw);
    }
  }
}

std::unique_ptr<BaseBuff> BuffGroup::MakeBuff(const BuffCfg& cfg) {
  for (auto it = m_spare.begin(); it != m_spare.end(); ++it) {
    const BuffCfg* was = (*it)->m_config;
    if (was == nullptr || was->Class != cfg.Class) continue;
    std::unique_ptr<BaseBuff> buff = std::move(*it);
    m_spare.erase(it);
    if (marrowKite::battle::BuffRegistry::Renew(*buff)) return buff;
    break;  // not a registered kind after all: make a new one
  }
  return marrowKite::battle::BuffRegistry::Create(cfg.Class);
}

BaseBuff* BuffGroup::GetBuffByGroup(std::string_view group) const {
  const auto found = m_group2BuffDict.find(group);
  if (found == m_group2BuffDict.end() || found->second == nullptr || found->second->IsRemoved) {
    return nullptr;
  }
  return found->second;
}

void BuffGroup::UpdateLogic(int deltaTime) {
  // Buffs cleared before this frame are no longer referenced by any walk or observer list
  // still unwinding, so a long fight of many stuns does not keep every old buff alive.
  for (auto& buff : m_cleared) {
    if (m_spare.size() < MaxSpare) m_spare.push_back(std::move(buff));
  }
  m_cleared.clear();
  if (Pause) return;
  // By index: a buff's update may add buffs (appended, first updated next frame).
  const std::size_t count = m_buffs.size();
  for (std::size_t i = 0; i < count && i < m_buffs.size(); ++i) {
    BaseBuff* buff = m_buffs[i].get();
    if (!buff->IsRemoved) buff->UpdateLogic(deltaTime);
  }
  // Removed buffs leave the list here, outside any walk over it, and live on until the next
  // frame so nothing still unwinding through them dangles.
  for (auto it = m_buffs.begin(); it != m_buffs.end();) {
    if ((*it)->IsRemoved) {
      BaseBuff* raw = it->get();
      for (auto& entry : m_group2BuffDict) {
        if (entry.second == raw) entry.second = nullptr;
      }
      m_cleared.push_back(std::move(*it));
      it = m_buffs.erase(it);
    } else {
      ++it;
    }
  }
}

void BuffGroup::Clear() {
  for (auto& buff : m_buffs) {
    if (!buff->IsRemoved) buff->Clear(false);
  }
  for (auto& buff : m_buffs) m_cleared.push_back(std::move(buff));
  m_buffs.clear();
  m_group2BuffDict.clear();
}

bool BuffGroup::ValidateBuff(int buffID) {
  marrowKite::battle::BuffValidator* validator = marrowKite::battle::BuffValidator::Obtain(buffID);
  if (m_owner != nullptr && m_owner->System() != nullptr) {
    UnitExtensions::PostNotification(*m_owner, MsgDefine::MSG_BUFF_VALIDATE, validator);
  }
  const bool validated = validator->isValidated;
  marrowKite::battle::BuffValidator::Release(validator);
  return validated;
}

}  // namespace vornel
