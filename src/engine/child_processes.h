#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace torchward::engine {

// The processors this process may run on (its affinity, as `taskset` narrows it); at least 1.
int UsableProcessors();

// Runs work(0) to work(count - 1) at once, each in a child process of its own that starts as a
// copy of this one, and returns what each returned, in order; none for a child that threw or
// died. Each child leaves with _exit, running no exit hooks of the parent's. Call it before
// this process starts threads of its own (a child gets only the calling one).
std::vector<std::optional<std::string>> RunInChildProcesses(
    int count, const std::function<std::string(int)>& work);

}  // namespace torchward::engine
