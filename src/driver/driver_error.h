#pragma once

#include <stdexcept>

namespace torchward {

// A script command that cannot be carried out: a name no scene, button or catalogue knows, a
// board command outside a run. The script runner reports it with the line and stops.
class DriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace torchward
