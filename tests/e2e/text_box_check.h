#pragma once

// Lays out every shown label of a scene as the window draws it, with the window's own fonts,
// and tells which text does not stay inside its node's rectangle and the screen, or is cut
// inside a word.
#include <SDL_ttf.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/font_metrics.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/label_text.h"
#include "platform/sdl/node_quad.h"
#include "platform/sdl/text_fit.h"

namespace torchward::testing {

// The node's names from the scene's root down, for finding it in a report.
inline std::string NodePath(const engine::Node& node) {
  std::string path = node.Name();
  for (const engine::Node* up = node.Parent(); up != nullptr && up->Parent() != nullptr;
       up = up->Parent()) {
    path = up->Name() + "/" + path;
  }
  return path;
}

// Where a line of the layout begins inside a word of the text the lines came from; empty
// when every line begins after a space or a line break.
inline std::string MidWordBreak(const std::string& text,
                                const std::vector<sdl::LaidOutLine>& lines) {
  std::size_t at = 0;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    std::string line;
    for (const sdl::PlacedPiece& piece : lines[index].pieces) {
      line += piece.text;
    }
    while (at < text.size() && text.compare(at, line.size(), line) != 0 &&
           (text[at] == ' ' || text[at] == '\t' || text[at] == '\n')) {
      ++at;
    }
    if (index > 0 && at > 0 && at < text.size() && text[at - 1] != ' ' && text[at - 1] != '\t' &&
        text[at - 1] != '\n') {
      return "line " + std::to_string(index + 1) + " \"" + line + "\" begins inside a word";
    }
    at += line.size();
  }
  return {};
}

class TextBoxCheck {
 public:
  TextBoxCheck() : fonts_(sdl::FontLocator::Find()), metrics_(sdl::TrueTypeMetrics(fonts_)) {}
  TextBoxCheck(const TextBoxCheck&) = delete;
  TextBoxCheck& operator=(const TextBoxCheck&) = delete;

  // False when the window's fonts cannot be opened: nothing could be measured.
  bool HasFont() { return ttf_.ok && fonts_.Get(false, 28) != nullptr; }

  // Labels laid out so far.
  int Measured() const { return measured_; }

  // One line for each label of the scene that does not fit, naming the stop and language.
  std::vector<std::string> Check(const engine::Scene& scene, const std::string& stop,
                                 const std::string& language) {
    std::vector<std::string> misfits;
    const engine::Camera camera;
    for (const engine::Node* node : scene.DrawOrder()) {
      const auto* label = node->GetComponent<engine::Label>();
      if (label == nullptr || !label->IsActiveAndEnabled() || label->Text().empty() ||
          label->GetColor().a <= 0 || engine::CanvasGroup::EffectiveAlpha(*node) <= 0) {
        continue;
      }
      const sdl::NodeQuad quad = sdl::ComputeNodeQuad(*node, camera);
      if (!quad.Visible()) {
        continue;
      }
      ++measured_;
      const sdl::TextRequest request = sdl::LabelTextRequest(*label, node->Size(), 1);
      const sdl::FittedText fitted =
          sdl::FitText(request.runs, sdl::FitRequestOf(request), metrics_);
      std::string why;
      if (!fitted.fits) {
        why = "is " + std::to_string(fitted.Width()) + "x" + std::to_string(fitted.Height()) +
              " at size " + std::to_string(fitted.pixelSize) + " in a box of " +
              std::to_string(request.boxWidth) + "x" + std::to_string(request.boxHeight);
      }
      if (const std::string cut = MidWordBreak(StrippedText(*label), fitted.lines); !cut.empty()) {
        why += (why.empty() ? "" : "; ") + cut;
      }
      const engine::Vec2 size{static_cast<float>(fitted.Width()),
                              static_cast<float>(fitted.Height())};
      const SDL_FRect rect = quad.RectOf(
          {sdl::AlignedTextOffset(label->Alignment(), size.x, node->Size().x), 0}, size);
      const engine::Vec2 screen = camera.DesignSize();
      constexpr float kSlack = 1;
      if (rect.x < -kSlack || rect.y < -kSlack || rect.x + rect.w > screen.x + kSlack ||
          rect.y + rect.h > screen.y + kSlack) {
        why += (why.empty() ? "" : "; ") + std::string("leaves the screen at (") +
               std::to_string(std::lround(rect.x)) + ", " + std::to_string(std::lround(rect.y)) +
               ") " + std::to_string(std::lround(rect.w)) + "x" +
               std::to_string(std::lround(rect.h));
      }
      if (!why.empty()) {
        misfits.push_back(language + " | " + stop + " | " + NodePath(*node) + " | \"" +
                          label->Text() + "\" " + why);
      }
    }
    return misfits;
  }

 private:
  static std::string StrippedText(const engine::Label& label) {
    return label.RichText() ? engine::StripRichText(label.Text()) : label.Text();
  }

  // SDL_ttf counts its users, and the fonts close before it ends.
  struct TtfSession {
    TtfSession() : ok(TTF_Init() == 0) {}
    ~TtfSession() { TTF_Quit(); }
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
    bool ok;
  };

  TtfSession ttf_;
  sdl::FontSet fonts_;
  sdl::FontMetrics metrics_;
  int measured_ = 0;
};

}  // namespace torchward::testing
