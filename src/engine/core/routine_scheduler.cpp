/*
 * Owns the coroutines of components and drives them from wait to wait. start runs a routine up to
 * its first wait, resumeDue continues those whose wait is over, and a finished routine wakes its
 * waiters directly. Routines can start and stop others while they run, so calls nest: depth_
 * counts the nesting, and ended entries stay in entries_ until it is back to 0.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "platform/component.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"

namespace bay {

RoutineScheduler::~RoutineScheduler() { stopEverything(); }

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  // Entries live on the heap so that references to them survive when a nested start grows the
  // vector.
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = &owner;
  entry->coroutine = h;
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  // Copied before resume, which may finish the routine and sweep its entry away.
  RoutineHandle handle{e.id};
  resume(e);
  return handle;
}

RoutineScheduler::Entry* RoutineScheduler::findEntry(std::uint64_t id) const {
  for (auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

// Destroying the coroutine also destroys its locals, so it has to be suspended, not running.
// Calling this twice is harmless because the handle is cleared.
void RoutineScheduler::finish(Entry& e) {
  if (e.coroutine) e.coroutine.destroy();
  e.coroutine = {};
  e.stopped = true;
}

void RoutineScheduler::resume(Entry& e) {
  ++depth_;
  // A routine that waits on one that has already ended carries on at once.
  for (;;) {
    e.resuming = true;
    e.coroutine.resume();
    e.resuming = false;
    if (e.stopped) break;  // stopped itself while running
    RoutinePromise& p = e.coroutine.promise();
    if (e.coroutine.done()) {
      if (p.error) {
        std::string what = "unknown exception";
        try {
          std::rethrow_exception(p.error);
        } catch (const std::exception& ex) {
          what = ex.what();
        } catch (...) {}
        log_.error("routine of " + std::string(e.owner->typeName()) + " on \"" + e.owner->object().path() +
                   "\" failed: " + what);
      }
      break;
    }
    RoutineWait& w = p.wait;
    // Timed waits last at least until a later frame, even for 0 seconds. This also keeps a routine
    // woken earlier in the phase from being resumed twice.
    e.suspendFrame = time_.frameCount();
    // A wait of 0.5 begun at game time 2.0 ends in the first later frame whose time is 2.5 or
    // more.
    if (w.kind == RoutineWait::Kind::GameSeconds) e.deadline = time_.gameTime() + w.seconds;
    if (w.kind == RoutineWait::Kind::RealSeconds) e.deadline = time_.realTime() + w.seconds;
    if (w.kind == RoutineWait::Kind::Routine && w.child) {
      Routine child(std::exchange(w.child, {}));
      Component& owner = *e.owner;
      w.other = start(owner, std::move(child));
      if (e.stopped) break;  // the child stopped its parent
    }
    if (w.kind == RoutineWait::Kind::Routine && !isRunning(w.other)) continue;
    --depth_;
    return;
  }
  finish(e);
  // Whoever waits on this routine carries on now, in the same phase.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& waiter = *entries_[i];
    if (waiter.stopped || waiter.resuming || !waiter.coroutine) continue;
    const RoutineWait& w = waiter.coroutine.promise().wait;
    if (w.kind == RoutineWait::Kind::Routine && w.other.id == e.id) resume(waiter);
  }
  --depth_;
  if (depth_ == 0) sweep();
}

bool RoutineScheduler::due(const Entry& e) const {
  const RoutineWait& w = e.coroutine.promise().wait;
  bool laterFrame = time_.frameCount() > e.suspendFrame;
  switch (w.kind) {
    case RoutineWait::Kind::NextFrame: return laterFrame;
    case RoutineWait::Kind::GameSeconds: return laterFrame && time_.gameTime() >= e.deadline;
    case RoutineWait::Kind::RealSeconds: return laterFrame && time_.realTime() >= e.deadline;
    case RoutineWait::Kind::Until: return laterFrame && (!w.until || w.until());
    // Covers waiting on a routine that was stopped from outside, since stop doesn't wake waiters;
    // they continue at the next resumeDue.
    case RoutineWait::Kind::Routine: return !isRunning(w.other);
    case RoutineWait::Kind::None: return true;
  }
  return true;
}

void RoutineScheduler::resumeDue() {
  ++depth_;
  // Routines started during this phase have already run up to their first wait.
  std::size_t n = entries_.size();
  // While depth_ is above 0 entries are only appended, so the first n indexes stay valid.
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped || e.resuming) continue;
    if (due(e)) resume(e);
  }
  --depth_;
  sweep();
}

void RoutineScheduler::stop(RoutineHandle handle) {
  Entry* e = findEntry(handle.id);
  if (!e || e->stopped) return;
  if (e->resuming) {  // it is running now: it ends when it next suspends
    // A running coroutine can't be destroyed from inside itself, so it is only marked and resume
    // finishes it.
    e->stopped = true;
    return;
  }
  finish(*e);
  if (depth_ == 0) sweep();
}

void RoutineScheduler::stopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e->owner == &owner && !e->stopped) {
      if (e->resuming)
        e->stopped = true;
      else
        finish(*e);
    }
  if (depth_ == 0) sweep();
}

void RoutineScheduler::stopEverything() {
  for (auto& e : entries_)
    if (!e->resuming) finish(*e);
  // At a greater depth a resume further up the stack still refers to an entry, so the list is
  // kept.
  if (depth_ == 0) entries_.clear();
}

void RoutineScheduler::sweep() {
  // A routine stopped while running still has its coroutine, which keeps its entry here until
  // resume calls finish.
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->resuming && !e->coroutine; });
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
  Entry* e = findEntry(handle.id);
  return e && !e->stopped;
}

std::size_t RoutineScheduler::count() const {
  return std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; });
}

}  // namespace bay
