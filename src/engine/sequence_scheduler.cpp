/*
 * Runs coroutines step by step for the components that own them. Start takes the frame over and
 * runs it at once to its first wait; the awaiters write what is waited for into the promise, and
 * ResumeDue later checks that before resuming. Stopping, finishing or losing the owner only marks
 * an entry as stopped. Compact frees marked entries, and only while depth_ is 0, because a step or
 * a frame's destructor may call back into the scheduler.
 */
#include "engine/sequence_scheduler.h"

#include <algorithm>
#include <string>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/time.h"

namespace torchward::engine {
namespace {

// Keeps the depth counter right even when a step throws past us.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

void WaitAwaiter::await_suspend(Sequence::Handle handle) const {
  const Time& time = Runtime::Current().GetTime();
  SequenceWait& wait = handle.promise().wait;
  wait.kind = kind;
  wait.frame = time.FrameCount();
  // Wait(0.25) awaited at game time 10 is due from 10.25. NextFrame also lands here with 0
  // seconds, but IsDue ignores its value.
  wait.until = kind == SequenceWait::Kind::kRealtime ? time.RealtimeSinceStart() + seconds
                                                     : time.TimeSinceStart() + seconds;
}

// An empty handle counts as ended, since ids start at 1, so awaiting it carries on without
// suspending.
bool WaitForAwaiter::await_ready() const noexcept {
  return !Runtime::Current().Sequences().IsRunning(awaited);
}

void WaitForAwaiter::await_suspend(Sequence::Handle handle) const {
  SequenceWait& wait = handle.promise().wait;
  wait.kind = SequenceWait::Kind::kSequence;
  wait.sequence = awaited.id;
  wait.frame = Runtime::Current().GetTime().FrameCount();
}

SequenceScheduler::~SequenceScheduler() {
  for (auto& entry : entries_) {
    if (entry->handle) {
      entry->handle.destroy();
    }
  }
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
  // Release empties the Sequence, so from here on a path that does not store the frame must
  // destroy it itself.
  Sequence::Handle handle = sequence.Release();
  if (!handle) {
    return {};
  }
  if (!owner.IsActiveAndEnabled()) {
    Log::Warning("A sequence was started on a disabled component; it does not run");
    handle.destroy();
    return {};
  }
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = &owner;
  entry->ownerRef = WeakRef<const Component>(&owner, owner.Life());
  entry->handle = handle;
  Entry& started = *entry;
  entries_.push_back(std::move(entry));
  // Copied before Compact, which frees the entry if the first step already ran to its end.
  const SequenceHandle result{started.id};
  {
    DepthGuard guard(depth_);
    Step(started);
  }
  Compact();
  return result;
}

SequenceScheduler::Entry* SequenceScheduler::Find(std::uint64_t id) const {
  for (const auto& entry : entries_) {
    if (entry->id == id && !entry->stopped && entry->handle) {
      return entry.get();
    }
  }
  return nullptr;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
  if (Entry* entry = Find(handle.id)) {
    // A sequence that stops itself still runs on to its next wait or its end; it is just never
    // resumed again.
    entry->stopped = true;
    Compact();
  }
}

void SequenceScheduler::StopAll(const Component& owner) {
  for (auto& entry : entries_) {
    if (entry->owner == &owner) {
      entry->stopped = true;
    }
  }
  Compact();
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
  return Find(handle.id) != nullptr;
}

std::size_t SequenceScheduler::RunningCount() const {
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped && e->handle; }));
}

bool SequenceScheduler::IsDue(const Entry& entry) const {
  const SequenceWait& wait = entry.handle.promise().wait;
  // A sequence never takes two steps in one frame, whatever it waits for.
  if (wait.frame >= time_.FrameCount()) {
    return false;
  }
  // Floating sums of fixed frame steps drift; a microsecond of slack keeps 0.25 s at 15 frames.
  constexpr double kSlack = 1e-6;
  switch (wait.kind) {
    case SequenceWait::Kind::kNextFrame:
      return true;
    case SequenceWait::Kind::kGameTime:
      return time_.TimeSinceStart() + kSlack >= wait.until;
    case SequenceWait::Kind::kRealtime:
      return time_.RealtimeSinceStart() + kSlack >= wait.until;
    case SequenceWait::Kind::kSequence:
      // A sequence that ended earlier in this pass already counts as not running, so a waiter
      // further down the list can go on in the same frame, while one above it waits for the next
      // pass.
      return !IsRunning({wait.sequence});
  }
  return true;
}

void SequenceScheduler::Step(Entry& entry) {
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
  if (entry.handle.done()) {
    Finish(entry);
  }
}

void SequenceScheduler::Finish(Entry& entry) {
  if (const std::exception_ptr error = entry.handle.promise().error) {
    Log::Error("A sequence ended with an exception: " + Describe(error));
  }
  entry.stopped = true;
}

void SequenceScheduler::ResumeDue() {
  {
    DepthGuard guard(depth_);
    // Sequences started during this pass already ran their first step; they wait for the next.
    const std::size_t count = entries_.size();
    // Goes by index because a step may call Start, whose push_back can reallocate the vector. The
    // Entry reference stays valid: entries live on the heap and none is erased while depth_ is
    // above 0.
    for (std::size_t i = 0; i < count; ++i) {
      Entry& entry = *entries_[i];
      if (entry.stopped || !entry.handle) {
        continue;
      }
      if (!entry.ownerRef) {
        entry.stopped = true;
        continue;
      }
      if (IsDue(entry)) {
        Step(entry);
      }
    }
  }
  Compact();
}

void SequenceScheduler::Compact() {
  if (depth_ > 0) {
    return;  // a step is on the stack; its frame must stay alive until it returns
  }
  // Entries leave the list before their frames are destroyed, so a destructor that stops its own
  // sequence finds no entry and the frame is not destroyed twice.
  std::vector<Sequence::Handle> ended;
  std::erase_if(entries_, [&ended](const std::unique_ptr<Entry>& entry) {
    if (!entry->stopped || entry->running) {
      return false;
    }
    if (entry->handle) {
      ended.push_back(entry->handle);
    }
    return true;
  });
  if (ended.empty()) {
    return;
  }
  {
    // A frame's locals may stop or start sequences as they go: the list is not walked then,
    // and what they stop is freed below, once these frames are gone.
    DepthGuard guard(depth_);
    for (const Sequence::Handle handle : ended) {
      handle.destroy();
    }
  }
  Compact();
}

}  // namespace torchward::engine
