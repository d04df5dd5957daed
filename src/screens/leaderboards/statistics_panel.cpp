/*
 * Builds the leaderboards panel and joins its buttons to a StatisticsUI. A tab press empties the
 * list and runs that board's request; StatisticsPager, on the list's node, lays out ten of its
 * rows at a time, and LeaderboardState reports the same board as JSON. Listeners hold weak
 * references to the components they call, so a press after one has gone does nothing. The tab
 * images are shared by the tabs' listeners and the open button's, which marks the first tab.
 */
#include "screens/leaderboards/statistics_panel.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/life_token.h"
#include "engine/node.h"
#include "engine/node_template.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/statistics_ui.h"
#include "screens/menu/menu_manager.h"
#include "screens/menu/menu_nodes.h"
#include "screens/menu/menu_words.h"
#include "screens/widgets/screen_nodes.h"
#include "screens/widgets/screen_palette.h"
#include "screens/widgets/screen_state_source.h"

namespace torchward::statistics_panel {
namespace {

using engine::Button;
using engine::Node;
using engine::Scene;
using screen_nodes::WordButton;
using screen_nodes::WordText;

constexpr int kPanelOrder = 100;
constexpr engine::Vec2 kCard{500, 880};
// The rows of a page, from the top of the list down.
constexpr int kRowsPerPage = 10;
// Ten rows of 42 from -100 reach down to 320, just above the page text centred on 336.
constexpr float kRowHeight = 42;
constexpr float kListTop = -100;
// The columns of a row and of the heading above the list.
struct Column {
  // The name given to the cell's node in a row, not a text to show; the headings have names and
  // words of their own.
  const char* label;
  float x;
  float width;
};
// Rows and headings take x and width from these same values, which keeps them in line. The cells
// span -220 to 230, inside a row 460 wide.
constexpr Column kPlaceColumn{"PosText", -195, 50};
constexpr Column kNameColumn{"NameText", -65, 200};
constexpr Column kCoinsColumn{"CoinsText", 90, 100};
constexpr Column kGemsColumn{"GemsText", 190, 80};

// Shows one page of the list's rows at a time: a phone screen holds ten of the hundred a board
// may bring. The rows stay in the list; those off the page are only hidden.
class StatisticsPager : public engine::Component {
 public:
  explicit StatisticsPager(engine::Label* pageText) : pageText_(screen_nodes::RefTo(pageText)) {}

  // first_ moves in whole pages and stops at 0, so it stays a multiple of ten.
  void PageUp() { first_ = std::max(0, first_ - kRowsPerPage); }
  void PageDown() {
    // Moves only if the next page has at least one row: with 25 rows, first_ goes 0, 10, 20 and
    // stays there, as 30 is not below 25.
    if (first_ + kRowsPerPage < static_cast<int>(LiveRows().size())) {
      first_ += kRowsPerPage;
    }
  }

 protected:
  void Update() override {
    // Gathered afresh each time, so rows that were added or destroyed since need no notice to the
    // pager.
    const std::vector<Node*> rows = LiveRows();
    const int count = static_cast<int>(rows.size());
    // A list emptied and filled again starts from its top page; rows added below keep it.
    Node* top = rows.empty() ? nullptr : rows.front();
    // A new first row means a new list. The second test covers a list that lost rows from its end,
    // where first_ would point past the last one.
    if (top != top_.Get() || first_ >= count) {
      first_ = 0;
    }
    top_ = screen_nodes::RefTo(top);
    for (int i = 0; i < count; ++i) {
      const bool onPage = i >= first_ && i < first_ + kRowsPerPage;
      rows[i]->SetActive(onPage);
      if (onPage) {
        // The half puts y at the middle of a row: the first on the page lies at -100 + 42 * 0.5 =
        // -79, the tenth at -100 + 42 * 9.5 = 299.
        const float y = kListTop + kRowHeight * (static_cast<float>(i - first_) + 0.5f);
        rows[i]->SetLocalPosition({0, y, 0});
      }
    }
    if (engine::Label* text = pageText_.Get()) {
      // The last page may be short: with 25 rows and first_ at 20, the text reads "21-25 / 25".
      const int last = std::min(count, first_ + kRowsPerPage);
      text->SetText(count == 0 ? ""
                               : std::to_string(first_ + 1) + "-" + std::to_string(last) + " / " +
                                     std::to_string(count));
    }
  }

 private:
  std::vector<Node*> LiveRows() const {
    std::vector<Node*> rows;
    for (const auto& child : GetNode().Children()) {
      // A destroyed row can still be among the children; counting it would leave a gap on the page
      // and raise the total.
      if (!child->IsDestroyed()) {
        rows.push_back(child.get());
      }
    }
    return rows;
  }

  engine::WeakRef<engine::Label> pageText_;
  // The list's first row when last laid out.
  engine::WeakRef<Node> top_;
  int first_ = 0;
};

// The board's part of the driver's state:
// {"leaderboard": {"shown", "advice", "buyShown", "rows": [{"pos", "name", "coins", "gems"}]}}.
class LeaderboardState : public engine::Component, public ScreenStateSource {
 public:
  explicit LeaderboardState(StatisticsUI& board) : board_(engine::MakeRef(board)) {}

  std::string ScreenStateJson() const override {
    const StatisticsUI* board = board_.Get();
    if (board == nullptr) {
      return "{}";
    }
    // Made an array from the start, so a board without rows gives [] and not null.
    nlohmann::json rows = nlohmann::json::array();
    for (const StatisticsUI::Row& row : board->Rows()) {
      rows.push_back(
          {{"pos", row.pos}, {"name", row.name}, {"coins", row.coins}, {"gems", row.gems}});
    }
    const nlohmann::json state = {{"leaderboard",
                                   {{"shown", board->Shown()},
                                    {"advice", board->Advice()},
                                    {"buyShown", board->BuyShown()},
                                    {"rows", rows}}}};
    // With the replace handler, a player name that is not valid UTF-8 gets replacement characters;
    // the default handler would throw.
    return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }

 private:
  engine::WeakRef<StatisticsUI> board_;
};

// A control that calls the operations on the component while it lives, in order.
template <class T>
void Calls(Button& button, T& target, std::vector<void (T::*)()> operations) {
  // The weak reference is read again before each operation, so if one of them ends the component
  // the rest are skipped. The order given matters: a tab passes DestroyChildren before its
  // request, so the old rows are cleared first.
  button.AddListener([target = engine::MakeRef(target), operations = std::move(operations)] {
    for (void (T::*operation)() : operations) {
      if (T* live = target.Get()) {
        (live->*operation)();
      }
    }
  });
}

void Cell(Scene& scene, Column column, Node& row,
          engine::TextAlignment alignment = engine::TextAlignment::kCenter) {
  screen_nodes::Text(scene, column.label, "", 22, engine::Color::White(), {column.x, 0},
                     {column.width, 40}, &row)
      .SetAlignment(alignment);
}

// A row of the list: place, name, coins and the gem prize.
engine::NodeTemplate RowTemplate(Scene& scene) {
  // The builder keeps a reference to the scene, so the template must not be used after the scene
  // has gone.
  return {"infoPlayerStatistics", [&scene](Node& row) {
            // Four less than the row step, which leaves a gap of 4 between neighbouring rows.
            row.SetSize({460, kRowHeight - 4});
            Cell(scene, kPlaceColumn, row);
            Cell(scene, kNameColumn, row, engine::TextAlignment::kLeft);
            Cell(scene, kCoinsColumn, row);
            Cell(scene, kGemsColumn, row);
          }};
}

void BuildHeading(Scene& scene, Node& card) {
  // Places the headings' centre 22 above the list's top, at -122; at 36 high they end at -104,
  // clear of the first row.
  const float y = kListTop - 22;
  const auto heading = [&](const char* name, LanguageWord word, Column column) {
    WordText(scene, name, word, 20, palette::kFlame, {column.x, y}, {column.width, 36}, &card);
  };
  heading("PlaceHeading", menu_words::kPlace, kPlaceColumn);
  heading("PlayerHeading", menu_words::kPlayer, kNameColumn);
  heading("CoinsHeading", menu_words::kCoins, kCoinsColumn);
  heading("GemsHeading", menu_words::kGems, kGemsColumn);
}

// The four boards' tabs; each empties the list before it asks, and shows itself chosen.
using TabImages = std::vector<engine::WeakRef<engine::Image>>;

void ShowChosen(const TabImages& tabs, std::size_t chosen) {
  // Colours all the tabs, not just the chosen one, so the earlier choice loses its mark without
  // being remembered.
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (engine::Image* image = tabs[i].Get()) {
      image->SetColor(i == chosen ? palette::kEmber : palette::kCardBack);
    }
  }
}

// Returns the tab images, the rookie board's first.
std::shared_ptr<TabImages> BuildTabs(Scene& scene, Node& card, StatisticsUI& board) {
  struct Tab {
    const char* name;
    LanguageWord word;
    void (StatisticsUI::*operation)();
  };
  const Tab tabs[] = {
      {"GetStatisticsRookieScore", menu_words::kRookieBoard,
       &StatisticsUI::GetStatisticsRookieScore},
      {"GetStatisticsWeekly", menu_words::kWeeklyBoard, &StatisticsUI::GetStatisticsWeekly},
      {"GetStatisticsRecord", menu_words::kRecordBoard, &StatisticsUI::GetStatisticsRecord},
      {"GetStatisticsRecordInMatch", menu_words::kBestRunBoard,
       &StatisticsUI::GetStatisticsRecordInMatch},
  };
  // Shared because each listener needs the whole list, including tabs added after it; the
  // listeners keep it alive once Build has returned.
  auto images = std::make_shared<TabImages>();
  float x = -180;
  for (const Tab& tab : tabs) {
    Button& button =
        WordButton(scene, tab.name, tab.word, {x, -332}, {112, 72}, palette::kCardBack, &card, 20);
    Calls(button, board, {&StatisticsUI::DestroyChildren, tab.operation});
    // The index is taken before this tab's image is added, so it equals the image's place in the
    // list. Adding the image first would make each tab mark its neighbour.
    button.AddListener([images, index = images->size()] { ShowChosen(*images, index); });
    images->push_back(screen_nodes::RefTo(button.GetNode().GetComponent<engine::Image>()));
    // Steps of 120 put the tabs at -180, -60, 60 and 180; at 112 wide they stand 8 apart.
    x += 120;
  }
  return images;
}

}  // namespace

Node& Build(Scene& scene, MenuManager& menu, Button& open) {
  const menu_nodes::Modal modal =
      menu_nodes::ModalPanel(scene, "panelStatistics", kCard, kPanelOrder);
  Node& card = modal.card;
  WordText(scene, "StatisticsTitle", menu_words::kLeaderboards, 36, palette::kFlame, {0, -400},
           {440, 50}, &card)
      .SetBold(true);

  // On the menu's node, which stays active: an answer that comes while the panel is closed
  // still lands, and the state shows while it is hidden.
  Node& holder = menu.GetNode();
  StatisticsUI& board = holder.AddComponent<StatisticsUI>();
  holder.AddComponent<LeaderboardState>(board);
  // The shade is the panel's outer node: the board gets it here, the close button hides it, and
  // Build returns it.
  board.statistics = engine::MakeRef(modal.shade);
  board.infoPlayerStatistics = RowTemplate(scene);

  const std::shared_ptr<TabImages> tabs = BuildTabs(scene, card, board);
  engine::Label& advice =
      screen_nodes::Text(scene, "TextAdvisor", "", 20, palette::kMist, {0, -258}, {450, 72}, &card);
  advice.SetWrap(true);
  board.TextAdvisor = engine::MakeRef(advice);
  Button& buy = WordButton(scene, "buttonBuy", menu_words::kBuyMonsters, {0, -180}, {260, 72},
                           palette::kButton, &card, 22);
  buy.AddListener([menu = engine::MakeRef(menu)] {
    if (MenuManager* live = menu.Get()) {
      live->GoToBestiaryScene();
    }
  });
  // Starts hidden; the board receives the node just below and reports its state through BuyShown.
  buy.GetNode().SetActive(false);
  board.buttonBuy = engine::MakeRef(buy.GetNode());

  BuildHeading(scene, card);
  Node& list = scene.CreateNode("parentContentStatistics", &card);
  board.parentContentStatistics = engine::MakeRef(list);
  engine::Label& pageText = screen_nodes::Text(scene, "StatisticsPage", "", 20, palette::kMist,
                                               {0, 336}, {200, 30}, &card);
  // The pager must sit on the node that holds the rows, since it pages its own node's children.
  StatisticsPager& pager = list.AddComponent<StatisticsPager>(&pageText);
  Calls(WordButton(scene, "PageUp", menu_words::kPageUp, {-170, 398}, {130, 72}, palette::kCardBack,
                   &card, 22),
        pager, {&StatisticsPager::PageUp});
  Calls(WordButton(scene, "PageDown", menu_words::kPageDown, {170, 398}, {130, 72},
                   palette::kCardBack, &card, 22),
        pager, {&StatisticsPager::PageDown});
  Button& close = WordButton(scene, "CloseStatistics", menu_words::kClose, {0, 398}, {170, 72},
                             palette::kCardBack, &card, 24);
  close.SetLeaveControl(true);
  // Emptying the list here means the next opening does not begin with the rows of the board last
  // viewed.
  Calls(close, board, {&StatisticsUI::DestroyChildren});
  menu_nodes::ClosesOnPress(close, modal.shade);

  Calls(open, board, {&StatisticsUI::OpenStatistics});
  // Marks the rookie tab, index 0, whichever tab was chosen before the panel was closed.
  open.AddListener([tabs] { ShowChosen(*tabs, 0); });
  return modal.shade;
}

}  // namespace torchward::statistics_panel
