#pragma once

#include "battle/units/PropertyChangeData.h"
#include "battle/units/PropertyTypes.h"

#include <array>
#include <memory>
#include <vector>

namespace vornel {

class Role;
struct PropertyData;  // battle/units/PropertyData.h

// The property set of one role. Reads return committed values; every write is pending until
// the commit (UpdateLogic), which runs once per logic frame from the role's late step. All
// changes to one value in one frame are summed before the clamp, and the change
// notifications ("<n>.f" for a value, "<n>.d" for a current value) are posted after the
// commit, with the owner's UID as sender and a PropertyChangeData as payload.
//
// A property outside 0 .. PropertyTypesCount - 1 (bad table data) is refused with an error
// line naming its number and changes nothing.
class Propertys {
 public:
  explicit Propertys(Role* owner);
  Propertys(const Propertys&) = delete;
  Propertys& operator=(const Propertys&) = delete;
  ~Propertys();

  Role* Owner() const { return m_owner; }

  // base x (1000 + per mille) / 1000, truncated toward zero (64-bit product).
  int GetProperty(PropertyTypes e) const;
  int GetBaseProperty(PropertyTypes e) const;
  int GetPercProperty(PropertyTypes e) const;
  // Committed current value of health or poise; 0 for any other property.
  int GetDynamicProperty(PropertyTypes e) const;

  // Pending change of the base (or per-mille) value by `offset`; nothing when it is 0.
  void ModifyBaseData(PropertyTypes e, int offset);
  void ModifyPrecData(PropertyTypes e, int offset);
  void ChangeBaseProperty(PropertyTypes e, int value) { ModifyBaseData(e, value); }
  void ChangePrecProperty(PropertyTypes e, int value) { ModifyPrecData(e, value); }
  // Pending change of (value - committed value). Pending changes are not looked at, so two
  // sets in one frame add up.
  void SetBaseProperty(PropertyTypes e, int value);
  void SetPercProperty(PropertyTypes e, int value);
  // Pending +/- BaseValue and +/- PercValue of data.PropertyType.
  void AddProperty(const PropertyData& data);
  void RemoveProperty(const PropertyData& data);

  // Pending change of the current value; nothing when offset is 0. No check of the type.
  void ModifyDynamicData(PropertyTypes e, int offset);
  // For health and poise: ModifyDynamicData(e, value) (nothing when 0). Any other property
  // logs "不存在的动态属性 <name>" and changes nothing.
  void ChangeDynamicProperty(PropertyTypes e, int value);
  // For health and poise: pending change of (value - committed current value).
  void SetDynamicProperty(PropertyTypes e, int value);

  // The commit. Nothing while the owner is not alive (the changes stay pending). Otherwise
  // values first (in the order the types were first marked this frame; a change of maximum
  // health or poise moves the current value by the same amount), then current values
  // (clamped to 0 .. maximum; a record even for a change of 0), then every record is posted
  // in order and goes back to the pool. Allocates nothing once warm.
  void UpdateLogic();

  // Whether anything is pending (tests and the spawn flow).
  bool HasPendingChanges() const;

 private:
  static bool InRange(PropertyTypes e);
  static std::size_t Index(PropertyTypes e) { return static_cast<std::size_t>(e); }
  void MarkFixed(PropertyTypes e);
  PropertyChangeData* TakeRecord();

  using Table = std::array<int, PropertyTypesCount>;

  Role* m_owner;
  Table m_baseData{};
  Table m_percData{};
  // Only Health_Point and Poise_Point are ever set.
  Table m_dynamicData{};
  Table m_modifiedBaseOffset{};
  Table m_modifiedPercOffset{};
  // Types with a pending base or per-mille change, in the order first marked; the flags
  // answer "already marked" without a search.
  std::vector<PropertyTypes> m_modifiedFixedTypes;
  std::array<bool, PropertyTypesCount> m_fixedMarked{};
  Table m_modifiedDynamicOffset{};
  std::vector<PropertyTypes> m_modifiedDynamicTypes;
  std::array<bool, PropertyTypesCount> m_dynamicMarked{};
  std::vector<PropertyChangeData*> m_msgToSend;
  std::vector<std::unique_ptr<PropertyChangeData>> m_records;  // owners of every record
  std::vector<PropertyChangeData*> m_changeDataStack;          // spent records
  bool m_posting = false;
};

}  // namespace vornel
