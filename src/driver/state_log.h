#pragma once

#include <string>
#include <vector>

#include "engine/log.h"

namespace torchward {

// The log lines a script's `state` reports: while it lives, every line written is kept (and
// still goes where it went before, standard error by default) until Take hands them over.
class StateLog {
 public:
  StateLog();
  ~StateLog();
  StateLog(const StateLog&) = delete;
  StateLog& operator=(const StateLog&) = delete;

  // The texts written since the last Take, oldest first.
  std::vector<std::string> Take();

 private:
  std::vector<std::string> lines_;
  engine::Log::Sink previous_;
};

}  // namespace torchward
