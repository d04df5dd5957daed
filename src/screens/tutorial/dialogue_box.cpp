#include "screens/tutorial/dialogue_box.h"

#include <utility>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "screens/tutorial/dialogue_manager.h"
#include "screens/tutorial/dialogue_trigger.h"
#include "screens/widgets/screen_nodes.h"
#include "screens/widgets/screen_palette.h"

namespace torchward {
namespace {

using screen_nodes::Panel;
using screen_nodes::Text;

// Above the board and its effects, below a sponsored video.
constexpr int kTutorialOrder = 500;
// Where the panel rests, over the board's top row, so the cards beside the hero, the bottom
// row and the ability button it speaks of stay in sight; and where it waits above the screen.
constexpr engine::Vec3 kShown{0, -262, 0};
constexpr engine::Vec3 kHidden{0, -640, 0};
constexpr engine::Vec2 kBoxSize{508, 260};
constexpr double kSlideSeconds = 0.35;

}  // namespace

engine::Node& BuildDialogueBox(engine::Scene& scene, SpokenDialogue dialogue,
                               engine::Node* parent) {
  engine::Node& tutorial = scene.CreateNode("Tutorial", parent);
  tutorial.SetSortingOrder(kTutorialOrder);
  // Built hidden: nothing below wakes until the run shows it.
  tutorial.SetActive(false);

  // The shade catches stray taps, so only the continue button answers while the box is open.
  Panel(scene, "TutorialShade", {0, 0}, {540, 960}, palette::kNight.WithAlpha(0.55f), &tutorial,
        true);
  engine::Node& box = Panel(scene, "DialogueBox", {kHidden.x, kHidden.y}, kBoxSize, palette::kDusk,
                            &tutorial, true);
  Panel(scene, "DialogueRule", {0, kBoxSize.y / 2}, {kBoxSize.x, 4}, palette::kEmber, &box);
  engine::Label& name =
      Text(scene, "DialogueName", "", 30, palette::kFlame, {0, -96}, {470, 44}, &box);
  name.SetBold(true);
  name.SetAlignment(engine::TextAlignment::kLeft);
  engine::Label& sentence =
      Text(scene, "DialogueText", "", 26, engine::Color::White(), {0, -18}, {470, 110}, &box);
  sentence.SetAlignment(engine::TextAlignment::kLeft);
  engine::Button& next = screen_nodes::TextButton(scene, "DisplayNextSentence", ">", {196, 80},
                                                  {96, 80}, palette::kButton, &box);

  auto& animator = tutorial.AddComponent<engine::Animator>();
  const engine::WeakRef<engine::Node> boxRef = engine::MakeRef(box);
  const auto slideTo = [boxRef](engine::Vec3 to) {
    return [boxRef, to] {
      if (engine::Node* panel = boxRef.Get()) {
        engine::Runtime::Current().Tweens().Move(*panel, to, kSlideSeconds);
      }
    };
  };
  animator.AddState("Open", {"IsOpen", true}, kSlideSeconds, slideTo(kShown));
  animator.AddState("Closed", {"IsOpen", false}, kSlideSeconds, slideTo(kHidden));

  auto& manager = tutorial.AddComponent<DialogueManager>(&name, &sentence, &animator);
  next.AddListener([managerRef = engine::MakeRef(manager)] {
    if (DialogueManager* dialogueManager = managerRef.Get()) {
      dialogueManager->DisplayNextSentence();
    }
  });
  // Last, so the box and its animation are awake when the dialogue starts.
  tutorial.AddComponent<DialogueTrigger>(std::move(dialogue));
  return tutorial;
}

engine::Node& BuildDialogueBox(engine::Scene& scene, const Dialogue& dialogue,
                               engine::Node* parent) {
  return BuildDialogueBox(scene, InEveryLanguage(dialogue), parent);
}

}  // namespace torchward
