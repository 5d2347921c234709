#include "battle/buffs/BuffValidator.h"

#include <memory>
#include <vector>

namespace marrowKite::battle {

namespace {
// Taken and returned at the back: a double-ended queue cycling one validator would free and
// allocate a block every few dozen validations.
std::vector<std::unique_ptr<BuffValidator>>& Pool() {
  static std::vector<std::unique_ptr<BuffValidator>> pool;
  return pool;
}
}  // namespace

BuffValidator* BuffValidator::Obtain(int id) {
  auto& pool = Pool();
  BuffValidator* validator = nullptr;
  if (pool.empty()) {
    validator = new BuffValidator();
  } else {
    validator = pool.back().release();
    pool.pop_back();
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
