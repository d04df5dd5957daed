#pragma once

#include <string>
#include <vector>

namespace torchward {

// What a dialogue box says: the speaker's name and the sentences, in reading order.
struct Dialogue {
  std::string name;
  std::vector<std::string> sentences;
};

}  // namespace torchward
