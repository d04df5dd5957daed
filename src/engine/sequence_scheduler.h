#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/life_token.h"
#include "engine/sequence.h"

namespace torchward::engine {

class Component;
class Time;

// Runs the sequences of every component. Each frame, after the components' updates, it
// resumes the sequences whose wait is over, in the order they were started. Sequences
// interleave only at their waits; nothing here is thread-safe, all of it is main-thread work.
class SequenceScheduler {
 public:
  explicit SequenceScheduler(const Time& time) : time_(time) {}
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  SequenceHandle Start(Component& owner, Sequence sequence);
  void Stop(SequenceHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(SequenceHandle handle) const;
  std::size_t RunningCount() const;

  // Resumes every sequence whose wait is over.
  void ResumeDue();

  const Time& GetTime() const { return time_; }

 private:
  struct Entry {
    std::uint64_t id = 0;
    const Component* owner = nullptr;
    WeakRef<const Component> ownerRef;
    Sequence::Handle handle;
    bool stopped = false;
    bool running = false;
  };

  Entry* Find(std::uint64_t id) const;
  bool IsDue(const Entry& entry) const;
  // Runs one step; afterwards the entry is finished, stopped, or waiting again.
  void Step(Entry& entry);
  void Finish(Entry& entry);
  void Compact();

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;
};

}  // namespace torchward::engine
