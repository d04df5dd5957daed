/*
 * Lays out the run's panels and wires their buttons to the map manager, the encounter flow and the
 * hero's abilities. The builders leave pointers to the nodes, labels and pictures in those
 * components, so that the run can fill and show them later. The listeners hold references to the
 * panels and components, which must therefore live as long as the buttons do. The ability panel
 * also needs the HUD's ability button to exist already. Within a panel, positions count from its
 * centre and y grows downwards.
 */
#include "screens/run/game_panels.h"

#include "board/map_manager.h"
#include "combat/encounter_flow.h"
#include "combat/hero_abilities.h"
#include "content/hero_repository.h"
#include "content/lookup_error.h"
#include "engine/box_collider.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "screens/tutorial/dialogue_box.h"
#include "screens/tutorial/first_run_dialogue.h"
#include "screens/widgets/screen_nodes.h"
#include "screens/widgets/screen_palette.h"
#include "services/rewarded_video_button.h"

namespace torchward {
namespace {

using engine::Node;
using engine::Scene;

// The last byte is the alpha, 200 of 255, so the board stays dimly visible behind an open panel.
constexpr engine::Color kShade = engine::Color::FromBytes(0x08, 0x06, 0x0c, 0xc8);

// The words of the run's panels.
constexpr LanguageWord kUseAbility{"Use", "Usar"};
constexpr LanguageWord kWatchAndUse{"Watch & use", "Ver y usar"};
constexpr LanguageWord kClose{"Close", "Cerrar"};
constexpr LanguageWord kChooseWeapon{"Swap weapons?", "¿Cambiar de arma?"};
constexpr LanguageWord kInHand{"In hand", "En la mano"};
constexpr LanguageWord kOnTheBoard{"On the board", "En el tablero"};
constexpr LanguageWord kTake{"Take", "Coger"};
constexpr LanguageWord kLeave{"Leave", "Dejar"};
constexpr LanguageWord kGiveUpQuestion{"End this run? Your coins go to your purse.",
                                       "¿Terminar la partida? Tus monedas van a tu bolsa."};
constexpr LanguageWord kGiveUp{"End run", "Terminar"};
constexpr LanguageWord kPlayOn{"Play on", "Seguir"};

// A full-screen shade that makes the panel modal: it catches clicks, and its collider keeps
// taps from reaching the cards beneath.
Node& ModalPanel(Scene& scene, const char* name) {
  Node& node = screen_nodes::Panel(scene, name, {0, 0}, {540, 960}, kShade, nullptr, true);
  node.SetTag("Panel");
  // Higher than the move preview's 20 and 21, so the shade covers that band too.
  node.SetSortingOrder(100);
  node.AddComponent<engine::BoxCollider>();
  node.SetActive(false);
  return node;
}

}  // namespace

// Builds the ability panel and hands its parts to both components. The last step dereferences
// manager.habilityButton, so BuildHud must have run for this manager first.
void BuildAbilityPanel(Scene& scene, MapManager& manager, HeroAbilities& abilities) {
  Node& panel = ModalPanel(scene, "panelAbility");
  // The sheet spans y -90 to 330 (120 with half of 420 either way). The text and buttons are its
  // siblings, not its children, so moving the sheet does not move them.
  screen_nodes::Panel(scene, "Sheet", {0, 120}, {460, 420}, palette::kDusk, &panel, true);
  engine::Label& text =
      screen_nodes::Text(scene, "textSkill", "", 26, palette::kMist, {0, 40}, {400, 220}, &panel);
  text.SetWrap(true);
  // The board writes the hero's ability when the run starts; from the panel's first showing on,
  // the text follows the language.
  text.GetNode().AddComponent<ScreenText>(ScreenWord([](int) {
    // A failed hero lookup becomes an empty text, so a LookupError does not escape into whoever
    // asks for the words.
    try {
      return HeroRepository::Instance().GetCurrentActiveHero()->habilityDescription;
    } catch (const LookupError&) {
      return std::string();
    }
  }));
  manager.textSkill = &text;

  engine::Button& use = screen_nodes::WordButton(scene, "useAbility", kUseAbility, {-100, 250},
                                                 {180, 80}, palette::kButton, &panel);
  use.AddListener([&abilities] { abilities.UseVideoOrAbility(); });
  // Lies exactly over useAbility, with the same place and size, so only one of the two should be
  // active at a time; this one starts hidden. Both end in the same UseVideoOrAbility call.
  engine::Button& video = screen_nodes::WordButton(scene, "buttonVideo", kWatchAndUse, {-100, 250},
                                                   {180, 80}, palette::kEmber, &panel);
  video.AddListener([&abilities] { abilities.UseVideoOrAbility(); });
  video.GetNode().AddComponent<RewardedVideoButton>(&video);
  video.GetNode().SetActive(false);
  engine::Button& close = screen_nodes::WordButton(scene, "CloseAbilityPanel", kClose, {110, 250},
                                                   {180, 80}, palette::kCardBack, &panel);
  close.SetLeaveControl(true);
  close.AddListener([&panel, &manager] {
    panel.SetActive(false);
    manager.ChangeReading(false);
  });

  abilities.abilityPanel = &panel;
  abilities.useAbility = &use.GetNode();
  abilities.buttonVideo = &video.GetNode();
  manager.habilityButton->AddListener([&abilities] { abilities.OpenAbilityPanel(); });
}

// Builds both weapon columns in one loop and gives EncounterFlow the pictures and damage labels to
// fill. They start empty, since the weapons are not known when the scene is built.
void BuildWeaponPanel(Scene& scene, EncounterFlow& encounters) {
  Node& panel = ModalPanel(scene, "panelChooseWeapon");
  screen_nodes::Panel(scene, "Sheet", {0, 60}, {480, 460}, palette::kDusk, &panel, true);
  screen_nodes::WordText(scene, "Title", kChooseWeapon, 34, palette::kFlame, {0, -110}, {440, 50},
                         &panel)
      .SetBold(true);
  const struct {
    float x;
    LanguageWord caption;
    const char* image;
    const char* damage;
  } sides[] = {{-110, kInHand, "weaponImage1", "weaponDamage1"},
               {110, kOnTheBoard, "weaponImage2", "weaponDamage2"}};
  for (const auto& side : sides) {
    screen_nodes::WordText(scene, "Caption", side.caption, 22, palette::kMist, {side.x, -60},
                           {200, 36}, &panel);
    Node& picture = screen_nodes::Picture(scene, side.image, "", {side.x, 40}, {130, 130}, &panel);
    engine::Label& damage = screen_nodes::Text(scene, side.damage, "", 40, palette::kFlame,
                                               {side.x, 140}, {160, 56}, &panel);
    damage.SetBold(true);
    // The sign of x tells the sides apart. If both columns had the same sign, one pair of pointers
    // would be written twice and the other not at all.
    if (side.x < 0) {
      encounters.weaponImage1 = picture.GetComponent<engine::Image>();
      encounters.weaponDamage1 = &damage;
    } else {
      encounters.weaponImage2 = picture.GetComponent<engine::Image>();
      encounters.weaponDamage2 = &damage;
    }
  }
  // Each button stands under the weapon the hero ends up with: Take at x 110 below the one on the
  // board, Leave at -110 below the one in hand.
  screen_nodes::WordButton(scene, "GrabWeapon", kTake, {110, 230}, {180, 76}, palette::kButton,
                           &panel)
      .AddListener([&encounters] { encounters.GrabWeapon(); });
  engine::Button& leave = screen_nodes::WordButton(scene, "NoGrabbingWeapon", kLeave, {-110, 230},
                                                   {180, 76}, palette::kCardBack, &panel);
  leave.SetLeaveControl(true);
  // Neither choice hides the panel in its listener, unlike the give-up panel's buttons;
  // EncounterFlow receives the panel's pointer just below.
  leave.AddListener([&encounters] { encounters.NoGrabbingWeapon(); });
  encounters.panelChooseWeapon = &panel;
}

// Builds the cross in the HUD and the question it opens. Opening holds the board, playing on
// releases it, and ending the run keeps it held while StartDie takes over.
void BuildGiveUpPanel(Scene& scene, EncounterFlow& encounters) {
  Node& flag = screen_nodes::Panel(scene, "GiveUp", {222, -440}, {76, 76}, palette::kCardBack,
                                   nullptr, true);
  screen_nodes::Text(scene, "Mark", "X", 30, palette::kMist, {0, 0}, {76, 76}, &flag).SetBold(true);
  Node& panel = ModalPanel(scene, "panelGiveUp");
  screen_nodes::Panel(scene, "Sheet", {0, 0}, {460, 300}, palette::kDusk, &panel, true);
  engine::Label& question = screen_nodes::WordText(scene, "Question", kGiveUpQuestion, 28,
                                                   palette::kMist, {0, -60}, {400, 120}, &panel);
  question.SetWrap(true);
  // Playing on comes first, so that Escape then Enter never ends a run.
  engine::Button& playOn = screen_nodes::WordButton(scene, "CloseGiveUp", kPlayOn, {110, 80},
                                                    {180, 76}, palette::kCardBack, &panel);
  playOn.SetLeaveControl(true);
  playOn.AddListener([&panel] {
    panel.SetActive(false);
    // Undoes the hold taken when the question opened. The cross ignores clicks while _busy is set,
    // so without this it could not be used again.
    MapManager::_busy = false;
  });
  screen_nodes::WordButton(scene, "StartDie", kGiveUp, {-110, 80}, {180, 76}, palette::kButton,
                           &panel)
      .AddListener([&panel, &encounters] {
        panel.SetActive(false);
        // Held again rather than released, so that no move can slip in between the panel's closing
        // and StartDie.
        MapManager::HoldBoard();
        encounters.StartDie();
      });
  flag.AddComponent<engine::Button>().AddListener([&panel] {
    // A click in the middle of a turn is dropped, not kept for later. Playing on clears _busy
    // outright, so opening the question during a turn would let it cancel that turn's own hold.
    if (MapManager::_busy || MapManager::Instance().monsterSkill) {
      return;
    }
    // The board holds still while the question is up.
    MapManager::HoldBoard();
    panel.SetActive(true);
  });
}

// The callback lets the box ask for the dialogue in a given language. The tag is set here because
// this box does not come from ModalPanel.
Node& BuildTutorialBox(Scene& scene) {
  Node& box = BuildDialogueBox(scene, [](int language) { return FirstRunDialogue(language); });
  box.SetTag("Panel");
  return box;
}

}  // namespace torchward
