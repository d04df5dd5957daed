#pragma once

#include <filesystem>
#include <string>

#include "services/settings_store.h"

namespace torchward {

// The text of a settings file: what it says, or why it cannot be trusted, and the text a change
// writes. A file is whole when it is a JSON object whose backend members, where present, are
// text: they say where the player plays, so a wrong kind there is damage. A volume or video
// member of the wrong kind falls back to its default alone, with a warning naming `file`.
// Main thread (it logs).
struct SettingsDocument {
  static constexpr const char* kMusicVolume = "musicVolume";
  static constexpr const char* kEffectsVolume = "effectsVolume";
  static constexpr const char* kVideosEnabled = "videosEnabled";
  static constexpr const char* kBackendUrl = "backendUrl";
  static constexpr const char* kTitleId = "titleId";
  static constexpr const char* kBackendCaFile = "backendCaFile";

  GameSettings values;
  BackendSettings backend;
  // Empty when the file is whole; else why it is damaged ("it is not valid JSON").
  std::string problem;

  static SettingsDocument Read(const std::string& text, const std::filesystem::path& file);

  // `text` with the volumes and the video switch of `values`, every other member as it was.
  static std::string WithValues(const std::string& text, const GameSettings& values);
};

// A volume of 0 to 1; `fallback` for a value that is no number at all.
float ClampedVolume(float value, float fallback);

}  // namespace torchward
