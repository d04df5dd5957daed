#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace torchward {

// Runs a mail command (argv[0] found on PATH, never through a shell) with `mail` on its
// standard input and waits for it, killing it past `limit`. Returns an empty text when it
// exited 0, else what went wrong. Precondition: argv is not empty.
std::string RunMailCommand(const std::vector<std::string>& argv, const std::string& mail,
                           std::chrono::seconds limit);

}  // namespace torchward
