#pragma once

#include <filesystem>
#include <string>

#include "engine/atomic_file.h"

namespace torchward::engine {
class Runtime;
}

namespace torchward {

// What the player sets on the options panel. Volumes run from 0 (silent) to 1 in tenths.
struct GameSettings {
  // The music sits under the effects unless the player says otherwise.
  float musicVolume = 0.6f;
  float effectsVolume = 1;
  // Whether our sponsored-video stand-in offers videos.
  bool videosEnabled = true;

  bool operator==(const GameSettings&) const = default;
};

// Where the game's backend is. Set by hand in the settings file, never on the options panel;
// empty values are the game's own choices.
struct BackendSettings {
  std::string backendUrl;     // empty: the backend inside the game
  std::string titleId;        // empty: the game's own title id
  std::string backendCaFile;  // certificates to trust for backendUrl; empty: the system's

  bool operator==(const BackendSettings&) const = default;
};

// The player's settings file ("settings.json" in the data directory): read once, written
// atomically at every change. A file that is not a JSON object is kept aside as
// "settings.json.damaged-<UTC time>" with a warning, and the defaults are used; a member of the
// wrong kind falls back to its default alone. Members the game does not know are kept.
// One per runtime, reached through ForRuntime. Main thread only.
class SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.json";

  // `writeOptions` are for tests that make the disk fail.
  explicit SettingsStore(std::filesystem::path file, engine::AtomicWriteOptions writeOptions = {});

  // The runtime's store: the one provided, else one read from the data directory now.
  static SettingsStore& ForRuntime(engine::Runtime& runtime);

  const GameSettings& Values() const { return values_; }
  // As read at start; a save keeps them in the file as they were.
  const BackendSettings& Backend() const { return backend_; }
  // Takes the new values (volumes clamped to 0..1) and saves them. A failed write is logged;
  // the values still hold for this session.
  void Change(const GameSettings& values);

  const std::filesystem::path& File() const { return file_; }

 private:
  void Load();
  void Save();

  std::filesystem::path file_;
  engine::AtomicWriteOptions writeOptions_;
  GameSettings values_;
  BackendSettings backend_;
  // The file's JSON text as last read or written, so unknown members survive a save.
  std::string document_ = "{}";
  // A damaged file that could not be moved aside is never written over.
  bool mustNotOverwrite_ = false;
};

}  // namespace torchward
