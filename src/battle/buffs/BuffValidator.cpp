#include "battle/buffs/BuffValidator.h"

#include <deque>
#include <memory>

namespace marrowKite::battle {

namespace {
std::deque<std::unique_ptr<BuffValidator>>& Pool() {
  static std::deque<std::unique_ptr<BuffValidator>> pool;
  return pool;
}
}  // namespace

BuffValidator* BuffValidator::Obtain(int id) {
  auto& pool = Pool();
  BuffValidator* validator = nullptr;
  if (pool.empty()) {
    validator = new BuffValidator();
  } else {
    validator = pool.front().release();
    pool.pop_front();
  }
  validator->buffID = id;
  validator->isValidated = true;
  return validator;
}

void BuffValidator::Release(BuffValidator* validator) {
  if (validator == nullptr) return;
  Pool().emplace_back(validator);
}

int BuffValidator::PoolCount() {
  return static_cast<int>(Pool().size());
}

}  // namespace marrowKite::battle
