/*
 * Loads the player's settings when constructed and writes them back on each change, standing in
 * the last good copy when the file is damaged. Load sorts the file into missing, damaged or whole;
 * a whole one is adopted and copied as last good, a damaged one goes to StandInForDamage. That
 * step decides whether the file may be replaced, and Save obeys the decision through
 * mustNotOverwrite_, which is never cleared again. document_ links the two halves: it holds the
 * text that Save merges new values into.
 */
#include "services/settings_store.h"

#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "engine/atomic_file.h"
#include "engine/damaged_file_copy.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/runtime.h"
#include "services/settings_document.h"

namespace torchward {

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

SettingsStore& SettingsStore::ForRuntime(engine::Runtime& runtime) {
  if (auto* provided = runtime.Services().TryGet<SettingsStore>()) {
    return *provided;
  }
  auto store = std::make_shared<SettingsStore>(engine::Paths::DataDirectory() / kFileName);
  // Provided before returning, so later calls find this store in the branch above instead of
  // reading the file again.
  runtime.Services().Provide<SettingsStore>(store);
  return *store;
}

void SettingsStore::Load() {
  const engine::FileKind kind = engine::FileKindAt(file_);
  if (kind == engine::FileKind::kMissing) {
    // The player removed the file, or never had one: the defaults are the last good settings
    // now, and an older copy must not bring back a backend left behind.
    engine::RemoveFile(LastGoodFile());
    return;
  }
  if (kind != engine::FileKind::kRegular) {
    // No bytes and isFile false: no copy is attempted, so whatever stands at the path stays there
    // and saving is blocked for the session.
    StandInForDamage(std::nullopt, false, "it is not a regular file");
    return;
  }
  const std::optional<std::string> text = engine::ReadWholeFile(file_);
  if (!text) {
    StandInForDamage(std::nullopt, true, "it cannot be read");
    return;
  }
  const SettingsDocument document = SettingsDocument::Read(*text, file_);
  if (!document.problem.empty()) {
    StandInForDamage(text, true, document.problem);
    return;
  }
  Adopt(document, *text);
  // Reached only by text that passed every check, so damaged text never replaces the last good
  // copy.
  KeepAsLastGood(*text);
}

void SettingsStore::Adopt(const SettingsDocument& document, const std::string& text) {
  values_ = document.values;
  backend_ = document.backend;
  document_ = text;
}

void SettingsStore::StandInForDamage(const std::optional<std::string>& bytes, bool isFile,
                                     const std::string& problem) {
  const std::string damaged = "Settings file " + file_.string() + " is damaged (" + problem + ")";
  const std::optional<std::string> goodText = engine::ReadWholeFile(LastGoodFile());
  const SettingsDocument good =
      goodText ? SettingsDocument::Read(*goodText, LastGoodFile()) : SettingsDocument();
  // The copy must pass the same checks as the file itself. If it is absent or damaged too, values_
  // keeps the defaults and only the backend is marked unknown.
  if (!goodText || !good.problem.empty()) {
    mustNotOverwrite_ = true;
    backend_.unknown = true;
    engine::Log::Warning(damaged +
                         (goodText ? " and so is its last good copy (" + good.problem + ")"
                                   : " and there is no last good copy of it") +
                         "; playing offline, since the backend it names is unknown, until the "
                         "file is mended. It is left as it is");
    return;
  }
  // Adopted before any file is touched, so the good settings hold for this session even if the
  // steps below fail.
  Adopt(good, *goodText);
  const std::string standIn = "; using the last good settings from " + LastGoodFile().string();
  // The reason logged when isFile is false and no copy is tried.
  std::string whyNot = "it is not a file";
  const std::optional<std::filesystem::path> kept =
      isFile ? engine::KeepDamagedCopy(file_, bytes, whyNot) : std::nullopt;
  if (!kept) {
    mustNotOverwrite_ = true;
    engine::Log::Warning(damaged + " and cannot be kept aside (" + whyNot + ")" + standIn +
                         " and leaving the file as it is");
    return;
  }
  engine::Log::Warning(damaged + "; kept it as " + kept->string() + standIn);
  try {
    // Written only after the damaged file has been kept aside, since this replaces it.
    engine::WriteFileAtomically(file_, *goodText);
  } catch (const std::system_error& failure) {
    // The damaged bytes are safe in their copy, so the next save may replace the file.
    engine::Log::Error(std::string("Cannot put the last good settings back: ") + failure.what());
  }
}

void SettingsStore::KeepAsLastGood(const std::string& text) const {
  // A missing or unreadable copy gives an empty optional, which equals no text, so it is written;
  // an identical copy is left alone, which spares a write at each unchanged start.
  if (engine::ReadWholeFile(LastGoodFile()) == text) {
    return;
  }
  try {
    engine::WriteFileAtomically(LastGoodFile(), text);
  } catch (const std::system_error& failure) {
    // The file itself is whole; only its stand-in for a later damage is older.
    engine::Log::Warning(std::string("Cannot keep the last good settings: ") + failure.what());
  }
}

void SettingsStore::Change(const GameSettings& values) {
  // The current volume is the fallback, so a NaN leaves it unchanged.
  values_.musicVolume = ClampedVolume(values.musicVolume, values_.musicVolume);
  values_.effectsVolume = ClampedVolume(values.effectsVolume, values_.effectsVolume);
  values_.videosEnabled = values.videosEnabled;
  Save();
}

void SettingsStore::Save() {
  // The new values already hold in memory; only the write is refused.
  if (mustNotOverwrite_) {
    engine::Log::Warning("Settings not saved: the damaged file " + file_.string() +
                         " is in the way");
    return;
  }
  // Merging into document_ keeps the backend members and unknown ones, which values_ does not
  // contain.
  const std::string text = SettingsDocument::WithValues(document_, values_);
  try {
    engine::WriteFileAtomically(file_, text);
  } catch (const std::system_error& failure) {
    engine::Log::Error(std::string("Cannot save the settings: ") + failure.what());
    return;
  }
  // Updated only after the write succeeded; after a failure document_ and the last good copy keep
  // the earlier text, and the next save merges into that.
  document_ = text;
  KeepAsLastGood(text);
}

}  // namespace torchward
