/*
 * Keeps credentials in a JSON object on disk and a copy in secrets_. The constructor loads the
 * file once, and Get then answers from memory. Set and Remove change a copy of the map and pass it
 * to Save, which writes the whole file before the copy replaces secrets_.
 */
#include "engine/file_credential_store.h"

#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "engine/system_files.h"

namespace torchward::engine {
namespace {

constexpr std::filesystem::perms kOwnerOnly =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

}  // namespace

FileCredentialStore::FileCredentialStore(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

void FileCredentialStore::RestrictPermissions() {
  using std::filesystem::perms;
  std::error_code error;
  const perms mode = std::filesystem::status(file_, error).permissions();
  // Any group or other bit counts, not just read: mode 0640 leaves 0040 after the mask and is
  // restricted, while 0600 leaves nothing and returns.
  if (error || (mode & (perms::group_all | perms::others_all)) == perms::none) {
    return;
  }
  if (const std::error_code failure = RestrictToOwner(file_); !failure) {
    Log::Warning("Credentials file " + file_.string() +
                 " was readable by other users; it is now readable only by you");
  } else {
    Log::Warning(
        "Credentials file " + file_.string() +
        " is readable by other users and its permissions cannot be fixed: " + failure.message());
  }
}

void FileCredentialStore::Load() {
  std::error_code error;
  if (std::filesystem::status(file_, error).type() == std::filesystem::file_type::not_found) {
    // A missing file is a normal first run, so there is no warning.
    return;
  }
  RestrictPermissions();

  const std::optional<std::string> text = ReadWholeFile(file_);
  // With exceptions turned off, bad JSON gives a discarded value and an unreadable file gives
  // null; both fail the is_object test below.
  const nlohmann::json parsed =
      text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!parsed.is_object()) {
    // Kept aside rather than overwritten: the player may still recover what it held.
    const std::filesystem::path aside = file_.string() + ".damaged";
    // Moving the file away frees its name, so the next Save does not overwrite the damaged
    // content.
    std::filesystem::rename(file_, aside, error);
    Log::Warning("Credentials file " + file_.string() + " cannot be read; " +
                 (error ? "it could not be kept aside (" + error.message() + ")"
                        : "kept it as " + aside.string()) +
                 " and starting with no saved credentials");
    return;
  }
  for (const auto& [key, secret] : parsed.items()) {
    // Entries that are not strings are skipped, and so are missing from the file after the next
    // save.
    if (secret.is_string()) {
      secrets_.emplace(key, secret.get<std::string>());
    }
  }
}

bool FileCredentialStore::Save(Secrets secrets) {
  std::string text;
  try {
    // dump throws on text that is not valid UTF-8.
    text = nlohmann::json(secrets).dump(2) + "\n";
  } catch (const nlohmann::json::exception&) {
    // Altering a password to make it storable would lock the player out later.
    Log::Warning("Cannot save credentials: a key or secret is not valid UTF-8 text");
    return false;
  }
  AtomicWriteOptions options;
  options.mode = kOwnerOnly;
  try {
    WriteFileAtomically(file_, text, options);
  } catch (const std::system_error& failure) {
    // The message names the file and the step, never the content.
    Log::Warning(std::string("Cannot save credentials: ") + failure.what());
    return false;
  }
  // Reached only after the write succeeded, so a failed save leaves memory as it was.
  secrets_ = std::move(secrets);
  return true;
}

std::optional<std::string> FileCredentialStore::Get(std::string_view key) {
  const auto found = secrets_.find(key);
  if (found == secrets_.end()) {
    return std::nullopt;
  }
  return found->second;
}

bool FileCredentialStore::Set(std::string_view key, std::string_view secret) {
  Secrets changed = secrets_;
  changed.insert_or_assign(std::string(key), std::string(secret));
  return Save(std::move(changed));
}

bool FileCredentialStore::Remove(std::string_view key) {
  const auto found = secrets_.find(key);
  if (found == secrets_.end()) {
    return false;
  }
  Secrets changed = secrets_;
  changed.erase(std::string(key));
  // A failed save also returns false, and the secret then remains available through Get.
  return Save(std::move(changed));
}

}  // namespace torchward::engine
