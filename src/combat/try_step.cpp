/*
 * Runs an action and turns a standard exception into a false result; other thrown types pass
 * through to the caller.
 */
#include "combat/try_step.h"

#include <exception>
#include <string>

#include "engine/log.h"

namespace torchward {

bool TryStep(std::string_view step, const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const std::exception& error) {
    engine::Log::Error(std::string(step) + " was abandoned: " + error.what());
  }
  return false;
}

}  // namespace torchward
