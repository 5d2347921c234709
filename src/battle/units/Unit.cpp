#include "battle/units/Unit.h"

#include "battle/units/UnitSystem.h"

namespace vornel {

namespace {
// Process-wide and never reset: a UID names one unit for the life of the process.
int s_nextUID = 0;
}  // namespace

Unit::Unit() : UID(s_nextUID++) {}

Unit::~Unit() {
  if (m_unitSystem != nullptr) m_unitSystem->ForgetEntity(this);
}

int Unit::PeekNextUID() {
  return s_nextUID;
}

bool Unit::HandleMessage(const corvid::AI::Telegram& telegram) {
  (void)telegram;
  return false;
}

void Unit::Update(float deltaTime) {
  (void)deltaTime;
}

void Unit::Clear() {}

void Unit::UpdateLogic(int deltaTime) {
  (void)deltaTime;
}

void Unit::LateUpdateLogic() {}

}  // namespace vornel
