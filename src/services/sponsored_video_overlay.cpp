#include "services/sponsored_video_overlay.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/color.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace torchward {
namespace {

using engine::Color;
using engine::Node;

constexpr Color kBackdrop = Color::FromBytes(0x0b, 0x09, 0x10, 0xf2);
constexpr Color kScreen = Color::FromBytes(0x22, 0x1a, 0x2b);
constexpr Color kFlame = Color::FromBytes(0xff, 0xcf, 0x70);
constexpr Color kMist = Color::FromBytes(0xb8, 0xae, 0xc8);
constexpr Color kButton = Color::FromBytes(0xc0, 0x58, 0x2b);

// Drawn above everything a screen holds.
constexpr int kOverlayOrder = 1000;
// Whole seconds still to go are shown; the slack keeps 4.0000001 from reading as 5, and a
// wait that the clock's rounding ends a hair early from counting as a second more.
constexpr double kRoundingSlack = 1e-6;

Node& Child(Node& parent, const std::string& name, float x, float y, float width, float height) {
  Node& node = parent.AddChild(name);
  node.SetLocalPosition({x, y, 0});
  node.SetSize({width, height});
  return node;
}

engine::Label& Text(Node& parent, const std::string& name, const std::string& text, int size,
                    Color color, float y, float height) {
  return Child(parent, name, 0, y, 500, height).AddComponent<engine::Label>(text, size, color);
}

}  // namespace

void SponsoredVideoOverlay::Awake() {
  Build();
  StartSequence(Countdown());
}

void SponsoredVideoOverlay::Build() {
  Node& root = GetNode();
  root.SetSize({540, 960});
  root.SetSortingOrder(kOverlayOrder);
  // Catches every click, so the screen below cannot be played while the video runs.
  root.AddComponent<engine::Image>().SetColor(kBackdrop);

  Text(root, "SponsoredTitle", "Sponsored", 56, kFlame, -300, 80).SetBold(true);
  Node& screen = Child(root, "SponsoredScreen", 0, -40, 460, 260);
  auto& picture = screen.AddComponent<engine::Image>();
  picture.SetColor(kScreen);
  picture.SetRaycastTarget(false);
  Text(screen, "SponsoredMessage", "A message from the friends of the dungeon", 26, kMist, -60, 80);
  engine::Label& countdown = Text(screen, "SponsoredCountdown", "", 72, Color::White(), 40, 100);
  countdown.SetBold(true);
  countdown_ = engine::MakeRef(countdown);
  Text(root, "SponsoredHint", "Watch to the end for your reward", 24, kMist.WithAlpha(0.8f), 160,
       40);

  Node& close = Child(root, kCloseButtonName, 190, -420, 120, 60);
  close.AddComponent<engine::Image>().SetColor(kButton);
  auto& skip = close.AddComponent<engine::Button>();
  skip.SetLeaveControl(true);
  skip.AddListener([self = engine::MakeRef(*this)] {
    if (SponsoredVideoOverlay* overlay = self.Get()) {
      overlay->Close();
    }
  });
  Text(close, "Label", "Skip", 30, Color::White(), 0, 60).SetBold(true);
}

engine::Sequence SponsoredVideoOverlay::Countdown() {
  const engine::Time& time = GetRuntime().GetTime();
  const double end = time.RealtimeSinceStart() + seconds_;
  for (double left = seconds_; left > kRoundingSlack; left = end - time.RealtimeSinceStart()) {
    const double shown = std::ceil(left - kRoundingSlack);
    if (engine::Label* label = countdown_.Get()) {
      label->SetText(std::to_string(static_cast<int>(shown)));
    }
    // Until the number shown drops by one.
    co_await engine::WaitRealtime(left - (shown - 1));
  }
  Conclude(ShowResult::Finished);
}

void SponsoredVideoOverlay::Conclude(ShowResult result) {
  if (answered_) {
    return;
  }
  answered_ = true;
  GetScene().Destroy(GetNode());
  if (answer_) {
    answer_(result);
  }
}

void SponsoredVideoOverlay::OnDestroy() {
  if (answered_) {
    return;
  }
  answered_ = true;
  // The screen is being torn down: answer once it is gone, not from inside its teardown.
  GetRuntime().Queue().Post([answer = std::move(answer_)] {
    if (answer) {
      answer(ShowResult::Failed);
    }
  });
}

}  // namespace torchward
