#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace torchward::engine {

// What a suspended sequence waits for before its next step.
struct SequenceWait {
  enum class Kind { kNextFrame, kGameTime, kRealtime, kSequence };
  Kind kind = Kind::kNextFrame;
  double until = 0;            // game or real time, for the timed kinds
  std::int64_t frame = 0;      // the frame in which the sequence suspended
  std::uint64_t sequence = 0;  // the sequence awaited, for kSequence
};

// A timed sequence: a coroutine that reads top to bottom, suspended at its waits
// (`co_await Wait(0.25)`, `co_await WaitRealtime(1)`, `co_await NextFrame()`). Calling the
// coroutine function only creates it; Component::StartSequence runs its first step.
class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    SequenceWait wait;
    std::exception_ptr error;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) {
      handle_.destroy();
      handle_ = {};
    }
  }

  Handle handle_;
};

// Names one started sequence; stopping a finished one does nothing.
struct SequenceHandle {
  std::uint64_t id = 0;
  bool operator==(const SequenceHandle&) const = default;
};

// The awaitables. Each records its wait in the promise and suspends.
struct WaitAwaiter {
  SequenceWait::Kind kind;
  double seconds;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds) {
  return {SequenceWait::Kind::kGameTime, seconds};
}
inline WaitAwaiter WaitRealtime(double seconds) {
  return {SequenceWait::Kind::kRealtime, seconds};
}
inline WaitAwaiter NextFrame() {
  return {SequenceWait::Kind::kNextFrame, 0};
}

// `co_await WaitFor(handle)` resumes once that sequence has ended.
struct WaitForAwaiter {
  SequenceHandle awaited;

  bool await_ready() const noexcept;
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};
inline WaitForAwaiter WaitFor(SequenceHandle handle) {
  return {handle};
}

}  // namespace torchward::engine
