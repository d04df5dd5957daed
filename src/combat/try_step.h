#pragma once

#include <functional>
#include <string_view>

namespace torchward {

// Runs one step of a turn. A fault inside it (a content lookup that finds no record) is
// written to the log as an error and abandons that step only, so the rest of the turn still
// runs and lowers the busy flag. Returns whether the step finished.
bool TryStep(std::string_view step, const std::function<void()>& action);

}  // namespace torchward
