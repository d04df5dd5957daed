#pragma once

#include <string>

namespace torchward {

// A screen component's own part of the headless driver's state: what a test needs to see of
// the screen (the hero shown on the selection screen, the calendar's days on the menu ...), as
// the text of one JSON object. The driver merges the objects of every such component of the
// active screen into the state's member "screen".
class ScreenStateSource {
 public:
  virtual ~ScreenStateSource() = default;
  virtual std::string ScreenStateJson() const = 0;
};

}  // namespace torchward
