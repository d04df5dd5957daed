#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/life_token.h"
#include "engine/sequence.h"
#include "screens/hero_select/hero_offer_preview.h"
#include "screens/widgets/screen_state_source.h"

namespace torchward::engine {
class Button;
class CanvasGroup;
class Image;
class Label;
class Node;
}  // namespace torchward::engine

namespace torchward {

struct HeroData;

// Drives the hero selection screen ("HeroSelect"): one hero at a time in precedence order,
// from precedence 0 whichever hero is selected, with its picture, health, weapon, texts, level
// and the price of its next upgrade in coins or gems. The player browses with wrap-around,
// buys a hero not owned or upgrades an owned one (paying first; too little money does nothing),
// selects an owned hero for the next run, and leaves for the menu or the bestiary. It keeps
// nothing of its own beyond the shown hero's precedence and price; the rest is read from the
// hero catalogue and the profile each time.
class HeroSelectManager : public engine::Component, public ScreenStateSource {
 public:
  // The screen's controls, made by the screen's builder.
  struct Layout {
    engine::Label* heroName = nullptr;
    engine::Label* heroDescription = nullptr;
    engine::Label* heroHealth = nullptr;
    engine::Label* heroWeapon = nullptr;
    engine::Label* heroInfoHabilityDescription = nullptr;
    engine::Label* herolevelText = nullptr;
    engine::Label* upgradeCostText = nullptr;
    engine::Label* upgradeText = nullptr;
    // What the offer gives and costs, or why the hero cannot be selected yet.
    engine::Label* heroPreview = nullptr;
    engine::Image* heroImage = nullptr;
    engine::Node* coinAmountIcon = nullptr;
    engine::Node* gemAmountIcon = nullptr;
    engine::Button* selectHero = nullptr;
    engine::Button* upgradeButton = nullptr;
    engine::Button* leftButton = nullptr;
    engine::Button* rightButton = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
  };

  HeroSelectManager() = default;
  explicit HeroSelectManager(const Layout& layout);

  std::int32_t _currentPrecedence = 0;
  bool isgems = false;
  std::int32_t _upgradeCost = 0;

  engine::WeakRef<engine::Label> _heroName;
  engine::WeakRef<engine::Label> _heroDescription;
  engine::WeakRef<engine::Label> _heroHealth;
  engine::WeakRef<engine::Label> _heroWeapon;
  engine::WeakRef<engine::Label> _heroInfoHabilityDescription;
  engine::WeakRef<engine::Label> _herolevelText;
  engine::WeakRef<engine::Label> _upgradeCostText;
  engine::WeakRef<engine::Label> upgradeText;
  engine::WeakRef<engine::Label> _heroPreview;
  engine::WeakRef<engine::Image> _heroImage;
  engine::WeakRef<engine::Node> CoinAmountIcon;
  engine::WeakRef<engine::Node> GemAmountIcon;
  engine::WeakRef<engine::Button> selectHero;
  engine::WeakRef<engine::Button> upgradeButton;
  engine::WeakRef<engine::Button> _leftButton;
  engine::WeakRef<engine::Button> _rightButton;
  engine::WeakRef<engine::CanvasGroup> _canvasGroup;

  // Fills the screen from a hero copy with the player's upgrades applied.
  void InitHeroSelect(const HeroData& heroData);
  void Next();
  void Previous();
  // Makes the shown hero the next run's and goes back to the menu (the button lets only an
  // owned hero be selected).
  void Select();
  // Pays the shown hero's price in its currency and records its upgrade, or its purchase.
  void UpgradeHero();
  void BackToMainMenu();
  void LoadBestiary();

  std::string ScreenStateJson() const override;

 protected:
  void Awake() override;
  // The price's look follows the wallet.
  void Update() override;

 private:
  // Shows the hero of that precedence; a catalogue without one is logged and changes nothing.
  void ShowHeroAt(int precedence);
  engine::Sequence ChangeHero();
  engine::Sequence BackToMenu();
  void SetBrowsing(bool on);
  std::string ShownName() const;
  // Writes the preview for the wallet as it is now, when that changed what it says.
  void ShowPreview();

  HeroOfferPreview preview_;
  bool previewShown_ = false;
};

}  // namespace torchward
