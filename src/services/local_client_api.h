#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "backend/backend_config.h"
#include "engine/calls_in_flight.h"
#include "engine/clock.h"
#include "engine/main_thread_queue.h"
#include "services/client_api.h"

namespace torchward {

class BackendService;
class SqliteBackendStore;

// The game's own backend, the default when no server is set: the backend service and its
// SQLite file run inside the game, on one worker thread of the client's own, one call at a
// time, in the order they were made. Answers come back through the main-thread queue. A
// successful login's session ticket is kept on the worker and signs the calls after it, so a
// call before any login meets the service's own not-signed-in error. When the file cannot be
// opened (or is no database), one line in the log says why, the file is left as it is, and
// every call answers ServiceUnavailable: the game plays on offline. Calls still waiting or running
// when the client is destroyed are dropped: their callbacks never run.
class LocalClientApi final : public ClientApi {
 public:
  // The store's file in the data directory.
  static constexpr const char* kStoreFileName = "backend.sqlite";

  // The title as the game ships it (ShippedTitleConfig).
  static BackendConfig Config(std::string titleId, const std::filesystem::path& dataDirectory);

  // Keeps the store in kStoreFileName in `dataDirectory`, or in memory when that folder is an
  // open engine::MemoryFolder. The queue and the clock must
  // outlive the client. The file is opened (or created) on the worker, so the constructor does
  // not wait for the disk.
  LocalClientApi(engine::MainThreadQueue& queue, const std::filesystem::path& dataDirectory,
                 BackendConfig config, const engine::Clock& clock = engine::SystemClock());
  ~LocalClientApi() override;
  LocalClientApi(const LocalClientApi&) = delete;
  LocalClientApi& operator=(const LocalClientApi&) = delete;

  bool IsClientLoggedIn() const override;
  void WaitUntilAnswered() override;
  // One call waiting for the worker: defined with the service's calls.
  struct Call;

 protected:
  void Send(AnyClientCall call) override;

 private:
  void Submit(std::unique_ptr<Call> call);
  void Work();
  // Worker only.
  void Open();
  void Perform(std::unique_ptr<Call> call);

  engine::MainThreadQueue& queue_;
  const std::filesystem::path storeFile_;
  const BackendConfig config_;
  const engine::Clock& clock_;
  // Cleared when the client goes, so that answers already posted are dropped.
  std::shared_ptr<std::atomic<bool>> alive_;
  std::atomic<bool> loggedIn_{false};

  std::mutex mutex_;
  std::condition_variable wake_;
  engine::CallsInFlight unanswered_;
  std::deque<std::unique_ptr<Call>> calls_;
  bool stopping_ = false;

  // Worker only: the open store and its service (none when the file cannot be used), and the
  // session ticket of the last login.
  std::unique_ptr<SqliteBackendStore> store_;
  std::unique_ptr<BackendService> service_;
  std::string sessionTicket_;

  std::thread worker_;
};

}  // namespace torchward
