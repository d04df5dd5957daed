/*
 * Builds the screen shown after a run and wires its buttons. The coin labels start as "0" and the
 * announcement empty; `GameOverScreenInitializer`, added once they exist, fills them from
 * `CoinManager` and hides the video button. Pressing the duplicate button pays the last round's
 * coins again and disables the button, while the menu button loads the "Menu" scene and asks
 * `PlayFabLogin` for the balances.
 */
#include "screens/game_over/game_over_scene.h"

#include <string>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/playfab_login.h"
#include "profile/coin_manager.h"
#include "screens/game_over/game_over_screen_initializer.h"
#include "screens/widgets/keyboard_navigator.h"
#include "screens/widgets/screen_nodes.h"
#include "screens/widgets/screen_palette.h"
#include "screens/widgets/wallet_bar.h"
#include "services/audio_manager.h"
#include "services/rewarded_video_button.h"

namespace torchward {
namespace {

using engine::Color;
using engine::Node;
using screen_nodes::Panel;
using screen_nodes::Picture;
using screen_nodes::Text;
using screen_nodes::TextButton;
using screen_nodes::WordButton;
using screen_nodes::WordText;

constexpr LanguageWord kTitle{"Game Over", "Fin de la partida"};
constexpr LanguageWord kSubtitle{"The torch has gone out", "La antorcha se ha apagado"};
constexpr LanguageWord kRunCoins{"Coins this run", "Monedas de la partida"};
constexpr LanguageWord kWithBonus{"With the bonus", "Con el bonus"};
constexpr LanguageWord kDuplicate{"Double my coins", "Duplicar monedas"};
constexpr LanguageWord kDuplicated{"Bonus collected", "Bonus cobrado"};
constexpr LanguageWord kMenu{"Menu", "Menú"};

// Pays the run's coins a second time, once: the button is spent by its first press.
void DuplicateMoneyIfBonus(engine::Button& button) {
  // The button's own interactable flag is the record that the bonus was paid. Nothing else here
  // remembers it, so enabling the button again would allow another payment.
  if (!button.Interactable()) {
    return;
  }
  button.SetInteractable(false);
  // The picture and the caption are optional: if either is absent, its change is skipped and the
  // payment below still happens.
  if (auto* image = button.GetNode().GetComponent<engine::Image>()) {
    image->SetColor(palette::kSpentButton);
  }
  if (engine::Label* caption = screen_nodes::LabelOf(button.GetNode())) {
    ShowWord(*caption, kDuplicated);
  }
  CoinManager& wallet = CoinManager::Instance();
  // Pays one more share, not the doubled figure: after a run of 120 coins both calls get 120,
  // while the 240 on the card includes the run's own 120.
  const int last = wallet.GetCoinsLastRound();
  wallet.AddCoins(last);
  wallet.ModifyUserCoins(last);
}

}  // namespace

void BuildGameOverScene(engine::Scene& scene) {
  // Its buttons click through it.
  scene.CreateNode("AudioManager").AddComponent<AudioManager>();

  Panel(scene, "Background", {0, 0}, {540, 960}, palette::kNight);
  BuildWalletBar(scene);
  Panel(scene, "TitleBand", {0, -280}, {540, 200}, palette::kDusk);
  WordText(scene, "Title", kTitle, 64, palette::kFlame, {0, -300}, {520, 90}).SetBold(true);
  Panel(scene, "TitleRule", {0, -246}, {240, 4}, palette::kEmber);
  WordText(scene, "Subtitle", kSubtitle, 26, palette::kMist, {0, -212}, {520, 40});

  // The run's haul, on a card.
  Node& card = Panel(scene, "RunSummary", {0, -20}, {420, 280}, palette::kCardBack);
  // Leaves a rim of the card's back visible all round: (420 - 396) / 2 and (280 - 256) / 2 both
  // give 12.
  Panel(scene, "Face", {0, 0}, {396, 256}, palette::kCardFace, &card);
  WordText(scene, "RunCoinsCaption", kRunCoins, 26, palette::kMist, {0, -96}, {380, 36}, &card);
  Picture(scene, "RunCoinIcon", "Sprites/UI/coin", {-70, -40}, {52, 52}, &card);
  // The initializer is given this node rather than its label and looks the label up from it, so
  // the label must stay on this node or below it. The "0" is replaced when the initializer wakes.
  Node& runCoins = scene.CreateNode("coinsLastRoundText", &card);
  runCoins.SetLocalPosition({30, -40, 0});
  runCoins.SetSize({180, 70});
  runCoins.AddComponent<engine::Label>("0", 60, Color::White()).SetBold(true);
  WordText(scene, "BonusCaption", kWithBonus, 26, palette::kMist, {0, 30}, {380, 36}, &card);
  engine::Label& doubled =
      Text(scene, "incentivizedCoinsText", "0", 60, palette::kFlame, {0, 86}, {380, 70}, &card);
  doubled.SetBold(true);

  // The announcement, and the video button it sits beside (hidden on this screen).
  engine::Label& announcement =
      Text(scene, "textVideoButton", "", 26, palette::kFlame, {-40, 170}, {400, 44});
  engine::Button& videoButton =
      TextButton(scene, "buttonVideo", "x2", {210, 170}, {88, 72}, palette::kEmber);
  // Sits on the same node as the button it is given, so when the initializer deactivates that
  // node, the button and its "x2" go with it.
  auto& video = videoButton.GetNode().AddComponent<RewardedVideoButton>(&videoButton);

  engine::Button& duplicate =
      WordButton(scene, "DuplicateMoneyIfBonus", kDuplicate, {0, 270}, {380, 96}, palette::kButton);
  // The listener holds a weak reference and checks it on each press, so it never keeps or uses a
  // button that has gone.
  duplicate.AddListener([button = engine::MakeRef(duplicate)] {
    if (engine::Button* pressed = button.Get()) {
      DuplicateMoneyIfBonus(*pressed);
    }
  });

  engine::Button& toMenu =
      WordButton(scene, "GoToMenu", kMenu, {0, 392}, {300, 80}, palette::kCardFace);
  toMenu.SetLeaveControl(true);
  toMenu.AddListener([] {
    engine::Runtime::Current().Scenes().LoadScene("Menu");
    // The run may have earned gems and spent a daily video: the menu shows the balances.
    PlayFabLogin::Instance().GetCurrencys();
  });

  // Comes after the labels and the video button because it takes their addresses. A label renamed
  // or moved on the screen still works, since nothing is looked up by name.
  scene.CreateNode("GameOverScreen")
      .AddComponent<GameOverScreenInitializer>(&runCoins, &doubled, &video, &announcement);
  scene.CreateNode("KeyboardNavigator").AddComponent<KeyboardNavigator>();
}

}  // namespace torchward
