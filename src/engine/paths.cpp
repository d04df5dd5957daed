/*
 * Chooses the folder for the player's files and creates it on demand. DataDirectory gathers the
 * override and the environment into Sources, and ResolveDataDirectory chooses from those alone.
 * Only the override is remembered between calls, so a later SetDataDirectory shows in the next
 * lookup.
 */
#include "engine/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "engine/memory_folder.h"

namespace torchward::engine {
namespace {

// A static inside a function is built on first use, so it is ready whichever caller comes first.
std::filesystem::path& Override() {
  static std::filesystem::path path;
  return path;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// $HOME, else the account's home folder (services and some sandboxes run without HOME).
std::string HomeFolder() {
  std::string home = Environment("HOME");
  if (home.empty()) {
    // getpwuid's record may be overwritten by a later call, so the folder is copied out at once.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
      home = entry->pw_dir;
    }
  }
  return home;
}

}  // namespace

std::filesystem::path Paths::ResolveDataDirectory(const Sources& sources) {
  if (!sources.override.empty()) {
    return sources.override;
  }
  if (!sources.torchwardDataDir.empty()) {
    return sources.torchwardDataDir;
  }
  // The base directory convention ignores a relative XDG_DATA_HOME.
  if (const std::filesystem::path xdg(sources.xdgDataHome); xdg.is_absolute()) {
    return xdg / "torchward";
  }
  if (!sources.home.empty()) {
    return std::filesystem::path(sources.home) / ".local" / "share" / "torchward";
  }
  return "torchward-data";
}

std::filesystem::path Paths::DataDirectory() {
  return ResolveDataDirectory({.override = Override(),
                               .torchwardDataDir = Environment("TORCHWARD_DATA_DIR"),
                               .xdgDataHome = Environment("XDG_DATA_HOME"),
                               .home = HomeFolder()});
}

void Paths::SetDataDirectory(const std::filesystem::path& path) {
  Override() = path;
}

std::filesystem::path Paths::EnsureDataDirectory() {
  return MakePrivateDirectory(DataDirectory());
}

std::filesystem::path Paths::MakePrivateDirectory(const std::filesystem::path& directory) {
  if (MemoryFolder::Holding(directory) != nullptr) {
    return directory;  // its files live in memory
  }
  // A folder that already exists keeps the permissions it has.
  if (std::filesystem::is_directory(directory)) {
    return directory;
  }
  // mkdir makes one level only, so the parents must exist first. A bare name such as
  // "torchward-data" has an empty parent and skips this.
  if (const std::filesystem::path parent = directory.parent_path(); !parent.empty()) {
    std::filesystem::create_directories(parent);
  }
  // The folder holds the profile and perhaps credentials: only its owner may look inside.
  if (mkdir(directory.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
    throw std::filesystem::filesystem_error("cannot create the data directory", directory,
                                            std::error_code(errno, std::generic_category()));
  }
  if (!std::filesystem::is_directory(directory)) {
    throw std::filesystem::filesystem_error("the data directory is not a folder", directory,
                                            std::make_error_code(std::errc::not_a_directory));
  }
  return directory;
}

}  // namespace torchward::engine
