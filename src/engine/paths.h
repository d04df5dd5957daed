#pragma once

#include <filesystem>
#include <string>

namespace torchward::engine {

// Where the player's own files live (profile, prefs, embedded backend, settings,
// screenshots). Static because the whole process shares one data directory; `--data-dir`
// sets the override once at start-up, before anything reads it.
class Paths {
 public:
  // What the data directory is chosen from; an empty value counts as unset.
  struct Sources {
    std::filesystem::path override;
    std::string torchwardDataDir;  // $TORCHWARD_DATA_DIR
    std::string xdgDataHome;       // $XDG_DATA_HOME
    std::string home;              // $HOME
  };

  // The choice itself, free of the real environment: the override, else $TORCHWARD_DATA_DIR,
  // else $XDG_DATA_HOME/torchward when that is absolute, else $HOME/.local/share/torchward,
  // else "torchward-data" in the working folder when there is no home at all.
  static std::filesystem::path ResolveDataDirectory(const Sources& sources);

  static std::filesystem::path DataDirectory();
  // What `--data-dir` sets; an empty path removes the override.
  static void SetDataDirectory(const std::filesystem::path& path);
  // Creates the data directory (mode 0700, parents as needed) and returns it. Throws
  // std::filesystem::filesystem_error when it cannot be created.
  static std::filesystem::path EnsureDataDirectory();
  // Creates a folder only its owner may enter (its parents as usual) unless it exists.
  // Throws std::filesystem::filesystem_error when it cannot be created.
  static std::filesystem::path MakePrivateDirectory(const std::filesystem::path& directory);
};

}  // namespace torchward::engine
