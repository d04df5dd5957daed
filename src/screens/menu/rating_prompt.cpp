/*
 * Counts app starts in the prefs, hands the stored facts to RatingPromptEngine and shows the
 * dialog's panel when that allows it. ShowIfDue is the way in; the three answers all leave through
 * Answer, which stores the word that a later ShowIfDue reads back. Without prefs nothing is
 * counted, shown or stored.
 */
#include "screens/menu/rating_prompt.h"

#include <memory>
#include <utility>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/runtime.h"
#include "screens/history/run_history.h"
#include "screens/widgets/screen_nodes.h"

namespace torchward {
namespace {

// Present in a runtime's services once its app start has been counted: one runtime is one
// start of the game.
struct AppStartCounted {};

}  // namespace

RatingPrompt::RatingPrompt(engine::Node* panel) : panel_(screen_nodes::RefTo(panel)) {}

engine::Prefs* RatingPrompt::PrefsOrNone() const {
  return GetRuntime().Services().TryGet<engine::Prefs>();
}

RatingHistory RatingPrompt::ReadHistory(const engine::Prefs& prefs) {
  return {.appStarts = prefs.GetInt(kAppStartsKey),
          .finishedRuns = static_cast<int>(RunHistory().Runs().size()),
          .answer = prefs.GetString(kAnswerKey),
          .shownAtStart = prefs.GetInt(kShownAtStartKey)};
}

void RatingPrompt::ShowIfDue(std::function<void()> onClose) {
  engine::Prefs* prefs = PrefsOrNone();
  if (prefs == nullptr) {
    return;
  }
  engine::ServiceRegistry& services = GetRuntime().Services();
  // The marker lives as long as the runtime's services, so a second call in the same runtime
  // leaves the count alone.
  if (services.TryGet<AppStartCounted>() == nullptr) {
    services.Provide(std::make_shared<AppStartCounted>());
    prefs->SetInt(kAppStartsKey, prefs->GetInt(kAppStartsKey) + 1);
  }
  const RatingHistory history = ReadHistory(*prefs);
  engine::Node* panel = panel_.Get();
  if (panel == nullptr || !RatingPromptEngine::ShouldShow(history)) {
    return;
  }
  // Noted before the panel opens: shownAtStart now equals appStarts, which ShouldShow refuses, so
  // even an unanswered prompt stays away until the next start.
  prefs->SetInt(kShownAtStartKey, history.appStarts);
  onClose_ = std::move(onClose);
  panel->SetActive(true);
}

void RatingPrompt::RateNow() {
  engine::Log::Plain("The player chose to rate the game");
  Answer("rated");
}

void RatingPrompt::RateLater() {
  Answer("later");
}

void RatingPrompt::RateNever() {
  Answer("never");
}

void RatingPrompt::Answer(const std::string& answer) {
  if (engine::Prefs* prefs = PrefsOrNone()) {
    prefs->SetString(kAnswerKey, answer);
  }
  if (engine::Node* panel = panel_.Get()) {
    panel->SetActive(false);
  }
  // The listener may be the last owner of what it captures.
  if (const std::function<void()> onClose = std::exchange(onClose_, nullptr)) {
    // onClose_ is already empty here, so a second answer runs nothing.
    onClose();
  }
}

}  // namespace torchward
