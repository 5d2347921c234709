/*
 * Holds the started routines in one list and resumes them frame by frame. Start and Advance both
 * go through ResumeAt, which runs a routine until it parks or ends, then frees it if it ended or
 * was stopped meanwhile. Stopping only flags an entry, so indices stay right during a walk;
 * Compact drops the flagged entries at the end of Advance. A task's root handle owns the coroutine
 * frame.
 */
#include "engine/routines/RoutineScheduler.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/services/Time.h"

namespace engine {

namespace {
std::uint32_t g_nextId = 1;
}

std::vector<RoutineScheduler::Task>& RoutineScheduler::Tasks() {
  static std::vector<Task> tasks;
  return tasks;
}

RoutineScheduler::Task* RoutineScheduler::FindTask(std::uint32_t id) {
  for (auto& t : Tasks()) {
    if (t.id == id && !t.finished) return &t;
  }
  return nullptr;
}

RoutineId RoutineScheduler::Start(Behaviour& host, Routine routine) {
  Routine::CoHandle root = routine.Release();
  if (!root) return {};
  Task task;
  task.host = Handle<Behaviour>(&host);
  task.root = root;
  task.id = g_nextId++;
  // Id 0 means "none", so after 4294967295 the counter wraps past it to 1.
  if (g_nextId == 0) g_nextId = 1;
  // The first resume must enter the outermost body; later Park moves leaf to whichever nested
  // routine is waiting.
  root.promise().leaf = root;
  Tasks().push_back(task);
  const std::uint32_t id = task.id;
  // Storing the current frame as lastFrame holds the routine back for the rest of it: started in
  // frame 7, it is skipped by Advance(7) and considered by Advance(8).
  ResumeAt(Tasks().size() - 1, Time::FrameCount());
  return FindTask(id) != nullptr ? RoutineId{id} : RoutineId{};
}

void RoutineScheduler::ResumeAt(std::size_t index, std::int64_t frame) {
  auto& tasks = Tasks();
  Routine::CoHandle root = tasks[index].root;
  // Root and id are copied because the routine may start others, which can move the task storage.
  const std::uint32_t id = tasks[index].id;
  tasks[index].lastFrame = frame;
  tasks[index].running = true;
  Behaviour* host = tasks[index].host.Get();
  GameObject* previous = Lifecycle::CurrentObject();
  const char* previousPhase = Lifecycle::CurrentPhase();
  if (host != nullptr) Lifecycle::SetCurrent(&host->GetGameObject(), "routine");
  ++s_depth;
  // Returns once the routine parks or its whole chain ends. An exception in a body is kept in its
  // promise, so the restoring lines below still run.
  root.promise().leaf.resume();
  --s_depth;
  Lifecycle::SetCurrent(previous, previousPhase);

  // The list may have grown (and moved) while the routine ran; it may also have been stopped.
  Task* task = nullptr;
  for (auto& t : Tasks()) {
    if (t.id == id) task = &t;
  }
  if (task == nullptr) return;
  task->running = false;
  if (task->finished || root.done()) {
    // Copied out before destroy, since the promise lives in the frame. A stopped routine's error
    // is dropped.
    std::exception_ptr error = task->finished ? nullptr : root.promise().error;
    task->finished = true;
    task->root = {};
    root.destroy();
    if (error) {
      // The report names the routine's object, not whoever was current around it.
      if (host != nullptr) Lifecycle::SetCurrent(&host->GetGameObject(), "routine");
      std::rethrow_exception(error);
    }
  }
}

void RoutineScheduler::Stop(RoutineId id, const Behaviour& host) {
  const Handle<Behaviour> target(const_cast<Behaviour*>(&host));
  for (auto& t : Tasks()) {
    if (t.id == id.value && !t.finished && t.host == target) {
      Stop(id);
      return;
    }
  }
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& t : Tasks()) {
    if (t.id != id.value || t.finished) continue;
    t.finished = true;
    // A running frame cannot be freed under itself; it is freed once it next waits.
    if (!t.running && t.root) {
      t.root.destroy();
      t.root = {};
    }
    return;
  }
}

void RoutineScheduler::StopAll(const Behaviour& host) {
  const Handle<Behaviour> target(const_cast<Behaviour*>(&host));
  for (auto& t : Tasks()) {
    if (t.finished || !(t.host == target)) continue;
    t.finished = true;
    if (!t.running && t.root) {
      t.root.destroy();
      t.root = {};
    }
  }
}

bool RoutineScheduler::Ready(const Routine::promise_type& root) {
  switch (root.wait.kind) {
    case RoutineWait::Kind::kNone:
    case RoutineWait::Kind::kNextFrame:
      return true;
    case RoutineWait::Kind::kSeconds:
      return Time::ElapsedTime() >= root.wait.until;
    case RoutineWait::Kind::kSecondsRealtime:
      return Time::UnscaledTime() >= root.wait.until;
    case RoutineWait::Kind::kUntil:
      return root.wait.predicate(root.wait.predicateState);
  }
  return true;
}

void RoutineScheduler::Advance(std::int64_t frame) {
  auto& tasks = Tasks();
  // Routines started during this walk already ran their first step: leave them.
  const std::size_t count = tasks.size();
  for (std::size_t i = 0; i < count; ++i) {
    Task& t = tasks[i];
    // lastFrame also lets a second call with the same frame, after an error left this loop, go on
    // with the routines not yet advanced.
    if (t.finished || t.running || t.lastFrame >= frame) continue;
    Behaviour* host = t.host.Get();
    if (host == nullptr || host->IsDestroying() || host->GetGameObject().IsDestroying() ||
        !host->GetGameObject().ActiveInHierarchy()) {
      continue;
    }
    if (!Ready(t.root.promise())) continue;
    // Passed by index, as an Until predicate may just have started a routine and moved the
    // storage.
    ResumeAt(i, frame);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  auto& tasks = Tasks();
  std::size_t keep = 0;
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    Task& t = tasks[i];
    if (t.finished) {
      if (t.root && !t.running) t.root.destroy();
      // An entry that is still running stays, because ResumeAt looks it up by id afterwards to
      // free its frame.
      if (!t.running) continue;
    }
    tasks[keep++] = t;
  }
  tasks.resize(keep);
}

std::size_t RoutineScheduler::Count() {
  std::size_t n = 0;
  for (const auto& t : Tasks()) n += t.finished ? 0 : 1;
  return n;
}

bool RoutineScheduler::IsRunning(RoutineId id) {
  return FindTask(id.value) != nullptr;
}

void RoutineScheduler::Reset() {
  auto& tasks = Tasks();
  for (auto& t : tasks) {
    if (t.root && !t.running) t.root.destroy();
    t.root = {};
  }
  tasks.clear();
}

}  // namespace engine
