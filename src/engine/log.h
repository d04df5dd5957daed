#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace torchward::engine {

enum class LogLevel { kPlain, kWarning, kError };

// The game's log. Lines go to standard error by default; a sink replaces that, and a
// LogCapture collects lines for tests. Main-thread use only.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Plain(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Installs a sink and returns the previous one (an empty sink means standard error).
  static Sink SetSink(Sink sink);
};

// Collects every line written while it lives, and restores the previous sink after.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  // The texts of the lines, optionally only those of one level.
  std::vector<std::string> Texts() const;
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  Log::Sink previous_;
};

}  // namespace torchward::engine
