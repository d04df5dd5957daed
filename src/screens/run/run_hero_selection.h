#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/content_selection.h"

namespace torchward {

// The catalogues' view of the player while a saved run is played on: the player's own choices
// (language, unlocks, upgrade levels), but the current hero is the run's, so that its ability,
// its weapons and its items are dealt even after another hero was selected for the next run.
class RunHeroSelection final : public ContentSelection {
 public:
  // Requires `player`, the selection to forward to.
  RunHeroSelection(std::shared_ptr<const ContentSelection> player, std::string hero)
      : player_(std::move(player)), hero_(std::move(hero)) {}

  int Language() const override { return player_->Language(); }
  const std::vector<std::string>& WeaponsBought() const override {
    return player_->WeaponsBought();
  }
  const std::vector<std::string>& EnemiesBought() const override {
    return player_->EnemiesBought();
  }
  const std::string& CurrentHero() const override { return hero_; }
  int UpgradeLevel(const std::string& heroName) const override {
    return player_->UpgradeLevel(heroName);
  }

 private:
  std::shared_ptr<const ContentSelection> player_;
  std::string hero_;
};

}  // namespace torchward
