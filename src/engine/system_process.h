#pragma once

#include <filesystem>

namespace torchward::engine {

// What the operating system tells about processes: this one's id and program file, and
// whether another one still runs. Used to name files after their writer and to tell the
// leftovers of a killed writer from the files of one that is still at work.

// This process's id.
long long CurrentProcessId();

// Whether a process with this id runs now, ours included. An id that cannot be a process
// is not running; one that runs under another user is.
bool ProcessIsRunning(long long id);

// The running program's file: the operating system's answer, else `argv0` made absolute;
// empty when neither is known.
std::filesystem::path ExecutablePath(const char* argv0);

}  // namespace torchward::engine
