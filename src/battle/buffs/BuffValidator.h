#pragma once

namespace marrowKite::battle {

// The payload of "MSG_BUFF_VALIDATE": an observer refuses the buff by clearing isValidated.
// Validators are pooled in one process-wide stack, so a validation does not allocate once warm.
class BuffValidator {
 public:
  // A validator from the pool (or a new one) set to (buffID, validated).
  static BuffValidator* Obtain(int buffID);
  // Back to the pool; the pointer must not be used afterwards.
  static void Release(BuffValidator* validator);
  // Validators waiting in the pool (tests).
  static int PoolCount();

  int buffID = 0;
  bool isValidated = true;
};

}  // namespace marrowKite::battle
