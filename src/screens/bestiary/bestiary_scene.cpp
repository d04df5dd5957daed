/*
 * Builds the bestiary screen as a tree of nodes and wires its buttons. BuildBook and BuildLock
 * make the book's controls and note them in a Layout, from which the BestiaryUI is made. A press
 * goes through Bind to that BestiaryUI; for Next and Back it also raises a bool on the book's
 * Animator, whose state plays TurnPage. The Animator, the BestiaryUI and the two page-turn hooks
 * must sit on the same node, because the hooks and Bind look for them there.
 */
#include "screens/bestiary/bestiary_scene.h"

#include <functional>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/tween_manager.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/playfab_login.h"
#include "screens/bestiary/bestiary_ui.h"
#include "screens/bestiary/book_anim.h"
#include "screens/bestiary/book_anim_left.h"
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

constexpr Color kLeather = Color::FromBytes(0x5a, 0x34, 0x22);
constexpr Color kParchment = Color::FromBytes(0xe8, 0xd9, 0xb5);
constexpr Color kParchmentEdge = Color::FromBytes(0xc9, 0xb4, 0x8a);
constexpr Color kLockShade = Color::FromBytes(0x16, 0x12, 0x1d, 0xb0);
constexpr Color kIron = Color::FromBytes(0x9a, 0x93, 0xa6);

// The pages' centres lie this far either side of the spine: 130 less half the page width of 250
// leaves 5 on each side, which the spine, 10 wide, fills.
constexpr float kPageX = 130;
constexpr engine::Vec2 kPageSize{250, 490};
// How long one page turn plays; the sheet crosses the spine halfway.
constexpr double kTurnSeconds = 0.4;

constexpr LanguageWord kTitle{"Bestiary", "Bestiario"};
constexpr LanguageWord kEnemies{"Enemies", "Enemigos"};
constexpr LanguageWord kWeapons{"Weapons", "Armas"};
constexpr LanguageWord kHeroes{"Heroes", "Héroes"};
constexpr LanguageWord kMenu{"Menu", "Menú"};

// A padlock drawn from panels: the shackle's two legs and top, and the body with its keyhole.
void DrawLock(Scene& scene, Node& parent) {
  // Negative y is up on this screen, so the group sits above the page's centre. The legs at x 24,
  // each 10 wide, reach out to 29, so a top 58 wide ends flush with them.
  Node& lock = scene.CreateNode("Lock", &parent);
  lock.SetLocalPosition({0, -60, 0});
  Panel(scene, "ShackleLeft", {-24, -40}, {10, 44}, kIron, &lock);
  Panel(scene, "ShackleRight", {24, -40}, {10, 44}, kIron, &lock);
  Panel(scene, "ShackleTop", {0, -62}, {58, 10}, kIron, &lock);
  Panel(scene, "LockBody", {0, 6}, {84, 68}, palette::kFlame, &lock);
  Panel(scene, "Keyhole", {0, 2}, {12, 26}, palette::kNight, &lock);
}

// The lock group over the left page: shown only for an entry not unlocked, with its button.
void BuildLock(Scene& scene, Node& leftPage, BestiaryUI::Layout& layout) {
  Node& lock = scene.CreateNode("lockAndPrice", &leftPage);
  lock.SetSize(kPageSize);
  layout.lockAndPrice = &lock;
  Panel(scene, "LockShade", {0, 0}, kPageSize, kLockShade, &lock);
  DrawLock(scene, lock);
  Node& buy = Panel(scene, "BuyEnemyOrWeapon", {0, 180}, {224, 72}, palette::kButton, &lock, true);
  layout.buyNewContentButton = &buy.AddComponent<engine::Button>();
  Picture(scene, "PriceCoinIcon", "Sprites/UI/coin", {-84, 0}, {34, 34}, &buy);
  layout.priceOfNewContent =
      &Text(scene, "priceOfNewContent", "", 26, Color::White(), {18, 0}, {170, 60}, &buy);
  layout.priceOfNewContent->SetBold(true);
}

// One half of a page turn: the sheet slides to `toX` while its width goes to `toWidth`.
void SlideSheet(Node& sheet, float toX, float toWidth, std::function<void()> then) {
  // Both tweens last half a turn, 0.2 seconds, and run together; `then` hangs on the scale tween
  // alone so that it is called once.
  engine::TweenManager& tweens = engine::Runtime::Current().Tweens();
  tweens.Move(sheet, {toX, 0, 0}, kTurnSeconds / 2);
  tweens.Scale(sheet, {toWidth, 1, 1}, kTurnSeconds / 2)->OnComplete(std::move(then));
}

// A page lifting from one side, folding over the spine and laying down on the other.
std::function<void()> TurnPage(Node& sheet, float fromX) {
  // With fromX 130 the sheet starts at full width on the right page, narrows to nothing at x 0
  // after 0.2 seconds, widens again to x -130 by 0.4 seconds and is hidden. Each stage looks the
  // sheet up again through the weak reference, since the node may be gone by then.
  return [ref = engine::MakeRef(sheet), fromX] {
    Node* page = ref.Get();
    if (page == nullptr) {
      return;
    }
    // Both turns use this one sheet, so tweens left from a turn still under way are dropped before
    // they can pull against the new ones. The last turn may also have left it on the far side,
    // hence the reset of position and scale.
    engine::Runtime::Current().Tweens().KillAll(*page);
    page->SetActive(true);
    page->SetLocalPosition({fromX, 0, 0});
    page->SetLocalScale({1, 1, 1});
    SlideSheet(*page, 0, 0, [ref, fromX] {
      if (Node* half = ref.Get()) {
        SlideSheet(*half, -fromX, 1, [ref] {
          if (Node* done = ref.Get()) {
            done->SetActive(false);
          }
        });
      }
    });
  };
}

Node& BuildBook(Scene& scene, BestiaryUI::Layout& layout) {
  Node& book = Panel(scene, "Book", {0, 20}, {536, 520}, kLeather);
  Node& left = Panel(scene, "LeftPage", {-kPageX, 0}, kPageSize, kParchment, &book);
  Node& right = Panel(scene, "RightPage", {kPageX, 0}, kPageSize, kParchment, &book);
  Panel(scene, "Spine", {0, 0}, {10, 500}, kParchmentEdge, &book);

  Panel(scene, "PictureFrame", {0, -60}, {226, 226}, kParchmentEdge, &left);
  layout.enemyWeaponImage = Picture(scene, "enemyWeaponImage", "", {0, -60}, {210, 210}, &left)
                                .GetComponent<engine::Image>();

  layout.name = &Text(scene, "name", "", 28, Color::Black(), {0, -206}, {230, 56}, &right);
  layout.name->SetBold(true);
  Panel(scene, "NameRule", {0, -172}, {180, 3}, kParchmentEdge, &right);
  layout.description =
      &Text(scene, "description", "", 20, Color::Black(), {0, -10}, {226, 300}, &right);
  layout.description->SetAlignment(engine::TextAlignment::kLeft);

  BuildLock(scene, left, layout);

  // One sheet serves both directions: TurnPage puts it on its starting side, so the position given
  // here is only a resting place. It is inactive between turns so that it covers no page.
  Node& sheet = Panel(scene, "TurningPage", {kPageX, 0}, kPageSize, kParchmentEdge, &book);
  sheet.SetSortingOrder(10);
  sheet.SetActive(false);
  // The animator has to be on the node before the page-turn hooks, whose Awake looks for it. Each
  // state takes kTurnSeconds, as long as the two halves of the slide together, so the hook runs as
  // the sheet comes down.
  auto& animator = book.AddComponent<engine::Animator>();
  animator.AddState(BookAnim::kState, {BookAnim::kParameter, true}, kTurnSeconds,
                    TurnPage(sheet, kPageX));
  animator.AddState(BookAnimLeft::kState, {BookAnimLeft::kParameter, true}, kTurnSeconds,
                    TurnPage(sheet, -kPageX));
  return book;
}

// Runs `action` on the book's live bestiary when the named button is pressed.
void Bind(Node& root, const char* buttonName, BestiaryUI& book,
          std::function<void(BestiaryUI&, engine::Animator*)> action) {
  // A name that finds no node, or a node without a Button, binds nothing, so the names must match
  // those the buttons were made with.
  Node* node = root.FindChild(buttonName);
  auto* button = node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr) {
    return;
  }
  // The listener does nothing once the bestiary is gone. The animator is looked up at each press
  // and may be null, so an action that uses it has to check.
  button->AddListener([ref = engine::MakeRef(book), action = std::move(action)] {
    if (BestiaryUI* live = ref.Get()) {
      action(*live, live->GetNode().GetComponent<engine::Animator>());
    }
  });
}

// The tab of the mode shown stands out.
void MarkTab(Node& root, bool weapons) {
  const auto paint = [&root](const char* name, bool active) {
    if (Node* tab = root.FindChild(name)) {
      if (auto* image = tab->GetComponent<engine::Image>()) {
        image->SetColor(active ? palette::kEmber : palette::kCardFace);
      }
    }
  };
  paint("ChangeEnemy", !weapons);
  paint("ChangeWeapon", weapons);
}

}  // namespace

void BuildBestiaryScene(Scene& scene) {
  // Its buttons click through it.
  scene.CreateNode("AudioManager").AddComponent<AudioManager>();
  Panel(scene, "Background", {0, 0}, {540, 960}, palette::kNight);
  BuildWalletBar(scene, nullptr, WalletGems::kLeftOut);
  WordText(scene, "Title", kTitle, 40, palette::kFlame, {0, -366}, {520, 48}).SetBold(true);
  // These first colours must agree with the enemy mode the bestiary opens in, because MarkTab runs
  // only when a tab is pressed.
  WordButton(scene, "ChangeEnemy", kEnemies, {-130, -296}, {240, 72}, palette::kEmber);
  WordButton(scene, "ChangeWeapon", kWeapons, {130, -296}, {240, 72}, palette::kCardFace);

  BestiaryUI::Layout layout;
  Node& book = BuildBook(scene, layout);
  TextButton(scene, "Back", "<", {-200, 330}, {110, 72}, palette::kCardFace);
  TextButton(scene, "Next", ">", {200, 330}, {110, 72}, palette::kCardFace);
  WordButton(scene, "GoToHeroSelect", kHeroes, {-128, 438}, {240, 72}, palette::kCardFace);
  WordButton(scene, "GoToMenu", kMenu, {128, 438}, {240, 72}, palette::kCardFace)
      .SetLeaveControl(true);

  // The bestiary and its page-turn hooks share the book's node with its animator.
  BestiaryUI& bestiary = book.AddComponent<BestiaryUI>(layout);
  book.AddComponent<BookAnim>();
  book.AddComponent<BookAnimLeft>();

  // Bind finds the buttons by name under the root, so the bindings have to come after the buttons
  // are made.
  Node& root = scene.Root();
  Bind(root, "ChangeEnemy", bestiary, [&root](BestiaryUI& ui, engine::Animator*) {
    ui.ChangeEnemy();
    MarkTab(root, false);
  });
  Bind(root, "ChangeWeapon", bestiary, [&root](BestiaryUI& ui, engine::Animator*) {
    ui.ChangeWeapon();
    MarkTab(root, true);
  });
  // The entry changes at once; the bool only starts the sheet. BookAnim lowers the bool when the
  // state ends and shows the entry again.
  Bind(root, "Next", bestiary, [](BestiaryUI& ui, engine::Animator* turn) {
    ui.Next();
    if (turn != nullptr) {
      turn->SetBool(BookAnim::kParameter, true);
    }
  });
  Bind(root, "Back", bestiary, [](BestiaryUI& ui, engine::Animator* turn) {
    ui.Back();
    if (turn != nullptr) {
      turn->SetBool(BookAnimLeft::kParameter, true);
    }
  });
  Bind(root, "BuyEnemyOrWeapon", bestiary,
       [](BestiaryUI& ui, engine::Animator*) { ui.BuyEnemyOrWeapon(); });
  // The wallet's gems are refreshed from the backend on the way out, as on every screen change
  // between runs.
  Bind(root, "GoToHeroSelect", bestiary, [](BestiaryUI& ui, engine::Animator*) {
    PlayFabLogin::Instance().GetCurrencys();
    ui.GetRuntime().Scenes().LoadScene("HeroSelect");
  });
  Bind(root, "GoToMenu", bestiary, [](BestiaryUI& ui, engine::Animator*) {
    ui.GetRuntime().Scenes().LoadScene("Menu");
    PlayFabLogin::Instance().GetCurrencys();
  });
  scene.CreateNode("KeyboardNavigator").AddComponent<KeyboardNavigator>();
}

}  // namespace torchward
