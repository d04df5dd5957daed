/*
 * Routes each log line to one process-wide sink, or to standard error while that sink is empty.
 * The level shorthands all go through Write, which looks the sink up on every call. LogCapture
 * installs itself as the sink and puts the previous one back on destruction.
 */
#include "engine/log.h"

#include <cstdio>
#include <utility>

namespace torchward::engine {
namespace {

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::kWarning:
      return "warning: ";
    case LogLevel::kError:
      return "error: ";
    case LogLevel::kPlain:
      break;
  }
  return "";
}

}  // namespace

void Log::Plain(std::string_view text) {
  Write(LogLevel::kPlain, text);
}
void Log::Warning(std::string_view text) {
  Write(LogLevel::kWarning, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::kError, text);
}

void Log::Write(LogLevel level, std::string_view text) {
  if (const Sink& sink = CurrentSink()) {
    sink(level, text);
    return;
  }
  // The view need not end in a null byte, so its length goes along as the precision.
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
  return std::exchange(CurrentSink(), std::move(sink));
}

LogCapture::LogCapture()
    : previous_(Log::SetSink([this](LogLevel level, std::string_view text) {
        // The text is copied because the view may not outlive this call.
        lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() {
  // Captures that overlap must end in reverse order of creation, or an outdated sink comes back.
  Log::SetSink(std::move(previous_));
}

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> texts;
  for (const Line& line : lines_) {
    texts.push_back(line.text);
  }
  return texts;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> texts;
  for (const Line& line : lines_) {
    if (line.level == level) {
      texts.push_back(line.text);
    }
  }
  return texts;
}

bool LogCapture::Contains(std::string_view text) const {
  for (const Line& line : lines_) {
    if (line.text == text) {
      return true;
    }
  }
  return false;
}

}  // namespace torchward::engine
