#pragma once

#include <iosfwd>

namespace torchward::engine {
class Runtime;
}

namespace torchward {

// Exit codes of a script run.
inline constexpr int kScriptFinished = 0;
inline constexpr int kScriptRefused = 2;

// Plays a headless script, one command a line, on a runtime whose scenes are registered and
// whose first scene is asked for. The script begins once that scene has had its first frame,
// as a player meets it. State lines go to `out` as they are asked for; the first line that
// cannot be read or carried out prints "line N: <why>" to `errors` and ends the run with
// kScriptRefused. The end of the script ends it with kScriptFinished. A failure of the game
// itself is not the script's: it passes through as thrown.
int RunScript(engine::Runtime& runtime, std::istream& script, std::ostream& out,
              std::ostream& errors);
// The same on standard output and standard error.
int RunScript(engine::Runtime& runtime, std::istream& script);

}  // namespace torchward
