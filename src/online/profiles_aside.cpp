/*
 * Keeps profiles as JSON files in the data directory, one per account, plus one file for the two
 * sides of a merge. PathOf turns an account into a file name, and Keep, Find and Forget all go
 * through it, so they agree on the file. The object holds only the directory, so all state is on
 * disk.
 */
#include "online/profiles_aside.h"

#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "profile/user_data_json.h"

namespace torchward {

namespace {

// A name of 64 characters is still used as it stands; one of 65 is hashed.
constexpr std::size_t kLongestPlainName = 64;

bool IsPlainName(const std::string& account) {
  if (account.empty() || account.size() > kLongestPlainName) {
    return false;
  }
  for (const char c : account) {
    // The ranges are spelled out so that the locale has no say, and a dot, slash or accented
    // letter sends the name to the hash.
    const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!plain) {
      return false;
    }
  }
  return true;
}

// An identifier the backend gave that is not plain letters and digits still names one file,
// and never a path elsewhere.
std::string HashedName(const std::string& account) {
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  for (const char c : account) {
    // Without the cast a negative char would be sign-extended and flip the upper bits of the hash.
    // The unsigned product wraps around, as the hash expects.
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name = "h";
  // Goes from the highest four bits to the lowest and keeps leading zeros, so the name is always
  // "h" and 16 digits.
  for (int shift = 60; shift >= 0; shift -= 4) {
    name.push_back(kDigits[(hash >> static_cast<unsigned>(shift)) & 0xFU]);
  }
  return name;
}

void WriteOrLog(const std::filesystem::path& path, const std::string& text) {
  try {
    engine::WriteFileAtomically(path, text);
  } catch (const std::exception& error) {
    engine::Log::Error("A copy of the profile cannot be kept in " + path.string() + ": " +
                       error.what());
  }
}

}  // namespace

ProfilesAside::ProfilesAside(std::filesystem::path dataDirectory)
    : dataDirectory_(std::move(dataDirectory)) {}

std::filesystem::path ProfilesAside::PathOf(const std::string& account) const {
  const std::string name = IsPlainName(account) ? account : HashedName(account);
  return dataDirectory_ / ("profile-of-" + name + ".json");
}

void ProfilesAside::Keep(const std::string& account, const ProfileAside& aside) const {
  // Both parts are JSON texts stored as strings inside the outer JSON, so Find has to parse twice:
  // first the root, then each string.
  const nlohmann::json root = {{"profile", UserDataToJson(aside.profile)},
                               {"lineage", ProfileLineageToJson(aside.lineage)}};
  WriteOrLog(PathOf(account), root.dump());
  engine::Log::Plain("The profile of account " + account + " is kept aside for its next sign-in");
}

// Finding a profile leaves its file in place; Forget is the separate step that removes it.
std::optional<ProfileAside> ProfilesAside::Find(const std::string& account) const {
  const std::filesystem::path path = PathOf(account);
  const std::optional<std::string> text = engine::ReadWholeFile(path);
  if (!text) {
    return std::nullopt;
  }
  try {
    const nlohmann::json root = nlohmann::json::parse(*text);
    ProfileAside aside{UserDataFromJson(root.at("profile").get<std::string>()),
                       ProfileLineageFromJson(root.at("lineage").get<std::string>())};
    aside.profile.password = std::string();
    return aside;
  } catch (const std::exception& error) {
    std::filesystem::path damaged = path;
    damaged += ".damaged";
    std::error_code ignored;
    // The error code overload keeps a failed rename from throwing out of this handler.
    std::filesystem::rename(path, damaged, ignored);
    engine::Log::Error("The profile kept aside in " + path.string() + " cannot be read (" +
                       error.what() + "); it is kept as " + damaged.string());
    return std::nullopt;
  }
}

void ProfilesAside::Forget(const std::string& account) const {
  std::error_code ignored;
  std::filesystem::remove(PathOf(account), ignored);
}

// There is one such file for all accounts, so a later merge writes over the copies of an earlier
// one.
void ProfilesAside::KeepBeforeMerge(const UserData& local, const UserData& remote) const {
  const nlohmann::json root = {{"local", UserDataToJson(local)},
                               {"remote", UserDataToJson(remote)}};
  WriteOrLog(dataDirectory_ / "profile-before-merge.json", root.dump());
}

}  // namespace torchward
