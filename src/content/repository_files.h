#pragma once

#include <string>

namespace torchward {

// Where BaseRepository finds its text: the resource folder and the per-user data directory.
class RepositoryFiles {
 public:
  // The full text of the text resource, or an empty text when there is none (logged as a
  // warning, so a missing file is told apart from an empty one).
  static std::string LoadDataAsJson(const std::string& fileName);
  // The per-user data directory as the log lines show it.
  static std::string DataDirectoryText();
};

}  // namespace torchward
