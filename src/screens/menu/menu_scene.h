#pragma once

namespace torchward::engine {
class Scene;
}

namespace torchward {

// Builds the "Menu" screen, where the game opens and every run starts: the wallet, the title
// over a fan of cards with the current hero, "PlayGame" (the first control, so Enter plays),
// "GoToHeroSelect", "GoToBestiaryScene", the daily gem video "GainGems" with its "x" counter,
// the music switch ("SoundOff" / "SoundOn"), "OpenDailyRewards", "OpenHistory" (the finished
// runs), "OpenStatistics" and "OpenOptions", and the panels: the language choice on a fresh profile
// ("languageUI"), the information pop-up ("MenuInfoPopup"), the leaderboards' place
// ("panelStatistics"), the options ("panelOptions") and the rating prompt ("RatingPrompt"). The
// node "Menu" carries the MenuManager.
void BuildMenuScene(engine::Scene& scene);

}  // namespace torchward
