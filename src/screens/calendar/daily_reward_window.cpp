/*
 * Builds the calendar's node tree and connects it to the code that runs it. BuildDailyRewardWindow
 * makes the hidden window with its scrolling grid, labels and buttons, adds the DailyRewards timer
 * and the DailyRewardsInterface, and gives the interface references to what it drives. The prize
 * and debug panels fill in the remaining references. Only then can Build create the cards from the
 * template and bind the buttons, after which LayOutGrid places the cards. The positions used here
 * grow to the right and downwards from the parent's centre.
 */
#include "screens/calendar/daily_reward_window.h"

#include <string>

#include "engine/box_collider.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "screens/calendar/daily_reward_ui.h"
#include "screens/calendar/daily_reward_words.h"
#include "screens/calendar/daily_rewards.h"
#include "screens/calendar/daily_rewards_interface.h"
#include "screens/menu/menu_nodes.h"
#include "screens/widgets/screen_nodes.h"
#include "screens/widgets/screen_palette.h"

namespace torchward {
namespace {

using engine::Node;
using engine::Scene;
using engine::Vec2;

constexpr engine::Color kShade = engine::Color::FromBytes(0x08, 0x06, 0x0c, 0xc8);
constexpr int kColumns = 3;
constexpr Vec2 kCardSize{130, 150};
// Seven cards in three columns need three rows of 150 + 10, which is exactly the 480 of the grid
// window's height. Changing the card size, the gap or the column count means checking that sum
// again.
constexpr float kCardGap = 10;
// The whole week fits: only a longer cycle would scroll.
constexpr Vec2 kGridWindow{480, 480};

// A full-screen shade that makes what it holds modal.
Node& Shade(Scene& scene, const char* name, Node* parent, int sortingOrder) {
  Node& node = screen_nodes::Panel(scene, name, {0, 0}, {540, 960}, kShade, parent, true);
  node.SetTag("Panel");
  node.SetSortingOrder(sortingOrder);
  node.AddComponent<engine::BoxCollider>();
  // Panels start hidden: the window waits for its first showing, and the prize panel for
  // OnClaimPrize.
  node.SetActive(false);
  return node;
}

// The day to claim: a bright frame behind the card, tagged "Today".
Node& TodayFrame(Scene& scene, Node& card) {
  // Ten units larger than the card in both directions, so a border of 5 shows on each side.
  Node& frame = screen_nodes::Panel(scene, "frameToday", {0, 0},
                                    {kCardSize.x + 10, kCardSize.y + 10}, palette::kFlame, &card);
  frame.SetSortingOrder(-1);
  // The card's top edge is at -75 and the tag's centre at -77, so the tag straddles the edge. It
  // hangs from the frame because Refresh switches only the frame node, and the tag has to appear
  // and vanish with it.
  Node& tag = screen_nodes::Panel(scene, "TodayTag", {0, -kCardSize.y / 2 - 2}, {70, 22},
                                  palette::kFlame, &frame);
  tag.SetSortingOrder(3);
  screen_nodes::WordText(scene, "TodayText", DailyRewardWord(&DailyRewardWords::today), 16,
                         palette::kNight, {0, 0}, {70, 22}, &tag)
      .SetBold(true);
  return frame;
}

// A day claimed: the card dimmed under a tick.
Node& ClaimedMark(Scene& scene, Node& card) {
  Node& mark = screen_nodes::Panel(scene, "markClaimed", {0, 0}, kCardSize,
                                   palette::kNight.WithAlpha(0.6f), &card);
  // Above the card's own contents, which keep their default order, so the picture and the texts
  // are dimmed too.
  mark.SetSortingOrder(2);
  screen_nodes::Text(scene, "Tick", "\u2713", 72, palette::kFlame, {0, -8}, {120, 100}, &mark)
      .SetBold(true);
  return mark;
}

// A day still to come: a small padlock over the picture's corner.
Node& LockMark(Scene& scene, Node& card) {
  Node& lock = scene.CreateNode("markLocked", &card);
  lock.SetLocalPosition({42, -30, 0});
  lock.SetSortingOrder(2);
  // The two uprights are 5 wide and centred at -8 and 8, so their outer edges lie at -10.5 and
  // 10.5 and meet the ends of the 21 wide top bar. They reach down to -4 while the body starts at
  // -9, so no gap shows between them.
  screen_nodes::Panel(scene, "ShackleLeft", {-8, -12}, {5, 16}, palette::kMist, &lock);
  screen_nodes::Panel(scene, "ShackleRight", {8, -12}, {5, 16}, palette::kMist, &lock);
  screen_nodes::Panel(scene, "ShackleTop", {0, -19}, {21, 5}, palette::kMist, &lock);
  screen_nodes::Panel(scene, "Body", {0, 2}, {28, 22}, palette::kMist, &lock);
  screen_nodes::Panel(scene, "Keyhole", {0, 2}, {5, 9}, palette::kNight, &lock);
  return lock;
}

// The template's function runs once for each card that Build instantiates. It leaves the texts and
// the picture blank because it does not know the day; DailyRewardUI::Initialize fills them once
// Build has set the day and the prize.
engine::NodeTemplate DayCardTemplate() {
  return {
      "Day", [](Node& card) {
        Scene& scene = card.GetScene();
        card.SetSize(kCardSize);
        auto& background = card.AddComponent<engine::Image>("Sprites/UI/card_front");
        // The background is decoration, so it is kept out of pointer hits.
        background.SetRaycastTarget(false);
        engine::Label& day = screen_nodes::Text(scene, "textDay", "", 20, palette::kMist, {0, -58},
                                                {120, 24}, &card);
        day.SetBold(true);
        Node& picture = screen_nodes::Picture(scene, "imageReward", "", {0, -14}, {60, 60}, &card);
        engine::Label& amount = screen_nodes::Text(scene, "textReward", "", 20, palette::kFlame,
                                                   {0, 30}, {124, 30}, &card);
        amount.SetBold(true);
        engine::Label& caption = screen_nodes::Text(scene, "textCaption", "", 15, palette::kMist,
                                                    {0, 56}, {124, 22}, &card);
        auto& ui = card.AddComponent<DailyRewardUI>();
        ui.textDay = engine::MakeRef(day);
        ui.textReward = engine::MakeRef(amount);
        ui.textCaption = engine::MakeRef(caption);
        ui.imageRewardBackground = engine::MakeRef(background);
        ui.imageReward = engine::MakeRef(*picture.GetComponent<engine::Image>());
        // Only the lit colour is chosen here; `colorUnclaimed` is overwritten by Initialize with
        // the picture's colour.
        ui.colorClaim = palette::kFlame;
        ui.frameToday = engine::MakeRef(TodayFrame(scene, card));
        ui.markClaimed = engine::MakeRef(ClaimedMark(scene, card));
        ui.markLocked = engine::MakeRef(LockMark(scene, card));
      }};
}

// Rows of kColumns cards, the first at the top left; the group grows to hold them all.
void LayOutGrid(Node& group, const std::vector<engine::WeakRef<DailyRewardUI>>& cards) {
  // Division rounded up: 7 cards give (7 + 2) / 3 = 3 rows, and no cards give 0 rows and a group
  // of no height.
  const int rows = (static_cast<int>(cards.size()) + kColumns - 1) / kColumns;
  const float height = static_cast<float>(rows) * (kCardSize.y + kCardGap);
  group.SetSize({kGridWindow.x, height});
  for (std::size_t i = 0; i < cards.size(); ++i) {
    DailyRewardUI* card = cards[i].Get();
    // A card that is gone leaves its place empty, since the index goes on counting and the others
    // keep their places.
    if (card == nullptr) {
      continue;
    }
    const int rowIndex = static_cast<int>(i) / kColumns;
    const auto column = static_cast<float>(static_cast<int>(i) - rowIndex * kColumns);
    const auto row = static_cast<float>(rowIndex);
    card->GetNode().SetName("Day" + std::to_string(card->day));
    // Columns are centred on 0 and rows counted from the group's top edge. With 7 cards the height
    // is 480, so card 0 lands at (-140, -240 + 80) = (-140, -160) and card 5, in row 1 and column
    // 2, at (140, 0).
    card->GetNode().SetLocalPosition({(column - (kColumns - 1) / 2.0f) * (kCardSize.x + kCardGap),
                                      -height / 2 + (row + 0.5f) * (kCardSize.y + kCardGap), 0});
  }
}

void BuildPrizePanel(Scene& scene, Node& window, DailyRewardsInterface& ui) {
  // A child of the window, so hiding the window hides the prize as well; order 10 puts it over the
  // calendar.
  Node& panel = Shade(scene, "panelReward", &window, 10);
  screen_nodes::Panel(scene, "Sheet", {0, 0}, {420, 420}, palette::kDusk, &panel, true);
  Node& picture = screen_nodes::Picture(scene, "imageReward", "", {0, -70}, {150, 150}, &panel);
  engine::Label& text =
      screen_nodes::Text(scene, "textReward", "", 32, palette::kFlame, {0, 40}, {380, 70}, &panel);
  text.SetBold(true);
  engine::Label& caption = screen_nodes::Text(scene, "textRewardCaption", "", 20, palette::kMist,
                                              {0, 98}, {400, 56}, &panel);
  // The caption is a whole sentence around a weapon's or an enemy's name, so its length varies and
  // it may need a second line.
  caption.SetWrap(true);
  engine::Button& close =
      screen_nodes::WordButton(scene, "CloseReward", DailyRewardWord(&DailyRewardWords::close),
                               {0, 172}, {220, 76}, palette::kButton, &panel);
  close.SetLeaveControl(true);
  ui.textRewardCaption = engine::MakeRef(caption);
  ui.panelReward = engine::MakeRef(panel);
  ui.imageReward = engine::MakeRef(*picture.GetComponent<engine::Image>());
  ui.textReward = engine::MakeRef(text);
  ui.buttonCloseReward = engine::MakeRef(close);
}

void BuildDebugPanel(Scene& scene, Node& window, DailyRewardsInterface& ui) {
  Node& panel = scene.CreateNode("panelDebug", &window);
  panel.SetLocalPosition({0, 362, 0});
  // Each row pairs a button with the interface member that will refer to it, so one loop can
  // create and store them. A new debug button needs a row here and its own Bind in BindButtons.
  const struct {
    const char* name;
    LanguageWord caption;
    engine::WeakRef<engine::Button> DailyRewardsInterface::*field;
  } buttons[] = {
      {"AdvanceDay", {"+1 day", "+1 día"}, &DailyRewardsInterface::buttonAdvanceDay},
      {"AdvanceHour", {"+1 h", "+1 h"}, &DailyRewardsInterface::buttonAdvanceHour},
      {"ResetRewards", {"Reset", "Reiniciar"}, &DailyRewardsInterface::buttonReset},
      {"ReloadScene", {"Reload", "Recargar"}, &DailyRewardsInterface::buttonReloadScene}};
  // Buttons 110 wide at steps of 120 leave gaps of 10; four of them from -180 end at 180, centred
  // on the panel.
  float x = -180;
  for (const auto& each : buttons) {
    engine::Button& button = screen_nodes::WordButton(scene, each.name, each.caption, {x, 0},
                                                      {110, 72}, palette::kCardBack, &panel, 20);
    ui.*each.field = engine::MakeRef(button);
    x += 120;
  }
  // OnEnable decides by `isDebug` whether the panel shows.
  panel.SetActive(false);
  ui.panelDebug = engine::MakeRef(panel);
}

}  // namespace

// The order is the order of the days: day 1 is the first entry. The third field of a prize is its
// amount, and one below 1 would pay nothing. The second is more than a label: "Coins" and "Gems"
// are compared as text when the prize is captioned and paid, and for a weapon or monster it is the
// name handed to BuyWeapon or BuyEnemy. Changing such a text changes what is paid, so translations
// belong in DailyRewardWords.
std::vector<Reward> DailyRewardCycle() {
  return {
      {"coins", "Coins", 100, "Sprites/UI/coin"},      {"gems", "Gems", 3, "Sprites/UI/gem"},
      {"weapon", "Spear", 1, "Sprites/Weapons/spear"}, {"coins", "Coins", 250, "Sprites/UI/coin"},
      {"monster", "Rats", 1, "Sprites/Enemies/rats"},  {"coins", "Coins", 500, "Sprites/UI/coin"},
      {"gems", "Gems", 10, "Sprites/UI/gem"},
  };
}

Node& BuildDailyRewardWindow(Scene& scene) {
  Node& window = Shade(scene, "DailyRewards", nullptr, 100);
  screen_nodes::Panel(scene, "Sheet", {0, 0}, {500, 780}, palette::kDusk, &window, true);
  screen_nodes::WordText(scene, "Title", DailyRewardWord(&DailyRewardWords::title), 40,
                         palette::kFlame, {-12, -345}, {320, 60}, &window)
      .SetBold(true);

  Node& view = scene.CreateNode("scrollRect", &window);
  view.SetLocalPosition({0, -60, 0});
  view.SetSize(kGridWindow);
  auto& scroll = view.AddComponent<engine::ScrollView>();
  Node& group = scroll.ContentNode();
  group.SetName("dailyRewardsGroup");
  scroll.SetContent(group);

  engine::Label& due = screen_nodes::Text(scene, "textTimeDue", "", 22, palette::kMist, {0, 214},
                                          {470, 60}, &window);
  // This button and the next one share a place, because UpdateUI shows the claim while a day is
  // open and the close button otherwise.
  engine::Button& claim =
      screen_nodes::WordButton(scene, "ClaimPrize", DailyRewardWord(&DailyRewardWords::claim),
                               {0, 292}, {280, 80}, palette::kButton, &window);
  engine::Button& close =
      screen_nodes::WordButton(scene, "DailyRewardsOk", DailyRewardWord(&DailyRewardWords::close),
                               {0, 292}, {280, 80}, palette::kCardBack, &window);
  // Built after the claim, so the keys' highlight starts on the prize rather than the way out.
  engine::Button& closeWindow = screen_nodes::TextButton(
      scene, "CloseDailyRewards", "X", {206, -346}, {76, 76}, palette::kCardBack, &window);
  close.SetLeaveControl(true);
  closeWindow.SetLeaveControl(true);

  // Added while the window is hidden: they come to life when it is first shown.
  auto& timer = window.AddComponent<DailyRewards>();
  timer.rewards = DailyRewardCycle();
  auto& ui = window.AddComponent<DailyRewardsInterface>();
  // The interface reaches the timer through this reference alone; without it OnEnable returns
  // before it listens or starts anything.
  ui.dailyRewards = engine::MakeRef(timer);
  ui.canvas = engine::MakeRef(window);
  ui.dayRewardTemplate = DayCardTemplate();
  ui.dailyRewardsGroup = engine::MakeRef(group);
  ui.scrollRect = engine::MakeRef(scroll);
  ui.textTimeDue = engine::MakeRef(due);
  ui.buttonClaim = engine::MakeRef(claim);
  ui.buttonClose = engine::MakeRef(close);
  ui.buttonCloseWindow = engine::MakeRef(closeWindow);
  BuildPrizePanel(scene, window, ui);
  BuildDebugPanel(scene, window, ui);
  // Build reads the timer's prizes, the group and the template, and binds the buttons of both
  // panels, so it has to follow the assignments above. Bind passes over a reference that is still
  // empty, and that button would then do nothing.
  ui.Build();
  // The cards exist only after Build, and the group's height depends on how many there are.
  LayOutGrid(group, ui.dailyRewardsUI);
  scroll.SetContent(group);  // placed again now that the group has its height
  return window;
}

}  // namespace torchward
