#pragma once

#include "content/content_selection.h"

namespace torchward {

// The catalogues' view of the current screen's profile holder. Its first question may create
// the holder, whose creation step fills the catalogues.
class ProfileContentSelection final : public ContentSelection {
 public:
  int Language() const override;
  const std::vector<std::string>& WeaponsBought() const override;
  const std::vector<std::string>& EnemiesBought() const override;
  const std::string& CurrentHero() const override;
  int UpgradeLevel(const std::string& heroName) const override;
};

}  // namespace torchward
