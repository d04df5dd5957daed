#pragma once

// Records what ClientApi calls answered and where: the answers must come on the main thread,
// inside a frame's drain of the main-thread queue.
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

#include "engine/main_thread_queue.h"
#include "services/client_api.h"

namespace torchward::testing {

// What one call answered, and whether every answer came on the main thread inside Drain.
template <class Result>
struct Outcome {
  int results = 0;
  int errors = 0;
  std::optional<Result> result;
  std::optional<PlayFabError> error;
  bool deliveredInDrain = true;
};

// The main thread's side of a client under test: its queue, and frames that drain it.
class ClientAnswers {
 public:
  template <class Result>
  std::pair<ResultCallback<Result>, ErrorCallback> Record(Outcome<Result>& outcome) {
    auto where = [this, &outcome] {
      if (!draining || std::this_thread::get_id() != mainThread) {
        outcome.deliveredInDrain = false;
      }
    };
    return {[&outcome, where](const Result& result) {
              where();
              ++outcome.results;
              outcome.result = result;
            },
            [&outcome, where](const PlayFabError& error) {
              where();
              ++outcome.errors;
              outcome.error = error;
            }};
  }

  void Drain() {
    draining = true;
    queue.Drain();
    draining = false;
  }

  // Runs frames until `done` holds; false when the answers never came.
  bool DrainUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) {
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Drain();
    }
    return true;
  }

  template <class Result>
  bool Answered(const Outcome<Result>& outcome) {
    return DrainUntil([&] { return outcome.results + outcome.errors > 0; });
  }

  engine::MainThreadQueue queue;
  bool draining = false;
  const std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace torchward::testing
