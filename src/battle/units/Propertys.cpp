/*
 * Stores a role's property tables and turns a frame's writes into one commit. The Modify and Set
 * calls add up offsets and mark each touched type once; the tables that reads use stay untouched
 * until UpdateLogic. UpdateLogic applies base and per-mille offsets first, because a changed
 * maximum queues a change of the current value, then clamps the current values, then posts one
 * record per marked entry. Records come from a pool owned here and return to it after posting, so
 * observers must not keep the pointer.
 */
#include "battle/units/Propertys.h"

#include "battle/units/PropertyData.h"
#include "battle/units/PropertyTypeExtensions.h"
#include "battle/units/Role.h"
#include "battle/units/UnitSystem.h"
#include "engine/Log.h"

#include <algorithm>

namespace vornel {

namespace {
constexpr int kPerMille = 1000;
}

Propertys::Propertys(Role* owner) : m_owner(owner) {
  // Room for every property, so marking never grows a list in the frame.
  m_modifiedFixedTypes.reserve(PropertyTypesCount);
  m_modifiedDynamicTypes.reserve(PropertyTypesCount);
  // A commit in which every property and both current values change needs this many records.
  m_msgToSend.reserve(PropertyTypesCount + 2);
}

Propertys::~Propertys() = default;

bool Propertys::InRange(PropertyTypes e) {
  const auto v = static_cast<int>(e);
  if (v >= 0 && v < PropertyTypesCount) return true;
  engine::Log::Error("Propertys: property type {} is not a property; change ignored", v);
  return false;
}

// Computed on each read, so base and per-mille changes can arrive in any order. Base 15 with 100
// per mille gives 15 x 1100 / 1000 = 16.5, read as 16. An out-of-range type reads as 0 without a
// log line.
int Propertys::GetProperty(PropertyTypes e) const {
  const auto v = static_cast<int>(e);
  if (v < 0 || v >= PropertyTypesCount) return 0;
  const long long base = m_baseData[Index(e)];
  const long long perc = m_percData[Index(e)];
  return static_cast<int>(base * (kPerMille + perc) / kPerMille);
}

int Propertys::GetBaseProperty(PropertyTypes e) const {
  const auto v = static_cast<int>(e);
  return v < 0 || v >= PropertyTypesCount ? 0 : m_baseData[Index(e)];
}

int Propertys::GetPercProperty(PropertyTypes e) const {
  const auto v = static_cast<int>(e);
  return v < 0 || v >= PropertyTypesCount ? 0 : m_percData[Index(e)];
}

int Propertys::GetDynamicProperty(PropertyTypes e) const {
  return PropertyTypeExtensions::IsDynamic(e) ? m_dynamicData[Index(e)] : 0;
}

// The caller must have checked the range. Without the flag a type changed twice would be listed
// twice, and its second pass in the commit would post an extra record of 0.
void Propertys::MarkFixed(PropertyTypes e) {
  if (m_fixedMarked[Index(e)]) return;
  m_fixedMarked[Index(e)] = true;
  m_modifiedFixedTypes.push_back(e);
}

void Propertys::ModifyBaseData(PropertyTypes e, int offset) {
  if (offset == 0 || !InRange(e)) return;
  MarkFixed(e);
  m_modifiedBaseOffset[Index(e)] += offset;
}

void Propertys::ModifyPrecData(PropertyTypes e, int offset) {
  if (offset == 0 || !InRange(e)) return;
  MarkFixed(e);
  m_modifiedPercOffset[Index(e)] += offset;
}

// The difference is taken from the committed value. With 100 committed, setting 150 queues +50;
// setting 120 in the same frame queues another +20, and the commit ends at 170.
void Propertys::SetBaseProperty(PropertyTypes e, int value) {
  if (!InRange(e)) return;
  ModifyBaseData(e, value - m_baseData[Index(e)]);
}

void Propertys::SetPercProperty(PropertyTypes e, int value) {
  if (!InRange(e)) return;
  ModifyPrecData(e, value - m_percData[Index(e)]);
}

void Propertys::AddProperty(const PropertyData& data) {
  ModifyBaseData(data.PropertyType, data.BaseValue);
  ModifyPrecData(data.PropertyType, data.PercValue);
}

// Undoes AddProperty when given the same numbers. If both fall in one frame the offsets cancel,
// but the types stay marked and a record of 0 is still posted.
void Propertys::RemoveProperty(const PropertyData& data) {
  ModifyBaseData(data.PropertyType, -data.BaseValue);
  ModifyPrecData(data.PropertyType, -data.PercValue);
}

// The commit itself calls this to move a current value along with its maximum. Limits are not
// applied here but in the commit, once the whole sum is known.
void Propertys::ModifyDynamicData(PropertyTypes e, int offset) {
  if (offset == 0 || !InRange(e)) return;
  if (!m_dynamicMarked[Index(e)]) {
    m_dynamicMarked[Index(e)] = true;
    m_modifiedDynamicTypes.push_back(e);
  }
  m_modifiedDynamicOffset[Index(e)] += offset;
}

void Propertys::ChangeDynamicProperty(PropertyTypes e, int value) {
  if (value == 0) return;
  if (!PropertyTypeExtensions::IsDynamic(e)) {
    engine::Log::Error("不存在的动态属性 {}", PropertyTypeExtensions::Name(e));
    return;
  }
  ModifyDynamicData(e, value);
}

void Propertys::SetDynamicProperty(PropertyTypes e, int value) {
  if (!PropertyTypeExtensions::IsDynamic(e)) {
    engine::Log::Error("不存在的动态属性 {}", PropertyTypeExtensions::Name(e));
    return;
  }
  ModifyDynamicData(e, value - m_dynamicData[Index(e)]);
}

// Looks at the marks, not at the offsets, so +10 followed by -10 still counts as pending.
bool Propertys::HasPendingChanges() const {
  return !m_modifiedFixedTypes.empty() || !m_modifiedDynamicTypes.empty();
}

// Reuses a spent record or creates one. The unique_ptr keeps a record's address fixed while
// m_records grows. A reused record holds its old contents, so the caller must set both msg and
// value.
PropertyChangeData* Propertys::TakeRecord() {
  if (m_changeDataStack.empty()) {
    m_records.push_back(std::make_unique<PropertyChangeData>());
    return m_records.back().get();
  }
  PropertyChangeData* record = m_changeDataStack.back();
  m_changeDataStack.pop_back();
  return record;
}

void Propertys::UpdateLogic() {
  if (m_owner != nullptr && !m_owner->IsAlive) return;  // a dead role keeps its changes pending
  // A commit asked for by an observer of this commit waits for the next one.
  if (m_posting || !HasPendingChanges()) return;
  m_msgToSend.clear();

  for (PropertyTypes e : m_modifiedFixedTypes) {
    const std::size_t i = Index(e);
    // Read before the offsets go in: the record carries the change of the resulting value, not of
    // the base. With 200 per mille in place, a base raised by 100 reports 120.
    const int old = GetProperty(e);
    m_baseData[i] += m_modifiedBaseOffset[i];
    m_percData[i] += m_modifiedPercOffset[i];
    const int diff = GetProperty(e) - old;
    PropertyChangeData* record = TakeRecord();
    record->msg = PropertyTypeExtensions::FixedChangeMsg(e);
    record->value = diff;
    m_msgToSend.push_back(record);
    // Raising the maximum raises the current value with it (and lowering lowers it).
    if (PropertyTypeExtensions::IsDynamic(e)) ModifyDynamicData(e, diff);
    m_modifiedBaseOffset[i] = 0;
    m_modifiedPercOffset[i] = 0;
    m_fixedMarked[i] = false;
  }
  // Current-value changes queued in the loop above went to the other list, so this one did not
  // change while it was walked.
  m_modifiedFixedTypes.clear();

  for (PropertyTypes e : m_modifiedDynamicTypes) {
    const std::size_t i = Index(e);
    const int max = GetProperty(e);
    const int cur = m_dynamicData[i];
    // Clamping the sum makes the order of hits and heals within a frame irrelevant. At 900 of
    // 1000, +200 and -150 give 950; clamping after each step would give 850. The sum is 64-bit so
    // that it cannot overflow before the clamp.
    const long long wanted = static_cast<long long>(cur) + m_modifiedDynamicOffset[i];
    // A per-mille modifier below -1000 makes the maximum negative. std::clamp needs its upper
    // bound to be no less than the lower, so such a maximum counts as 0.
    const int next = static_cast<int>(std::clamp<long long>(wanted, 0, std::max(max, 0)));
    m_dynamicData[i] = next;
    PropertyChangeData* record = TakeRecord();
    record->msg = PropertyTypeExtensions::DynamicChangeMsg(e);
    record->value = next - cur;
    m_msgToSend.push_back(record);
    m_modifiedDynamicOffset[i] = 0;
    m_dynamicMarked[i] = false;
  }
  m_modifiedDynamicTypes.clear();

  corvid::AI::MessageDispatcher* dispatcher = m_owner != nullptr && m_owner->System() != nullptr
                                                  ? m_owner->System()->Dispatcher()
                                                  : nullptr;
  const int sender = m_owner != nullptr ? m_owner->UID : -1;
  // Observers may change properties again (a heal, a break's full poise): those changes
  // are pending for the next commit, and the list posted here stays as it was.
  m_posting = true;
  for (std::size_t k = 0; k < m_msgToSend.size(); ++k) {
    PropertyChangeData* record = m_msgToSend[k];
    // Without a dispatcher nothing is posted, but the values are committed and the records still
    // return to the pool.
    if (dispatcher != nullptr) dispatcher->PostNotification(record->msg, sender, record);
    // Returned only after its post, so the observers read a record that is not yet up for reuse.
    m_changeDataStack.push_back(record);
  }
  m_posting = false;
  m_msgToSend.clear();
}

}  // namespace vornel
