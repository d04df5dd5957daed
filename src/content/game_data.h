#pragma once

#include <vector>

namespace torchward {

// The wrapper of one content file: its records in file order. The file's only member,
// "gameData", carries them.
template <class T>
struct GameData {
  std::vector<T> gameData;
};

}  // namespace torchward
