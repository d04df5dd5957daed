#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace torchward::sdl {

// The two font files labels are drawn with.
struct FontFiles {
  std::filesystem::path regular;
  std::filesystem::path bold;
};

// Finds the game's fonts: DejaVu Sans and DejaVu Sans Bold (Debian's fonts-dejavu-core, which
// covers every Spanish letter). For each face, in order: the file a setting names
// ($TORCHWARD_FONT, $TORCHWARD_BOLD_FONT), the Debian path, then whatever fontconfig's
// `fc-match` answers for the family. A face nothing finds is left empty; the bold face then
// falls back to the regular one.
class FontLocator {
 public:
  struct Face {
    std::string setting;             // the configured path; empty when unset
    std::filesystem::path standard;  // where the package puts it
    std::string pattern;             // what to ask fontconfig for
  };
  // Asks fontconfig for a pattern; nullopt when it cannot answer.
  using FontQuery = std::function<std::optional<std::filesystem::path>(const std::string&)>;

  static FontFiles Find();
  // The choice for one face, with the query supplied (tests pass their own).
  static std::optional<std::filesystem::path> Locate(const Face& face, const FontQuery& query);
  // Runs `fc-match -f %{file} PATTERN`.
  static std::optional<std::filesystem::path> AskFontconfig(const std::string& pattern);
};

}  // namespace torchward::sdl
