// Routines: work that spans frames, written as C++20 coroutines owned by a component.
//
//   Routine Blinker::blink() {
//     for (;;) { lamp->setActive(!lamp->activeSelf()); co_await WaitSeconds{0.5}; }
//   }
//   ... handle = startRoutine(blink());
//
// A routine runs at once until its first wait, then resumes in the routine phase of a later
// frame. It stops when stopped by handle, by its component's stopAllRoutines(), or when its
// object is deactivated or destroyed; a stopped routine never resumes.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace bay {

// Names one started routine; 0 names none.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine;
struct RoutinePromise;

// What a suspended routine waits for; written by the awaitables below, read by the scheduler.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Until, Routine };
  Kind kind = Kind::None;
  double seconds = 0.0;
  std::function<bool()> until;
  RoutineHandle other;                          // Kind::Routine: wait until it has ended
  std::coroutine_handle<RoutinePromise> child;  // a routine to start first, then wait on
};

struct RoutinePromise {
  RoutineWait wait;
  std::exception_ptr error;

  Routine get_return_object() noexcept;
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { error = std::current_exception(); }
};

// The coroutine type of routines. Owns its coroutine until handed to startRoutine().
class Routine {
public:
  using promise_type = RoutinePromise;
  using Handle = std::coroutine_handle<RoutinePromise>;

  explicit Routine(Handle h) noexcept : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  Handle release() noexcept { return std::exchange(h_, {}); }

  // `co_await other()` inside a routine starts `other` as a routine of the same component and
  // waits until it has ended.
  bool await_ready() const noexcept { return !h_; }
  void await_suspend(Handle waiting) noexcept {
    RoutineWait& w = waiting.promise().wait;
    w = RoutineWait{};
    w.kind = RoutineWait::Kind::Routine;
    w.child = release();
  }
  void await_resume() const noexcept {}

private:
  void reset() noexcept {
    if (h_) {
      h_.destroy();
      h_ = {};
    }
  }
  Handle h_;
};

inline Routine RoutinePromise::get_return_object() noexcept { return Routine(Routine::Handle::from_promise(*this)); }

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  static WaitAwaiter of(RoutineWait::Kind kind, double seconds = 0.0) {
    WaitAwaiter a;
    a.wait.kind = kind;
    a.wait.seconds = seconds;
    return a;
  }
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resume in the next frame.
struct NextFrame {
  detail::WaitAwaiter operator co_await() const { return detail::WaitAwaiter::of(RoutineWait::Kind::NextFrame); }
};
// Resume once this many seconds of game time have passed (frozen while the time scale is 0).
struct WaitSeconds {
  double seconds;
  detail::WaitAwaiter operator co_await() const {
    return detail::WaitAwaiter::of(RoutineWait::Kind::GameSeconds, seconds);
  }
};
// Resume once this many seconds of real time have passed, whatever the time scale.
struct WaitRealSeconds {
  double seconds;
  detail::WaitAwaiter operator co_await() const {
    return detail::WaitAwaiter::of(RoutineWait::Kind::RealSeconds, seconds);
  }
};
// Resume in the first routine phase in which `ready()` is true (a download that finished, say).
// GCC 12 destroys the temporaries of a co_await operand twice: that is why the awaitables that
// own something have a constructor, and why a condition whose lambda owns what it captures (a
// shared_ptr) is named before the wait rather than written inside it.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> condition) : ready(std::move(condition)) {}
  std::function<bool()> ready;
  detail::WaitAwaiter operator co_await() const {
    auto a = detail::WaitAwaiter::of(RoutineWait::Kind::Until);
    a.wait.until = ready;
    return a;
  }
};
// Resume once the routine named by the handle has ended or been stopped.
inline detail::WaitAwaiter operator co_await(RoutineHandle other) {
  auto a = detail::WaitAwaiter::of(RoutineWait::Kind::Routine);
  a.wait.other = other;
  return a;
}

}  // namespace bay
