/*
 * Builds the node tree of the hero selection and connects its buttons to a HeroSelectManager. The
 * helpers run in turn, placing their nodes under one screen panel and filling their part of a
 * shared Layout, which the manager's constructor then reads. Bind runs last because it needs both
 * the manager and the finished buttons, which it finds by node name. Texts that depend on the
 * shown hero are created empty and written by the manager.
 */
#include "screens/hero_select/hero_select_scene.h"

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "screens/hero_select/hero_select_manager.h"
#include "screens/hero_select/show_current_hero.h"
#include "screens/widgets/keyboard_navigator.h"
#include "screens/widgets/screen_nodes.h"
#include "screens/widgets/screen_palette.h"
#include "screens/widgets/wallet_bar.h"
#include "services/audio_manager.h"

namespace torchward {
namespace {

using engine::Color;
using engine::Node;
using engine::Scene;
using screen_nodes::Panel;
using screen_nodes::Picture;
using screen_nodes::Text;
using screen_nodes::TextButton;
using screen_nodes::WordButton;
using screen_nodes::WordText;

constexpr LanguageWord kTitle{"Heroes", "Héroes"};
constexpr LanguageWord kNextRun{"Next run", "Próxima"};
constexpr LanguageWord kAbility{"Ability", "Habilidad"};
// Only the button's first caption: the manager replaces it according to whether the shown hero can
// be selected.
constexpr LanguageWord kSelect{"Select", "Elegir"};
constexpr LanguageWord kMenu{"Menu", "Menú"};
constexpr LanguageWord kBestiary{"Bestiary", "Bestiario"};

// The wallet, and beside it the hero the next run plays.
void BuildWallet(Scene& scene, Node& screen) {
  Node& bar = BuildWalletBar(scene, &screen);
  WordText(scene, "NextRunCaption", kNextRun, 20, palette::kMist, {136, 0}, {110, 40}, &bar);
  Panel(scene, "CurrentHeroFrame", {226, 0}, {72, 72}, palette::kCardBack, &bar);
  Node& current = Picture(scene, "CurrentHero", "", {226, 0}, {64, 64}, &bar);
  // Works on the Image of its own node, so it belongs on the picture and not on the frame. The
  // picture is created without a sprite and gets one from this component.
  current.AddComponent<ShowCurrentHero>();
}

// The shown hero's card: the portrait, the level badge and the browse arrows.
void BuildPortrait(Scene& scene, Node& screen, HeroSelectManager::Layout& layout) {
  Node& card = Panel(scene, "HeroCard", {0, -172}, {300, 300}, palette::kCardBack, &screen);
  // At 284 inside 300, the face leaves a rim of 8 of the card's back colour on each side.
  Panel(scene, "HeroCardFace", {0, 0}, {284, 284}, palette::kCardFace, &card);
  Picture(scene, "HeroBorder", "Sprites/UI/hero_border", {0, 0}, {292, 292}, &card);
  layout.heroImage =
      Picture(scene, "heroImage", "", {0, 0}, {260, 260}, &card).GetComponent<engine::Image>();
  // Spans -156 to -60 across, so it hangs 6 over the card's left edge at -150.
  Node& badge = Panel(scene, "LevelBadge", {-108, -110}, {96, 72}, palette::kDusk, &card);
  layout.herolevelText =
      &Text(scene, "herolevelText", "", 22, palette::kFlame, {0, 0}, {90, 68}, &badge);
  layout.herolevelText->SetBold(true);

  // Each arrow covers 196 to 268 from the screen's middle, clear of the card's edge at 150 and
  // just inside the screen's edge at 270. Widening either the card or the arrows has to respect
  // both limits.
  layout.leftButton =
      &TextButton(scene, "Previous", "<", {-232, -172}, {72, 140}, palette::kCardFace, &screen);
  layout.rightButton =
      &TextButton(scene, "Next", ">", {232, -172}, {72, 140}, palette::kCardFace, &screen);
}

// Name, health, weapon, ability and description below the card. The ability and the
// description have room for four lines each, as the longest Spanish ones take.
void BuildStats(Scene& scene, Node& screen, HeroSelectManager::Layout& layout) {
  layout.heroName = &Text(scene, "heroName", "", 42, palette::kFlame, {0, 8}, {520, 52}, &screen);
  layout.heroName->SetBold(true);

  Picture(scene, "HealthIcon", "Sprites/UI/heart", {-190, 54}, {36, 36}, &screen);
  layout.heroHealth =
      &Text(scene, "heroHealth", "", 30, Color::White(), {-130, 54}, {80, 40}, &screen);
  layout.heroHealth->SetBold(true);
  layout.heroWeapon =
      &Text(scene, "heroWeapon", "", 24, palette::kMist, {80, 54}, {320, 40}, &screen);

  Node& ability = Panel(scene, "AbilityBox", {0, 138}, {500, 124}, palette::kDusk, &screen);
  WordText(scene, "AbilityCaption", kAbility, 18, palette::kEmber, {0, -48}, {480, 22}, &ability)
      .SetBold(true);
  // Within the box, which reaches from -62 to 62, the caption takes -59 to -37 and this text -32
  // to 60, so a taller text would run into one or the other.
  layout.heroInfoHabilityDescription = &Text(scene, "heroInfoHabilityDescription", "", 20,
                                             Color::White(), {0, 14}, {480, 92}, &ability);
  layout.heroDescription = &Text(scene, "heroDescription", "", 18, palette::kMist.WithAlpha(0.85f),
                                 {0, 246}, {500, 76}, &screen);
  // Takes 286 to 320, the gap between the description's end at 284 and the top of the buttons at
  // 322. There is no room to make it taller without moving its neighbours.
  layout.heroPreview =
      &Text(scene, "heroPreview", "", 19, palette::kFlame, {0, 303}, {520, 34}, &screen);
  layout.heroPreview->SetWrap(true);
}

// Buy or upgrade with its price, select, and the ways out.
void BuildControls(Scene& scene, Node& screen, HeroSelectManager::Layout& layout) {
  Node& upgrade =
      Panel(scene, "UpgradeHero", {-128, 362}, {240, 80}, palette::kButton, &screen, true);
  // The Button is added by hand because this panel carries a caption, an icon and a price instead
  // of a single text. The node's name is the one Bind looks for.
  layout.upgradeButton = &upgrade.AddComponent<engine::Button>();
  layout.upgradeText =
      &Text(scene, "upgradeText", "", 30, Color::White(), {0, -18}, {230, 40}, &upgrade);
  layout.upgradeText->SetBold(true);
  layout.coinAmountIcon =
      &Picture(scene, "CoinAmountIcon", "Sprites/UI/coin", {-36, 22}, {30, 30}, &upgrade);
  layout.gemAmountIcon =
      &Picture(scene, "GemAmountIcon", "Sprites/UI/gem", {-36, 22}, {30, 30}, &upgrade);
  layout.upgradeCostText =
      &Text(scene, "upgradeCostText", "", 26, Color::White(), {24, 22}, {100, 32}, &upgrade);
  layout.upgradeCostText->SetBold(true);

  layout.selectHero =
      &WordButton(scene, "Select", kSelect, {128, 362}, {240, 80}, palette::kEmber, &screen);

  // This last row covers 405 to 477, against a screen edge at 480 and the row above ending at 402.
  WordButton(scene, "BackToMainMenu", kMenu, {-128, 441}, {240, 72}, palette::kCardFace, &screen)
      .SetLeaveControl(true);
  WordButton(scene, "LoadBestiary", kBestiary, {128, 441}, {240, 72}, palette::kCardFace, &screen);
}

// Binds a button of the screen to one of the manager's operations.
void Bind(Scene& scene, const char* name, HeroSelectManager& manager,
          void (HeroSelectManager::*operation)()) {
  Node* node = scene.Root().FindChild(name);
  auto* button = node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
  // A name that finds no node, or a node without a Button, is passed over without a message.
  // Renaming a button in the helpers therefore means renaming it in the Bind calls too, or its
  // press does nothing.
  if (button == nullptr) {
    return;
  }
  // The listener holds a weak reference, so a press that arrives after the manager is gone does
  // nothing instead of calling into a dead object.
  button->AddListener([ref = engine::MakeRef(manager), operation] {
    if (HeroSelectManager* live = ref.Get()) {
      (live->*operation)();
    }
  });
}

}  // namespace

void BuildHeroSelectScene(Scene& scene) {
  // Its buttons click through it.
  scene.CreateNode("AudioManager").AddComponent<AudioManager>();
  // Everything sits in one group, so leaving fades the whole screen.
  Node& screen = Panel(scene, "HeroSelect", {0, 0}, {540, 960}, palette::kNight);
  HeroSelectManager::Layout layout;
  layout.canvasGroup = &screen.AddComponent<engine::CanvasGroup>();

  BuildWallet(scene, screen);
  WordText(scene, "Title", kTitle, 40, palette::kFlame, {0, -360}, {520, 50}, &screen)
      .SetBold(true);
  BuildPortrait(scene, screen, layout);
  BuildStats(scene, screen, layout);
  BuildControls(scene, screen, layout);

  // The constructor takes its references from the layout once, so every control must exist by now.
  // A pointer filled in later would never reach the manager.
  HeroSelectManager& manager = screen.AddComponent<HeroSelectManager>(layout);
  Bind(scene, "Previous", manager, &HeroSelectManager::Previous);
  Bind(scene, "Next", manager, &HeroSelectManager::Next);
  Bind(scene, "UpgradeHero", manager, &HeroSelectManager::UpgradeHero);
  Bind(scene, "Select", manager, &HeroSelectManager::Select);
  Bind(scene, "BackToMainMenu", manager, &HeroSelectManager::BackToMainMenu);
  Bind(scene, "LoadBestiary", manager, &HeroSelectManager::LoadBestiary);
  scene.CreateNode("KeyboardNavigator").AddComponent<KeyboardNavigator>();
}

}  // namespace torchward
