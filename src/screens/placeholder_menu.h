#pragma once

namespace torchward::engine {
class Scene;
}

namespace torchward {

// A stand-in "Menu" scene until the real main menu exists: the title, a row of face-down
// cards and a "PlayGame" button that logs "Play pressed". It lets the window, the renderer and
// the input be seen working end to end.
void BuildPlaceholderMenu(engine::Scene& scene);

}  // namespace torchward
