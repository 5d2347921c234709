#pragma once

#include <cstdint>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"

namespace engine {

// Runs every started routine. Main thread only; driven by the App once per frame.
class RoutineScheduler {
 public:
  // Takes the routine, runs it up to its first wait, and keeps it when it has not finished.
  // Returns the id for Stop, or none when it finished at once or could not start.
  static RoutineId Start(Behaviour& host, Routine routine);
  // Ends the routine without resuming it (its frame is freed; if it is running right now, as
  // soon as it next waits). Unknown ids are ignored.
  static void Stop(RoutineId id);
  // The same, only when the routine was started on `host`.
  static void Stop(RoutineId id, const Behaviour& host);
  static void StopAll(const Behaviour& host);
  // Advances, in start order, every routine whose wait is over and which has not advanced in
  // frame `frame` yet. Routines of hosts that are gone, inactive or being destroyed do not run.
  static void Advance(std::int64_t frame);
  // Number of routines still held (finished ones are dropped at the next Advance).
  static std::size_t Count();
  static bool IsRunning(RoutineId id);
  // True while some routine's code is executing (loads then wait for the end of the frame).
  static bool InsideRoutine() { return s_depth > 0; }
  // Frees every routine (tests; scene teardown uses StopAll).
  static void Reset();

 private:
  struct Task {
    Handle<Behaviour> host;
    Routine::CoHandle root;
    std::int64_t lastFrame = -1;
    std::uint32_t id = 0;
    bool running = false;
    bool finished = false;
  };
  static std::vector<Task>& Tasks();
  static Task* FindTask(std::uint32_t id);
  static bool Ready(const Routine::promise_type& root);
  // Resumes task `index`; frees it when it finished or was stopped meanwhile; rethrows errors.
  static void ResumeAt(std::size_t index, std::int64_t frame);
  static void Compact();
  static inline int s_depth = 0;
};

}  // namespace engine
