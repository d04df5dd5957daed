#pragma once

// The world fixture with the profile holder behind the catalogues, as in the game, and the
// profile's announcements recorded.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "profile/nrbf_profile_decoder.h"
#include "profile/nrbf_profile_encoder.h"
#include "profile/profile_content_selection.h"
#include "profile/profile_events.h"
#include "profile/user_data.h"
#include "support/world_fixture.h"

namespace torchward::testing {

// Writes a profile file as the game writes it.
inline void StoreProfile(const std::filesystem::path& path, const UserData& profile) {
  WriteBytes(path, AsText(EncodeUserData(profile)));
}

// The profile a profile file holds; fails the test when it cannot be read.
inline UserData StoredProfile(const std::filesystem::path& path) {
  const std::optional<std::string> bytes = ReadBytes(path);
  if (!bytes) {
    ADD_FAILURE() << "cannot read " << path;
    return {};
  }
  return DecodeUserData(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
}

// Saves and banked runs as the profile announced them.
struct RecordedProfileEvents {
  int saves = 0;
  // "coins/all" or "coins/rookie" per banked run.
  std::vector<std::string> bankedRuns;
};

class GameFixture : public WorldFixture {
 public:
  explicit GameFixture(const std::filesystem::path& resources = ShippedResources())
      : WorldFixture(resources) {
    runtime.Services().Provide<ContentSelection>(std::make_shared<ProfileContentSelection>());
    auto events = std::make_shared<ProfileEvents>();
    events->saved = [this] { ++announced.saves; };
    events->runCoinsBanked = [this](int coins, bool everyEnemyUnlocked) {
      announced.bankedRuns.push_back(std::to_string(coins) +
                                     (everyEnemyUnlocked ? "/all" : "/rookie"));
    };
    runtime.Services().Provide<ProfileEvents>(std::move(events));
  }

  RecordedProfileEvents announced;
};

}  // namespace torchward::testing
