#include "engine/system_process.h"

#include <gtest/gtest.h>

#include "engine/interrupted_write_support.h"

namespace torchward::engine {
namespace {

TEST(SystemProcess, TellsRunningProcessesFromFinishedOnes) {
  EXPECT_TRUE(ProcessIsRunning(CurrentProcessId()));
  EXPECT_TRUE(ProcessIsRunning(1)) << "init runs, whoever may signal it";
  EXPECT_FALSE(ProcessIsRunning(torchward::testing::IdOfAFinishedProcess()));
  // Signalling 0 or a negative id reaches a whole process group, which is no answer here.
  for (const long long notAProcess : {0LL, -1LL, -CurrentProcessId(), 1LL << 40}) {
    EXPECT_FALSE(ProcessIsRunning(notAProcess)) << notAProcess;
  }
}

}  // namespace
}  // namespace torchward::engine
