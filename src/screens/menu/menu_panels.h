#pragma once

namespace torchward::engine {
class Button;
class Node;
class Scene;
}  // namespace torchward::engine

namespace torchward {

class MenuInfoPopup;
class MenuManager;
class RatingPrompt;

// The main menu's modal panels, each tagged "Panel" and hidden until asked for.
namespace menu_panels {

// "languageUI": the first choice of a fresh profile, "SelectLanguage1" (English) or
// "SelectLanguage2" (Spanish); either closes it.
engine::Node& BuildLanguagePanel(engine::Scene& scene, MenuManager& menu);
// "panelNewRun": asked before a new run takes the place of the one the game was closed in.
// "CloseNewRun" keeps the saved run; "AbandonRun" plays a new one, whose set-up ends the saved
// run as giving it up would.
engine::Node& BuildNewRunPanel(engine::Scene& scene, MenuManager& menu);
// "MenuInfoPopup": a text ("MenuInfoPopupText") and "MenuInfoPopupOk"; the component goes on
// `holder`.
MenuInfoPopup& BuildInfoPopup(engine::Scene& scene, engine::Node& holder);
// "panelStatistics": the leaderboards, which `open` shows on the rookie board.
engine::Node& BuildStatisticsPanel(engine::Scene& scene, MenuManager& menu, engine::Button& open);
// "panelOptions": the volumes, the videos, the language, the account and "CloseOptions".
engine::Node& BuildOptionsPanel(engine::Scene& scene, MenuManager& menu);
// "RatingPrompt" with "RateNow", "RateLater" and "RateNever".
RatingPrompt& BuildRatingPrompt(engine::Scene& scene);

}  // namespace menu_panels
}  // namespace torchward
