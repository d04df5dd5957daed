#pragma once

// A test's hand on the engine's file calls: while a FileCallFaults lives, every call passes
// through it in order, and the calls it is told to fail fail as a full disk, a failing device
// or a read-only folder would, the same for root as for a user.
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/system_files.h"

namespace torchward::testing {

class FileCallFaults final : public engine::FileCallInterceptor {
 public:
  FileCallFaults() : previous_(engine::ReplaceFileCallInterceptorForTesting(this)) {}
  ~FileCallFaults() override { engine::ReplaceFileCallInterceptorForTesting(previous_); }
  FileCallFaults(const FileCallFaults&) = delete;
  FileCallFaults& operator=(const FileCallFaults&) = delete;

  // Fails every later `call` on a file whose name, or new name, holds `nameHolds` (empty:
  // every file) with `error`.
  void Fail(engine::FileCall call, std::string nameHolds = {},
            std::error_code error = {EIO, std::generic_category()}) {
    const std::lock_guard lock(mutex_);
    faults_.push_back({call, std::move(nameHolds), error});
  }
  // Lets every call through again; the calls seen are kept.
  void Heal() {
    const std::lock_guard lock(mutex_);
    faults_.clear();
  }

  // Every call seen so far, the failed ones included, oldest first.
  std::vector<engine::FileCallEvent> Calls() const {
    const std::lock_guard lock(mutex_);
    return calls_;
  }
  // The calls seen so far of one kind.
  std::vector<engine::FileCallEvent> Calls(engine::FileCall call) const {
    std::vector<engine::FileCallEvent> found;
    for (const engine::FileCallEvent& event : Calls()) {
      if (event.call == call) {
        found.push_back(event);
      }
    }
    return found;
  }

  std::error_code Intercept(const engine::FileCallEvent& event) override {
    const std::lock_guard lock(mutex_);
    calls_.push_back(event);
    for (const Fault& fault : faults_) {
      if (fault.call == event.call &&
          (Holds(event.path, fault.nameHolds) || Holds(event.newName, fault.nameHolds))) {
        return fault.error;
      }
    }
    return {};
  }

 private:
  struct Fault {
    engine::FileCall call;
    std::string nameHolds;
    std::error_code error;
  };

  static bool Holds(const std::filesystem::path& path, const std::string& part) {
    return !path.empty() && path.filename().string().find(part) != std::string::npos;
  }

  mutable std::mutex mutex_;
  std::vector<engine::FileCallEvent> calls_;
  std::vector<Fault> faults_;
  engine::FileCallInterceptor* previous_;
};

}  // namespace torchward::testing
