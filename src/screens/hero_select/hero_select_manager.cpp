/*
 * Shows one hero of the catalogue at a time and turns button presses into a purchase, a selection
 * or a change of scene. Awake, browsing and a finished purchase go through ShowHeroAt to
 * InitHeroSelect, which writes the labels and stores the price and currency. Update, ShowPreview
 * and UpgradeHero then work from those stored values, so InitHeroSelect has to run before they
 * mean anything. _currentPrecedence is the key to the shown hero, while UpgradeHero and
 * ScreenStateJson take its name from the label.
 */
#include "screens/hero_select/hero_select_manager.h"

#include <nlohmann/json.hpp>

#include "content/content_selection.h"
#include "content/hero_repository.h"
#include "content/lookup_error.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/playfab_login.h"
#include "profile/coin_manager.h"
#include "profile/hero_offer.h"
#include "profile/progression_purchases.h"
#include "profile/screen_text.h"
#include "profile/user_settings_repository.h"
#include "screens/widgets/screen_nodes.h"
#include "screens/widgets/screen_palette.h"

namespace torchward {
namespace {

using Currency = ProgressionPurchases::Currency;
using screen_nodes::RefTo;

// A price the wallet cannot pay yet.
constexpr engine::Color kDearPrice = engine::Color::FromBytes(0xff, 0x8a, 0x80);

constexpr LanguageWord kUpgrade{"Upgrade", "Mejorar"};
constexpr LanguageWord kBuy{"Buy", "Comprar"};
constexpr LanguageWord kMaxLevel{"Max level", "Nivel máximo"};
// The line break puts the level's number on a line of its own under the word.
constexpr LanguageWord kLevel{"Level\n", "Nivel\n"};
constexpr LanguageWord kWeapon{"Weapon: ", "Arma: "};
// The select button's caption, and what it reads while the hero is not the player's.
constexpr LanguageWord kSelect{"Select", "Elegir"};
constexpr LanguageWord kNotOwned{"Not owned", "No es tuyo"};

// A text about the hero at `precedence`, read again from the catalogue in the language it has
// when the text is written.
ScreenWord AboutHero(int precedence, std::string (*text)(const HeroData& hero, int language)) {
  // The function pointer and the precedence are copied in, so the word stays with this hero after
  // the player browses on. A plain pointer also means that the lambdas passed as `text` cannot
  // capture anything.
  return ScreenWord([precedence, text](int language) {
    try {
      return text(HeroRepository::Instance().GetHeroWithUpgradesByPrecedence(precedence), language);
    } catch (const LookupError&) {
      // A hero the catalogue no longer finds gives an empty label; the exception must not escape
      // into whatever is writing the text.
      return std::string();
    }
  });
}

void SetUsable(const engine::WeakRef<engine::Button>& button, bool usable) {
  if (engine::Button* control = button.Get()) {
    control->SetInteractable(usable);
  }
}

// Colours the Image on the button's own node; a missing button or one without an Image is passed
// over.
void Tint(const engine::WeakRef<engine::Button>& button, engine::Color color) {
  if (engine::Button* control = button.Get()) {
    if (auto* image = control->GetNode().GetComponent<engine::Image>()) {
      image->SetColor(color);
    }
  }
}

ProgressionPurchases Purchases() {
  return {CoinManager::Instance(), UserSettingsRepository::Instance()};
}

}  // namespace

// The layout's raw pointers become weak references here, so each later use goes through Get() and
// has to allow for null.
HeroSelectManager::HeroSelectManager(const Layout& layout)
    : _heroName(RefTo(layout.heroName)),
      _heroDescription(RefTo(layout.heroDescription)),
      _heroHealth(RefTo(layout.heroHealth)),
      _heroWeapon(RefTo(layout.heroWeapon)),
      _heroInfoHabilityDescription(RefTo(layout.heroInfoHabilityDescription)),
      _herolevelText(RefTo(layout.herolevelText)),
      _upgradeCostText(RefTo(layout.upgradeCostText)),
      upgradeText(RefTo(layout.upgradeText)),
      _heroPreview(RefTo(layout.heroPreview)),
      _heroImage(RefTo(layout.heroImage)),
      CoinAmountIcon(RefTo(layout.coinAmountIcon)),
      GemAmountIcon(RefTo(layout.gemAmountIcon)),
      selectHero(RefTo(layout.selectHero)),
      upgradeButton(RefTo(layout.upgradeButton)),
      _leftButton(RefTo(layout.leftButton)),
      _rightButton(RefTo(layout.rightButton)),
      _canvasGroup(RefTo(layout.canvasGroup)) {}

void HeroSelectManager::Awake() {
  ShowHeroAt(_currentPrecedence);
  // Run at once, so that the tints and the price colour fit the first hero without waiting for the
  // next update.
  Update();
}

void HeroSelectManager::ShowHeroAt(int precedence) {
  try {
    // The lookup finishes before any label is touched, so a missing hero never leaves the screen
    // half filled.
    InitHeroSelect(HeroRepository::Instance().GetHeroWithUpgradesByPrecedence(precedence));
  } catch (const LookupError& error) {
    engine::Log::Error(std::string("No hero to show: ") + error.what());
  }
}

void HeroSelectManager::InitHeroSelect(const HeroData& heroData) {
  // heroData has to be the hero at _currentPrecedence: most texts look the hero up again by this
  // key, while the sprite, price, currency and offer come from heroData itself. Another hero's
  // data would mix the two on one screen.
  const int precedence = _currentPrecedence;
  ShowWord(_heroInfoHabilityDescription, AboutHero(precedence, [](const HeroData& hero, int) {
             return hero.habilityDescription;
           }));
  ShowWord(_heroDescription,
           AboutHero(precedence, [](const HeroData& hero, int) { return hero.description; }));
  ShowWord(_heroName, AboutHero(precedence, [](const HeroData& hero, int) { return hero.name; }));
  ShowWord(_heroHealth, AboutHero(precedence, [](const HeroData& hero, int) {
             return std::to_string(hero.health);
           }));
  ShowWord(_heroWeapon, AboutHero(precedence, [](const HeroData& hero, int language) {
             return InLanguage(kWeapon, language) + hero.weapon;
           }));
  if (engine::Image* picture = _heroImage.Get()) {
    picture->SetSprite(heroData.sprite);
  }
  _upgradeCost = heroData.nextUpgradeCost;
  ShowWord(_upgradeCostText,
           ScreenWord([cost = _upgradeCost](int) { return std::to_string(cost); }));
  isgems = heroData.isgems;
  // The two icons occupy the same spot on the button, so exactly one of them is switched on.
  if (engine::Node* coin = CoinAmountIcon.Get()) {
    coin->SetActive(!isgems);
  }
  if (engine::Node* gem = GemAmountIcon.Get()) {
    gem->SetActive(isgems);
  }
  // This one offer decides the level, both buttons, their captions and the preview, so they cannot
  // contradict each other.
  const HeroOffer offer =
      HeroOffer::For(UserSettingsRepository::Instance().UserData, heroData.name);
  ShowWord(_herolevelText, ScreenWord([level = offer.level](int language) {
             return InLanguage(kLevel, language) + std::to_string(level);
           }));
  SetUsable(selectHero, offer.CanSelect());
  if (engine::Button* select = selectHero.Get()) {
    if (engine::Label* caption = screen_nodes::LabelOf(select->GetNode())) {
      ShowWord(*caption, offer.CanSelect() ? kSelect : kNotOwned);
    }
  }
  SetUsable(upgradeButton, offer.CanUpgrade());
  switch (offer.action) {
    case HeroOffer::Action::kBuy:
      ShowWord(upgradeText, kBuy);
      break;
    case HeroOffer::Action::kUpgrade:
      ShowWord(upgradeText, kUpgrade);
      break;
    case HeroOffer::Action::kMaxLevel:
      ShowWord(upgradeText, kMaxLevel);
      break;
  }
  // The held amount is only a placeholder here; ShowPreview fills in the real one.
  preview_ = {offer, heroData.health, _upgradeCost, isgems, 0};
  // Forces the next write even if the wallet has not moved. With 120 coins for both the last hero
  // and this one, comparing amounts alone would leave the last hero's preview standing.
  previewShown_ = false;
  ShowPreview();
}

void HeroSelectManager::ShowPreview() {
  const CoinManager& wallet = CoinManager::Instance();
  const int held = isgems ? wallet.GetUserDataGems() : wallet.GetUserDataCoins();
  // Update comes through here each time, so the text is written again only when the balance
  // differs: 120 after 120 returns, 90 after 120 writes.
  if (previewShown_ && held == preview_.held) {
    return;
  }
  preview_.held = held;
  previewShown_ = true;
  ShowWord(_heroPreview, ScreenWord([preview = preview_](int language) {
             return preview.Text(SpeaksSpanish(language));
           }));
}

void HeroSelectManager::Update() {
  const Currency currency = isgems ? Currency::kGems : Currency::kCoins;
  const bool affordable = Purchases().CanAfford(_upgradeCost, currency);
  const engine::Button* upgrade = upgradeButton.Get();
  // An offer that allows no upgrade has its button disabled however full the wallet is, and an
  // enabled one may still cost too much; either dims it. Only the tint follows the money: the
  // button stays pressable, and UpgradeHero turns the purchase down.
  const bool buyable = upgrade != nullptr && upgrade->Interactable() && affordable;
  Tint(upgradeButton, buyable ? palette::kButton : palette::kSpentButton);
  if (engine::Label* price = _upgradeCostText.Get()) {
    price->SetColor(affordable ? engine::Color::White() : kDearPrice);
  }
  ShowPreview();
  const engine::Button* select = selectHero.Get();
  Tint(selectHero,
       select != nullptr && select->Interactable() ? palette::kEmber : palette::kSpentButton);
}

void HeroSelectManager::Next() {
  try {
    const int highest = HeroRepository::Instance().GetMaxPrecidence();
    // Steps by one and wraps, which counts on precedences running from 0 to the highest without
    // gaps. With a highest of 4, 3 leads to 4 and 4 to 0. The highest is read first, so a failure
    // there returns with the precedence unchanged.
    _currentPrecedence = _currentPrecedence >= highest ? 0 : _currentPrecedence + 1;
  } catch (const LookupError& error) {
    engine::Log::Error(error.what());
    return;
  }
  StartSequence(ChangeHero());
}

void HeroSelectManager::Previous() {
  try {
    const int highest = HeroRepository::Instance().GetMaxPrecidence();
    // The mirror of Next: with a highest of 4, 0 leads to 4 and 4 to 3.
    _currentPrecedence = _currentPrecedence <= 0 ? highest : _currentPrecedence - 1;
  } catch (const LookupError& error) {
    engine::Log::Error(error.what());
    return;
  }
  StartSequence(ChangeHero());
}

engine::Sequence HeroSelectManager::ChangeHero() {
  // The arrows stay disabled across both waits, so a second press cannot start another change in
  // the middle of this one. ShowHeroAt handles a failed lookup itself, so they are enabled again
  // in that case too.
  SetBrowsing(false);
  co_await engine::Wait(0.01);
  ShowHeroAt(_currentPrecedence);
  co_await engine::Wait(0.01);
  SetBrowsing(true);
}

void HeroSelectManager::SetBrowsing(bool on) {
  SetUsable(_leftButton, on);
  SetUsable(_rightButton, on);
}

void HeroSelectManager::Select() {
  UserSettingsRepository& holder = UserSettingsRepository::Instance();
  try {
    // The name is what gets stored, since ShowCurrentHero looks the hero up by it. A failed lookup
    // throws before the assignment, so the profile keeps its old hero and is not saved.
    holder.UserData.currentHero =
        HeroRepository::Instance().GetHeroWithUpgradesByPrecedence(_currentPrecedence).name;
  } catch (const LookupError& error) {
    engine::Log::Error(std::string("No hero to select: ") + error.what());
    return;
  }
  holder.Save();
  StartSequence(BackToMenu());
}

void HeroSelectManager::UpgradeHero() {
  const std::string name = ShownName();
  // No name on the label means no hero is shown, so nothing is charged.
  if (name.empty()) {
    return;
  }
  const Currency currency = isgems ? Currency::kGems : Currency::kCoins;
  // A refused purchase ends here, before the backend hears of it and before the screen is filled
  // again.
  if (!Purchases().UpgradeHero(name, _upgradeCost, currency)) {
    return;
  }
  // Not waited for: the backend's balance comes back with the next currency read.
  if (isgems) {
    // Has to come before ShowHeroAt, which replaces _upgradeCost and isgems with those of the next
    // offer; after it, the backend would be told the wrong price.
    PlayFabLogin::Instance().BuyHeroGems(_upgradeCost);
  }
  ShowHeroAt(_currentPrecedence);
}

void HeroSelectManager::BackToMainMenu() {
  StartSequence(BackToMenu());
}

engine::Sequence HeroSelectManager::BackToMenu() {
  if (engine::CanvasGroup* group = _canvasGroup.Get()) {
    // The fade takes 0.25 and the wait below 0.3, so the screen has faded out before the scene
    // changes.
    GetRuntime().Tweens().Fade(*group, 0, 0.25);
  }
  co_await engine::Wait(0.3);
  PlayFabLogin::Instance().GetCurrencys();
  GetRuntime().Scenes().LoadScene("Menu");
}

void HeroSelectManager::LoadBestiary() {
  GetRuntime().Scenes().LoadScene("Bestiary");
}

std::string HeroSelectManager::ScreenStateJson() const {
  const std::string name = ShownName();
  const UserData& profile = UserSettingsRepository::Instance().UserData;
  // Worked out anew from the profile, so the reported level and ownership include a purchase just
  // made.
  const HeroOffer offer = HeroOffer::For(profile, name);
  const nlohmann::json state = {{"hero", name},
                                {"precedence", _currentPrecedence},
                                {"price", _upgradeCost},
                                {"currency", isgems ? "gems" : "coins"},
                                {"level", offer.level},
                                {"owned", offer.owned},
                                {"selected", profile.currentHero == name}};
  return state.dump();
}

std::string HeroSelectManager::ShownName() const {
  const engine::Label* name = _heroName.Get();
  // A missing label reads as an empty name, which UpgradeHero takes as nothing to buy.
  return name != nullptr ? name->Text() : std::string();
}

}  // namespace torchward
