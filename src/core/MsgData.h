#pragma once

#include "core/ObjectRef.h"

#include <cstddef>
#include <string>

namespace vornel {

// The payload record of the message bus. Records are pooled: take one with
// `Obtain()`, fill it and hand it to `MsgManager::SendMessage`, which owns it from then on and
// puts it back after delivery. Handlers must not keep a record (or its `data`) beyond their
// call. Records live on the heap only; there is no public constructor.
class MsgData {
 public:
  int arg1 = 0;
  int arg2 = 0;
  int arg3 = 0;
  bool boolArg = false;
  bool boolArg2 = false;
  std::string msg1;
  std::string msg2;
  float float1 = 0.0f;
  float float2 = 0.0f;
  ObjectRef data;  // any object, not owned (for example a scene anchor for a floating text)

  MsgData(const MsgData&) = delete;
  MsgData& operator=(const MsgData&) = delete;

  // A record from the pool `m_msgQueue` (first in, first out), or a new one when the pool is
  // empty. Every field is at its default. The caller owns it until it sends or releases it.
  static MsgData* Obtain();

  // Resets every field to its default (0, false, empty, none) and puts the record back into
  // the pool. Releasing a record that is already in the pool throws std::logic_error.
  void Release();

  // Frees a record without pooling it (what the bus does with a record it drops undelivered).
  static void Discard(MsgData* record);

  // True while the record waits in the pool (released or already sent).
  bool IsPooled() const { return m_pooled; }

  // Records waiting in the pool. For tests and benchmarks.
  static std::size_t PoolCount();
  // Frees every pooled record (tests that check pooling start from an empty pool).
  static void ClearPool();

 private:
  MsgData() = default;
  ~MsgData() = default;
  void Reset();

  bool m_pooled = false;

  friend struct MsgDataPool;
};

}  // namespace vornel
