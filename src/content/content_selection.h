#pragma once

#include <map>
#include <string>
#include <vector>

namespace torchward {

// What the catalogues need to know of the player: the language of the content files, the
// unlocked weapons and enemies, the current hero and the heroes' upgrade levels. The catalogues
// sit below the profile and never read it: the profile holder provides this view of itself as
// a runtime service, and a test of the catalogues provides a plain one.
class ContentSelection {
 public:
  virtual ~ContentSelection() = default;

  // The profile's language code: 2 for Spanish content, anything else for English.
  virtual int Language() const = 0;
  virtual const std::vector<std::string>& WeaponsBought() const = 0;
  virtual const std::vector<std::string>& EnemiesBought() const = 0;
  virtual const std::string& CurrentHero() const = 0;
  // The upgrade level of the hero of that name, 0 when it has none.
  virtual int UpgradeLevel(const std::string& heroName) const = 0;
};

// A selection held in plain fields: the default when nothing is provided (English, nothing
// unlocked), and what tests of the catalogues set up.
class FixedContentSelection final : public ContentSelection {
 public:
  int language = -1;
  std::vector<std::string> weaponsBought;
  std::vector<std::string> enemiesBought;
  std::string currentHero;
  std::map<std::string, int> heroUpgrades;

  int Language() const override { return language; }
  const std::vector<std::string>& WeaponsBought() const override { return weaponsBought; }
  const std::vector<std::string>& EnemiesBought() const override { return enemiesBought; }
  const std::string& CurrentHero() const override { return currentHero; }
  int UpgradeLevel(const std::string& heroName) const override;
};

// The selection the current runtime provides, else an empty fixed one.
const ContentSelection& CurrentContentSelection();

// The one language rule: code 2 is Spanish, every other code (not chosen yet included) English.
bool SpeaksSpanish(int language);

// The content file for a language: the Spanish one or the English one.
const std::string& ContentFileFor(int language, const std::string& englishFile,
                                  const std::string& spanishFile);

}  // namespace torchward
