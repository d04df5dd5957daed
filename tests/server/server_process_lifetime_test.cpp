// A torchward-server a test starts never outlives it: the owner's end kills and reaps it, and a
// test program that aborts, exits at once or is killed, running no destructor, takes its
// servers with it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/server_process.h"
#include "support/temporary_directory.h"

namespace torchward::testing {
namespace {

std::vector<std::string> Arguments(const ServerProcess& server) {
  return {"--listen", "127.0.0.1:0", "--title-id", "TWLIFE", "--db", server.File("db.sqlite")};
}

// Whether the process is gone or only a zombie left for its new parent to reap, within a
// generous wait for the kernel to deliver the signal.
bool EndsSoon(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string skip;
    std::string state;
    if (!(stat >> skip >> skip >> state) || state == "Z" || state == "X") {
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST(ServerProcessLifetime, TheOwnersEndKillsAndReapsTheServer) {
  ASSERT_NE(kServerBinary, nullptr);
  pid_t pid = -1;
  {
    ServerProcess server;
    server.Start(kServerBinary, Arguments(server));
    pid = server.Pid();
    ASSERT_EQ(kill(pid, 0), 0);
  }
  // Reaped by its owner: not even a zombie is left.
  EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1);
  EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(pid)));
}

TEST(ServerProcessLifetime, TheServerEndsWithATestProgramThatEndsWithoutItsDestructors) {
  // The dying program is a fork of this one, so that it can leave the server's pid in this
  // test's folder.
  ASSERT_NE(kServerBinary, nullptr);
  GTEST_FLAG_SET(death_test_style, "fast");
  TemporaryDirectory folder;
  struct Case {
    const char* how;
    std::function<void()> end;
    std::function<bool(int)> ended;
  };
  const std::vector<Case> cases = {
      {"abort", [] { std::abort(); }, ::testing::KilledBySignal(SIGABRT)},
      {"_exit", [] { _exit(3); }, ::testing::ExitedWithCode(3)},
      {"SIGKILL", [] { raise(SIGKILL); }, ::testing::KilledBySignal(SIGKILL)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const std::filesystem::path pidFile = folder.Path() / (std::string(c.how) + ".pid");
    EXPECT_EXIT(
        {
          ServerProcess server;
          server.Start(kServerBinary, Arguments(server));
          std::ofstream(pidFile) << server.Pid() << std::flush;
          c.end();
        },
        c.ended, "");
    pid_t pid = -1;
    std::ifstream(pidFile) >> pid;
    ASSERT_GT(pid, 0) << "the server did not start";
    if (!EndsSoon(pid)) {
      ADD_FAILURE() << "torchward-server " << pid << " outlived its test program";
      kill(pid, SIGKILL);
    }
  }
}

}  // namespace
}  // namespace torchward::testing
