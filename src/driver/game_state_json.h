#pragma once

#include <string>

namespace torchward::engine {
class Runtime;
}

namespace torchward {

class StateLog;

// The game's state as a script's `state` prints it: one line of JSON, no newline, with the
// members scene, frame, time, busy, monsterSkill, hero, cards, run, couldDownHability,
// couldDownAd, profile, panels and log, in that order. Outside a run (a screen with no turn
// controller) hero is null, cards is empty and the run's flags and counters read as a run
// starts. Looks only: it makes no single instance but the profile holder, which every screen
// has. Requires an open scene.
// The log member takes the lines `log` kept, the state's own reading included.
std::string GameStateJson(engine::Runtime& runtime, StateLog& log);

}  // namespace torchward
