#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace torchward::engine {
class Runtime;
}

namespace torchward {

struct SettingsDocument;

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
  // The settings cannot say where the player plays (the file is damaged and no last good copy
  // stands in): rather than guess, and sign in to the wrong backend under another account, the
  // game plays offline.
  bool unknown = false;

  bool operator==(const BackendSettings&) const = default;
};

// The player's settings file ("settings.json" in the data directory): read once, written
// atomically at every change. Each file read whole, and each save, is also kept as the last
// good copy ("settings.json.good"), so that damage can never move the player to another
// backend: a file that is not a JSON object, or whose backend members are not text, is kept
// aside as "settings.json.damaged-<UTC time>" and the last good copy takes its place, with a
// warning. With no good copy, the damaged file stays as it is, never written over, and the
// backend is unknown (the game plays offline) until the player mends it. A volume member of
// the wrong kind falls back to its default alone. Members the game does not know are kept.
// No file at all means the defaults, the game's own backend among them.
// One per runtime, reached through ForRuntime. Main thread only.
class SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.json";
  static constexpr const char* kLastGoodSuffix = ".good";

  explicit SettingsStore(std::filesystem::path file);

  // The runtime's store: the one provided, else one read from the data directory now.
  static SettingsStore& ForRuntime(engine::Runtime& runtime);

  const GameSettings& Values() const { return values_; }
  // As read at start; a save keeps them in the file as they were.
  const BackendSettings& Backend() const { return backend_; }
  // Takes the new values (volumes clamped to 0..1) and saves them. A failed write is logged;
  // the values still hold for this session.
  void Change(const GameSettings& values);

  const std::filesystem::path& File() const { return file_; }
  std::filesystem::path LastGoodFile() const { return file_.string() + kLastGoodSuffix; }

 private:
  void Load();
  // Takes what a whole text says, and the text for later saves.
  void Adopt(const SettingsDocument& document, const std::string& text);
  // The file is damaged (`bytes` when it could be read at all): the last good copy stands in.
  void StandInForDamage(const std::optional<std::string>& bytes, bool isFile,
                        const std::string& problem);
  void KeepAsLastGood(const std::string& text) const;
  void Save();

  std::filesystem::path file_;
  GameSettings values_;
  BackendSettings backend_;
  // The file's JSON text as last read or written, so unknown members survive a save.
  std::string document_ = "{}";
  // A damaged file with no copy kept aside is never written over.
  bool mustNotOverwrite_ = false;
};

}  // namespace torchward
