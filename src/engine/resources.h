#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torchward::engine {

// The game's shipped files: content text (JSON), sprites and sound clips, all under one root
// folder. Names come from content, so a name that could reach outside the root (`..`, an
// absolute path, a backslash) is refused with a warning.
class Resources {
 public:
  explicit Resources(std::filesystem::path root);

  // Where the resources are: $TORCHWARD_RESOURCES, else "resources" beside the executable,
  // else "../share/torchward/resources" from the executable's folder (an installed game),
  // else the source tree's folder (a developer build).
  static std::filesystem::path FindRoot(const std::filesystem::path& executablePath);

  const std::filesystem::path& Root() const { return root_; }

  // The text resource `name`: "<root>/<name>.json", else "<root>/<name>.txt". Nullopt when
  // neither exists or the name is refused; an empty file gives an empty string.
  std::optional<std::string> LoadText(std::string_view name) const;
  // "<root>/<resourcePath>.png" when that file exists.
  std::optional<std::filesystem::path> SpriteFile(std::string_view resourcePath) const;
  // The .wav and .ogg files of "<root>/<folder>/", sorted by file name so that a seeded pick
  // among them is the same on every machine. Listed once per folder: shipped files do not
  // change while the game runs, and every new scene asks again.
  std::vector<std::filesystem::path> ClipsInFolder(std::string_view folder) const;

 private:
  // False (and a warning) when `name` could reach outside the root.
  static bool IsInsideRoot(std::string_view name);
  std::vector<std::filesystem::path> ListClips(std::string_view folder) const;

  std::filesystem::path root_;
  mutable std::mutex clipsMutex_;
  mutable std::map<std::string, std::vector<std::filesystem::path>, std::less<>> clipsByFolder_;
};

}  // namespace torchward::engine
