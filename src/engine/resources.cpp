/*
 * Turns names from content into files below one root folder. Each lookup first passes its name
 * through IsInsideRoot, which judges the spelling without touching the disk; a refused name then
 * gives the same empty result as a missing file. LoadText and SpriteFile look at the disk anew for
 * each accepted name, while ClipsInFolder keeps its listings in a map guarded by a mutex. FindRoot
 * needs no object and supplies a root for the constructor.
 */
#include "engine/resources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "engine/atomic_file.h"
#include "engine/log.h"

namespace torchward::engine {
namespace {

// The error code overload makes a missing or unreachable path answer false instead of throwing.
bool IsRegularFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

bool IsDirectory(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

bool IsClip(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // Lower-casing lets "HIT.WAV" count as a clip. The lambda takes unsigned char because tolower is
  // undefined for negative char values other than EOF.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".wav" || extension == ".ogg";
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Resources::FindRoot(const std::filesystem::path& executablePath) {
  if (const char* configured = std::getenv("TORCHWARD_RESOURCES"); configured && *configured) {
    return configured;
  }
  const std::filesystem::path folder = executablePath.parent_path();
  if (std::filesystem::path beside = folder / "resources"; IsDirectory(beside)) {
    return beside;
  }
  // The ".." is folded as text, so "/usr/bin" leads to "/usr/share/torchward/resources".
  if (std::filesystem::path installed =
          (folder / ".." / "share" / "torchward" / "resources").lexically_normal();
      IsDirectory(installed)) {
    return installed;
  }
  return TORCHWARD_SOURCE_RESOURCES;
}

bool Resources::IsInsideRoot(std::string_view name) {
  // ".." is refused anywhere, even inside a name like "a..b". A rooted path must not pass, because
  // joining it with operator/ would discard root_. An empty name passes: ClipsInFolder takes it as
  // the root folder itself, and the other lookups turn it away beforehand.
  const bool refused =
      name.find("..") != std::string_view::npos || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos || (!name.empty() && name.front() == '/') ||
      std::filesystem::path(name).has_root_path();
  if (refused) {
    Log::Warning("Refused the resource name \"" + std::string(name) +
                 "\": it must name a file inside the resource folder");
  }
  return !refused;
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
  if (name.empty() || !IsInsideRoot(name)) {
    return std::nullopt;
  }
  // The first file that exists decides: when the .json cannot be read, the .txt is not tried. The
  // extension is appended, not swapped, so "level.1" becomes "level.1.json".
  for (const char* extension : {".json", ".txt"}) {
    const std::filesystem::path file = root_ / (std::string(name) + extension);
    if (!IsRegularFile(file)) {
      continue;
    }
    std::optional<std::string> text = ReadWholeFile(file);
    if (!text) {
      Log::Warning("Cannot read the resource " + file.string());
    }
    return text;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> Resources::SpriteFile(std::string_view resourcePath) const {
  if (resourcePath.empty() || !IsInsideRoot(resourcePath)) {
    return std::nullopt;
  }
  std::filesystem::path file = root_ / (std::string(resourcePath) + ".png");
  if (!IsRegularFile(file)) {
    return std::nullopt;
  }
  return file;
}

std::vector<std::filesystem::path> Resources::ClipsInFolder(std::string_view folder) const {
  if (!IsInsideRoot(folder)) {
    return {};
  }
  // The lock also covers the listing, so two threads asking for one folder list it once, and the
  // result is copied out before the lock is released.
  const std::lock_guard lock(clipsMutex_);
  auto found = clipsByFolder_.find(folder);
  if (found == clipsByFolder_.end()) {
    // An empty listing is remembered as well, so a missing folder is not searched for again.
    found = clipsByFolder_.emplace(std::string(folder), ListClips(folder)).first;
  }
  return found->second;
}

std::vector<std::filesystem::path> Resources::ListClips(std::string_view folder) const {
  std::vector<std::filesystem::path> clips;
  std::error_code error;
  // A folder that cannot be opened sets the error and leaves the list empty; an error midway ends
  // the walk with the clips found so far.
  for (std::filesystem::directory_iterator entry(root_ / folder, error), end;
       !error && entry != end; entry.increment(error)) {
    if (IsClip(entry->path()) && IsRegularFile(entry->path())) {
      clips.push_back(entry->path());
    }
  }
  // Directory iteration has no specified order. Comparing file names is enough, as the clips share
  // one folder.
  std::sort(clips.begin(), clips.end(),
            [](const std::filesystem::path& a, const std::filesystem::path& b) {
              return a.filename() < b.filename();
            });
  return clips;
}

}  // namespace torchward::engine
