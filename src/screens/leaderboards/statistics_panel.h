#pragma once

namespace torchward::engine {
class Button;
class Node;
class Scene;
}  // namespace torchward::engine

namespace torchward {

class MenuManager;

// The main menu's leaderboards panel.
namespace statistics_panel {

// "panelStatistics", tagged "Panel" and hidden until `open` is pressed, which shows it on the
// rookie board. Its tabs "GetStatisticsRookieScore", "GetStatisticsWeekly",
// "GetStatisticsRecord" and "GetStatisticsRecordInMatch" empty the list and ask their board;
// "buttonBuy" leads to the bestiary; "PageUp" and "PageDown" move through the rows a page at a
// time; "CloseStatistics" empties the list and hides the panel. The StatisticsUI and the
// board's part of the driver's state go on the menu's node.
engine::Node& Build(engine::Scene& scene, MenuManager& menu, engine::Button& open);

}  // namespace statistics_panel
}  // namespace torchward
