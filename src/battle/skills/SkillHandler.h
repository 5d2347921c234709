#pragma once

#include <string_view>

namespace vornel {

class SkillCastData;
class SkillSystem;
class UnitSystem;

// Serves one cast. The kind is chosen by the skill's `Handler` name; handlers are pooled by
// that name in the skill system and bound to a cast while it runs. Hooks in slot order; the
// base does nothing except OnExit, which forgets the cast.
class SkillHandler {
 public:
  virtual ~SkillHandler() = default;

  // Binds the handler to a cast (done by SkillSystem::DequeueHandler).
  void Bind(SkillCastData* castData, UnitSystem* unitSystem, SkillSystem* skillSystem);

  virtual void OnStart() {}        // the cast starts
  virtual void OnChargeStart() {}  // the hold begins
  virtual void OnCharging() {}     // each logic frame of the hold
  virtual void OnChargeEnd() {}    // the hold ends
  virtual void OnActive() {}       // the cast takes effect
  virtual void OnExit();           // the cast ends

  // The class name the handler is pooled under.
  virtual std::string_view ClassName() const { return "SkillHandler"; }

  SkillCastData* m_castData = nullptr;
  UnitSystem* m_unitSystem = nullptr;
  SkillSystem* m_skillSystem = nullptr;
};

}  // namespace vornel
