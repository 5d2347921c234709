/*
 * Recycles message records through one static first-in, first-out queue. Obtain takes a record out
 * or allocates one, Release resets it and puts it back, and Discard frees it instead; the m_pooled
 * flag tells which side owns it.
 */
#include "core/MsgData.h"

#include "core/RingQueue.h"

#include <stdexcept>

namespace vornel {

// The static pool `m_msgQueue`; it frees what it holds at exit.
struct MsgDataPool {
  RingQueue<MsgData*> m_msgQueue;

  ~MsgDataPool() { Clear(); }
  void Clear() {
    while (!m_msgQueue.Empty()) delete m_msgQueue.Pop();
  }
  static void Delete(MsgData* record) { delete record; }
  static MsgData* Make() { return new MsgData(); }

  static MsgDataPool& Get() {
    static MsgDataPool pool;
    return pool;
  }
};

MsgData* MsgData::Obtain() {
  auto& queue = MsgDataPool::Get().m_msgQueue;
  if (queue.Empty()) return MsgDataPool::Make();
  MsgData* record = queue.Pop();
  record->m_pooled = false;
  return record;
}

void MsgData::Release() {
  // Queuing a record twice would let two Obtain calls return the same object.
  if (m_pooled) throw std::logic_error("MsgData::Release: the record is already in the pool");
  // Resetting here rather than in Obtain means that waiting records already hold defaults and no
  // stale data reference.
  Reset();
  m_pooled = true;
  MsgDataPool::Get().m_msgQueue.Push(this);
}

void MsgData::Discard(MsgData* record) {
  if (record == nullptr) return;
  // Freeing a queued record would leave a dangling pointer in the pool.
  if (record->m_pooled) throw std::logic_error("MsgData::Discard: the record is in the pool");
  MsgDataPool::Delete(record);
}

std::size_t MsgData::PoolCount() {
  return MsgDataPool::Get().m_msgQueue.Size();
}

void MsgData::ClearPool() {
  MsgDataPool::Get().Clear();
}

void MsgData::Reset() {
  arg1 = arg2 = arg3 = 0;
  boolArg = boolArg2 = false;
  msg1.clear();  // keeps the capacity: refilling a pooled record does not allocate
  msg2.clear();
  float1 = float2 = 0.0f;
  data = nullptr;
}

}  // namespace vornel
