/*
 * Assembles the run scene in code: background, single-instance components, cards, then the
 * controller node whose components play the run, and last the HUD and panels wired to them. The
 * order matters in two places: BuildBoard reaches MovementEngine through Instance(), and
 * BuildAbilityPanel uses the button that BuildHud stores in the manager. Positions count from the
 * middle of a 540 by 960 screen, with y growing downwards.
 */
#include "screens/run/game_scene.h"

#include <string>
#include <vector>

#include "board/board_layout.h"
#include "board/card.h"
#include "board/card_repository.h"
#include "board/card_template.h"
#include "board/map_initializer_engine.h"
#include "board/map_manager.h"
#include "board/movement_engine.h"
#include "combat/effect_manager.h"
#include "combat/encounter_flow.h"
#include "combat/hero_abilities.h"
#include "combat/move_preview.h"
#include "content/hero_repository.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "profile/coin_manager.h"
#include "profile/user_settings_repository.h"
#include "screens/run/game_panels.h"
#include "screens/run/move_preview_panel.h"
#include "screens/run/run_coins_label.h"
#include "screens/run/run_keeper.h"
#include "screens/widgets/keyboard_navigator.h"
#include "screens/widgets/screen_nodes.h"
#include "screens/widgets/screen_palette.h"
#include "services/audio_manager.h"

namespace torchward {
namespace {

using engine::Node;
using engine::Scene;

// The 108-high frame around the button runs from 366 to 474, just inside the screen's bottom edge
// at 480.
constexpr float kAbilityY = 420;

// Creates one card per cell under the "Map" node, marks the hero's, and gives the template and the
// map to the movement engine, which must already be in the scene.
void BuildBoard(Scene& scene) {
  Node& map = scene.CreateNode("Map");
  for (int row = 0; row < BoardLayout::kRows; ++row) {
    for (int column = 0; column < BoardLayout::kColumns; ++column) {
      // The row comes first and the column second, in the position as in the name: row 1, column 2
      // is "Card12".
      const BoardPosition position{static_cast<float>(row), static_cast<float>(column)};
      Node& node = scene.Instantiate(CardTemplate(), map);
      node.SetName("Card" + std::to_string(row) + std::to_string(column));
      node.SetWorldPosition(BoardLayout::WorldPoint(position));
      Card& card = *node.GetComponent<Card>();
      card.MapPosition = position;
      card.IsHeroCard = position == BoardLayout::kHeroStart;
    }
  }
  MovementEngine::Instance().SetScene(CardTemplate(), map);
}

// The ability pictures by hero precedence: each hero's own portrait, as the catalogue orders
// them.
std::vector<std::string> AbilityPictures() {
  std::vector<std::string> pictures;
  for (const HeroRecord& hero : HeroRepository::Instance().GetHeroesByPrecedence()) {
    const auto precedence = static_cast<std::size_t>(std::max(0, hero->precedence));
    // The list grows to reach the hero's index, and gaps stay empty strings: precedences 0 and 2
    // give three entries with the middle one empty. Negative precedences count as 0, and of two
    // heroes with the same one the later wins.
    if (pictures.size() <= precedence) {
      pictures.resize(precedence + 1);
    }
    pictures[precedence] = hero->sprite;
  }
  return pictures;
}

void BuildHud(Scene& scene, MapManager& manager) {
  screen_nodes::Panel(scene, "TopBand", {0, -440}, {540, 80}, palette::kDusk);
  screen_nodes::Picture(scene, "CoinIcon", "Sprites/UI/coin", {-220, -440}, {44, 44});
  engine::Label& coins =
      screen_nodes::Text(scene, "RunCoins", "0", 34, palette::kFlame, {-120, -440}, {150, 50});
  coins.SetBold(true);
  coins.GetNode().AddComponent<RunCoinsLabel>();

  // Below the bottom row, clear of its cards, so the whole button shows and takes taps.
  screen_nodes::Panel(scene, "AbilityFrame", {0, kAbilityY}, {108, 108}, palette::kDusk);
  Node& ability = screen_nodes::Picture(scene, "habilityButton", "", {0, kAbilityY}, {96, 96});
  // The button's clicks land on this picture, so it has to take part in raycasts.
  ability.GetComponent<engine::Image>()->SetRaycastTarget(true);
  manager.habilityButton = &ability.AddComponent<engine::Button>();
  engine::Label& cooldown = screen_nodes::Text(scene, "couldDownText", "", 40, palette::kFlame,
                                               {0, 0}, {110, 110}, &ability);
  cooldown.SetBold(true);
  manager.couldDownText = &cooldown;
  manager.habilitiesSprite = AbilityPictures();
}

// The band that says what the aimed-at move would do. It stands over the run's coins while it
// shows (it names the coins the move gains), clear of the cards and of the give-up cross; it
// lets clicks through.
void BuildMovePreview(Scene& scene) {
  // Centred at -52 and 436 wide, the band runs from the left edge at -270 to 166; the give-up
  // cross begins at 184 (222 less half of 76).
  Node& band = screen_nodes::Panel(scene, "MovePreview", {-52, -440}, {436, 80},
                                   palette::kDusk.WithAlpha(0.97f));
  band.SetSortingOrder(20);
  engine::Label& text = screen_nodes::Text(scene, "MovePreviewText", "", 17, palette::kMist, {0, 0},
                                           {428, 76}, &band);
  // One above the band, so the words are drawn over its fill.
  text.GetNode().SetSortingOrder(21);
  text.SetRichText(true);
  // The component sits on a node of its own because it switches the band off and on; on the band
  // itself it would be hidden along with it and could not be relied on to update and bring it
  // back.
  auto& panel = scene.CreateNode("MovePreviewPanel").AddComponent<MovePreviewPanel>();
  panel.text = &text;
  band.SetActive(false);
}

}  // namespace

void BuildGameScene(Scene& scene) {
  screen_nodes::Panel(scene, "Background", {0, 0}, {540, 960}, palette::kNight);
  // The single-instance parts of the run, found by the others through Instance().
  scene.CreateNode("AudioManager").AddComponent<AudioManager>();
  scene.CreateNode("EffectManager").AddComponent<EffectManager>();
  scene.CreateNode("MapInitializerEngine").AddComponent<MapInitializerEngine>();
  // Has to come before BuildBoard, which looks it up through Instance().
  scene.CreateNode("MovementEngine").AddComponent<MovementEngine>();
  BuildBoard(scene);
  scene.CreateNode("CardRepository").AddComponent<CardRepository>();
  scene.CreateNode("RunKeeper").AddComponent<RunKeeper>();

  Node& controller = scene.CreateNode("MapManager");
  MapManager& manager = controller.AddComponent<MapManager>();
  auto& encounters = controller.AddComponent<EncounterFlow>();
  auto& abilities = controller.AddComponent<HeroAbilities>();
  controller.AddComponent<MovePreview>();
  // Sets manager.habilityButton, which BuildAbilityPanel attaches its listener to, so these two
  // calls cannot be swapped.
  BuildHud(scene, manager);
  BuildMovePreview(scene);
  BuildAbilityPanel(scene, manager, abilities);
  BuildWeaponPanel(scene, encounters);
  BuildGiveUpPanel(scene, encounters);
  manager.tutorial = &BuildTutorialBox(scene);
  scene.CreateNode("KeyboardNavigator").AddComponent<KeyboardNavigator>();
}

}  // namespace torchward
