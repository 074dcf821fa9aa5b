// Runs the routines of all components: starts them, resumes the ones whose wait is over in the
// routine phase of each frame, and stops them for good.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/routine.h"

namespace bay {

class Component;
class Log;
class Time;

class RoutineScheduler {
public:
  RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}
  ~RoutineScheduler();

  // Runs the routine until its first wait.
  RoutineHandle start(Component& owner, Routine routine);
  void stop(RoutineHandle handle);
  void stopAll(const Component& owner);
  void stopEverything();
  // The routine phase: resumes every routine whose wait is over.
  void resumeDue();
  bool isRunning(RoutineHandle handle) const;
  std::size_t count() const;

private:
  struct Entry {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle coroutine;
    std::uint64_t suspendFrame = 0;
    double deadline = 0.0;
    bool stopped = false;
    bool resuming = false;
  };
  Entry* findEntry(std::uint64_t id) const;
  void resume(Entry& e);  // resumes once and books the next wait
  bool due(const Entry& e) const;
  void finish(Entry& e);
  void sweep();

  const Time& time_;
  Log& log_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;  // nesting of resume(): entries are swept only at depth 0
};

}  // namespace bay
