#pragma once

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace torchward::sdl {

// Saves what the renderer has drawn as a PNG. The windowed game saves one into
// "<data dir>/screenshots/" when F12 is pressed, and into a named file for --screenshot.
// Files are written atomically. Read the pixels before presenting: after it the back buffer
// is undefined.
class Screenshot {
 public:
  // "torchward-YYYYMMDD-HHMMSS-mmmZ.png" in UTC: sortable, and two shots a second apart differ.
  static std::string FileNameFor(std::chrono::system_clock::time_point when);

  // The surface as PNG bytes; none when it cannot be encoded.
  static std::optional<std::string> EncodePng(SDL_Surface* surface);
  // Writes the renderer's output to file; false (and a warning) on failure.
  static bool Save(SDL_Renderer* renderer, const std::filesystem::path& file);
  // Writes it under "<data dir>/screenshots/"; the file written, or none.
  static std::optional<std::filesystem::path> SaveToDataDirectory(SDL_Renderer* renderer);
};

}  // namespace torchward::sdl
