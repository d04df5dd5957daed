/*
 * Builds a modal panel that lists finished runs and refills it whenever it is shown.
 * BuildHistoryPanel creates it inactive and hands the scroll view's content node to
 * RunHistoryPanel; activating the panel runs OnEnable, which destroys the old lines, reads the
 * history and stacks a label for each heading and run. height_ is the running total that places
 * each line and finally sizes the content. The lists just read are kept for ScreenStateJson.
 */
#include "screens/history/run_history_panel.h"

#include "content/content_selection.h"
#include "engine/box_collider.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "screens/widgets/screen_nodes.h"
#include "screens/widgets/screen_palette.h"

namespace torchward {
namespace {

using engine::Node;

// The last byte is the alpha: 0xc8 is 200 of 255, so the screen beneath still shows faintly.
constexpr engine::Color kShade = engine::Color::FromBytes(0x08, 0x06, 0x0c, 0xc8);
// A run takes two lines of its text; a heading one bigger line.
constexpr float kRunHeight = 54;
constexpr float kHeadingHeight = 46;
constexpr engine::Vec2 kListSize{440, 640};

struct Words {
  const char* title;
  const char* best;
  const char* last;
  const char* none;
  const char* coins;
  const char* turns;
  const char* tier;
  const char* gaveUp;
  const char* close;
};
constexpr Words kEnglish{.title = "Your runs",
                         .best = "Best of each hero",
                         .last = "Last runs",
                         .none = "No run has ended yet.",
                         .coins = "coins",
                         .turns = "turns",
                         .tier = "tier",
                         .gaveUp = "gave up",
                         .close = "Close"};
constexpr Words kSpanish{.title = "Tus partidas",
                         .best = "Lo mejor de cada héroe",
                         .last = "Últimas partidas",
                         .none = "Aún no ha terminado ninguna partida.",
                         .coins = "monedas",
                         .turns = "turnos",
                         .tier = "nivel",
                         .gaveUp = "se rindió",
                         .close = "Cerrar"};

const Words& WordsIn(int language) {
  return SpeaksSpanish(language) ? kSpanish : kEnglish;
}

// The pointer to member takes the same phrase from both tables, so the two languages cannot be
// mismatched: &Words::close gives "Close" and "Cerrar".
LanguageWord Word(const char* Words::*member) {
  return {kEnglish.*member, kSpanish.*member};
}

std::string LineOf(const FinishedRun& run, const Words& words) {
  // "gave up" is a stored marker as well as English text, so it is compared exactly and translated
  // here; any other killer is shown as recorded.
  const std::string killer = run.killedBy == "gave up" ? words.gaveUp : run.killedBy;
  // The first ten characters of an ISO 8601 time are its date, so the time of day is dropped; a
  // shorter text is shown whole.
  return run.hero + ": " + std::to_string(run.coins) + " " + words.coins + ", " +
         std::to_string(run.turns) + " " + words.turns + ", " + words.tier + " " +
         std::to_string(run.tier) + ", " + killer + ", " + run.date.substr(0, 10);
}

}  // namespace

RunHistoryPanel::RunHistoryPanel(Node* lines) : lines_(screen_nodes::RefTo(lines)) {}

void RunHistoryPanel::OnEnable() {
  Node* content = lines_.Get();
  if (content == nullptr) {
    return;
  }
  for (const auto& line : content->Children()) {
    GetScene().Destroy(*line);
  }
  height_ = 0;
  // Constructing it reads the file again, so runs recorded since the panel was last shown appear.
  const RunHistory history;
  runs_ = history.Runs();
  best_ = history.BestRuns();
  const auto lineOf = [](const FinishedRun& run) {
    // The word owns a copy of the run, because the text can be written again in another language
    // after this method has returned.
    return ScreenWord([run](int language) { return LineOf(run, WordsIn(language)); });
  };
  if (runs_.empty()) {
    AddLine(*content, Word(&Words::none), false);
  } else {
    AddLine(*content, Word(&Words::best), true);
    for (const FinishedRun& run : best_) {
      AddLine(*content, lineOf(run), false);
    }
    AddLine(*content, Word(&Words::last), true);
    for (const FinishedRun& run : runs_) {
      AddLine(*content, lineOf(run), false);
    }
  }
  content->SetSize({kListSize.x, height_});
  // The lines were laid out down from the content's top, which sits half its height above its
  // centre.
  for (const auto& line : content->Children()) {
    // The lines destroyed at the start can still be among the children here, and only the new ones
    // are to be moved.
    if (!line->IsDestroyed()) {
      engine::Vec3 place = line->LocalPosition();
      // One best run and two last runs give 2 × 46 + 3 × 54 = 254. The first heading, laid out at
      // 23, moves to 23 - 127 = -104, so its upper edge meets the content's top at -127.
      place.y -= height_ / 2;
      line->SetLocalPosition(place);
    }
  }
  if (auto* view = content->Parent() != nullptr
                       ? content->Parent()->GetComponent<engine::ScrollView>()
                       : nullptr) {
    view->SetVerticalNormalizedPosition(1);
  }
}

void RunHistoryPanel::AddLine(Node& content, ScreenWord text, bool heading) {
  // A line is placed by its centre, half its height below the total so far: after one heading of
  // 46, a run goes to 46 + 27 = 73 and the total becomes 100.
  const float height = heading ? kHeadingHeight : kRunHeight;
  engine::Label& label =
      screen_nodes::WordText(GetScene(), heading ? "Heading" : "Line", std::move(text),
                             heading ? 26 : 20, heading ? palette::kFlame : palette::kMist,
                             {0, height_ + height / 2}, {kListSize.x, height}, &content);
  // Names come from content files and the profile: shown as they are, never read as tags.
  label.SetRichText(false);
  label.SetBold(heading);
  label.SetAlignment(heading ? engine::TextAlignment::kCenter : engine::TextAlignment::kLeft);
  height_ += height;
}

std::string RunHistoryPanel::ScreenStateJson() const {
  // ToJson already returns JSON text, so it is joined in unquoted. It reflects the last time the
  // panel was shown, and both lists are empty before the first.
  return "{\"history\":" + RunHistory::ToJson(runs_, best_) + "}";
}

engine::Node& BuildHistoryPanel(engine::Scene& scene) {
  // A full-screen shade makes the panel modal: it catches clicks, and its collider keeps taps
  // from reaching anything beneath.
  Node& panel =
      screen_nodes::Panel(scene, "panelHistory", {0, 0}, {540, 960}, kShade, nullptr, true);
  panel.SetTag("Panel");
  panel.SetSortingOrder(100);
  // Hidden from the start: its list is read only when it is shown.
  panel.SetActive(false);
  panel.AddComponent<engine::BoxCollider>();
  screen_nodes::Panel(scene, "Sheet", {0, 0}, {480, 860}, palette::kDusk, &panel, true);
  screen_nodes::WordText(scene, "Title", Word(&Words::title), 38, palette::kFlame, {0, -375},
                         {440, 56}, &panel)
      .SetBold(true);
  Node& list = scene.CreateNode("HistoryList", &panel);
  list.SetLocalPosition({0, -10, 0});
  list.SetSize(kListSize);
  auto& view = list.AddComponent<engine::ScrollView>();
  Node& lines = view.ContentNode();
  // Sits on the panel's own node, because switching that node on is what runs OnEnable. The node
  // has to be inactive by this point, or the history could be read while the scene is still being
  // built.
  panel.AddComponent<RunHistoryPanel>(&lines);
  engine::Button& close = screen_nodes::WordButton(scene, "CloseHistory", Word(&Words::close),
                                                   {0, 370}, {200, 76}, palette::kCardBack, &panel);
  close.SetLeaveControl(true);
  // The capture refers to the node itself, not to the local name, so it holds after this function
  // returns; the button is the panel's child. Closing only hides the panel, and its old lines stay
  // until the next OnEnable.
  close.AddListener([&panel] { panel.SetActive(false); });
  return panel;
}

}  // namespace torchward
