/*
 * Builds one Face for the regular font and one for the bold, and runs each through Locate with
 * AskFontconfig as its last resort. A candidate counts only once IsFile has confirmed it, so a
 * stale setting or answer is passed over. Failure travels as nullopt down to Find, which turns it
 * into a warning or a fallback.
 */
#include "platform/sdl/font_locator.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/log.h"

namespace torchward::sdl {
namespace {

constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

// The error_code overload makes a path that cannot be examined count as no file instead of
// throwing.
bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// An unset variable and one set to nothing both come out empty, which Locate takes as no setting.
// A null pointer must not reach std::string.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::optional<std::filesystem::path> FontLocator::Locate(const Face& face, const FontQuery& query) {
  if (!face.setting.empty()) {
    if (IsFile(face.setting)) {
      return std::filesystem::path(face.setting);
    }
    engine::Log::Warning("The font file " + face.setting + " does not exist; looking elsewhere");
  }
  if (IsFile(face.standard)) {
    return face.standard;
  }
  // An empty std::function would throw when called, so a caller may pass none.
  if (query) {
    if (std::optional<std::filesystem::path> found = query(face.pattern); found && IsFile(*found)) {
      return found;
    }
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> FontLocator::AskFontconfig(const std::string& pattern) {
  // The pattern is ours (a family and style), never outside input, so quoting it is enough.
  const std::string command = "fc-match -f '%{file}' '" + pattern + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return std::nullopt;
  }
  std::string output;
  char buffer[512];
  // fgets stops after 511 characters, so a longer path arrives in pieces.
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    output += buffer;
  }
  const int status = pclose(pipe);
  // A trailing line end would otherwise become part of the file name.
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
    output.pop_back();
  }
  // The shell's own failure, as when fc-match is not installed, also shows up as a nonzero status.
  if (status != 0 || output.empty()) {
    return std::nullopt;
  }
  return std::filesystem::path(output);
}

FontFiles FontLocator::Find() {
  FontFiles files;
  const Face regular{Environment("TORCHWARD_FONT"),
                     std::filesystem::path(kDejaVuFolder) / "DejaVuSans.ttf",
                     "DejaVu Sans:style=Book"};
  const Face bold{Environment("TORCHWARD_BOLD_FONT"),
                  std::filesystem::path(kDejaVuFolder) / "DejaVuSans-Bold.ttf",
                  "DejaVu Sans:style=Bold"};
  if (std::optional<std::filesystem::path> found = Locate(regular, AskFontconfig)) {
    files.regular = *found;
  } else {
    engine::Log::Warning(
        "Found no font for the labels (install fonts-dejavu-core or set TORCHWARD_FONT)");
  }
  if (std::optional<std::filesystem::path> found = Locate(bold, AskFontconfig)) {
    files.bold = *found;
  } else {
    // When the regular face was not found either, both paths stay empty.
    files.bold = files.regular;
  }
  return files;
}

}  // namespace torchward::sdl
