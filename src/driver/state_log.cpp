/*
 * Puts its own sink into the engine's log, which stores each line and then passes it to the sink
 * that was there before. Since the destructor puts that earlier sink back, nested logs must end in
 * the reverse order of their creation.
 */
#include "driver/state_log.h"

#include <cstdio>
#include <utility>

namespace torchward {
namespace {

// Standard error, as the log writes it when no sink is installed.
void WriteToStandardError(engine::LogLevel level, std::string_view text) {
  const char* prefix = level == engine::LogLevel::kWarning ? "warning: "
                       : level == engine::LogLevel::kError ? "error: "
                                                           : "";
  // The length is passed because a string_view need not end in a null character.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

}  // namespace

StateLog::StateLog()
    : previous_(engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
        lines_.emplace_back(text);
        if (previous_) {
          previous_(level, text);
        } else {
          WriteToStandardError(level, text);
        }
      })) {}

StateLog::~StateLog() {
  engine::Log::SetSink(std::move(previous_));
}

std::vector<std::string> StateLog::Take() {
  return std::exchange(lines_, {});
}

}  // namespace torchward
