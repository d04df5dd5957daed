/*
 * Types a text into a label from Update, where the weak label reference doubles as the running
 * flag: AddWriter sets it, and finishing or losing the label clears it.
 */
#include "screens/tutorial/ui_tutorial.h"

#include <utility>

#include "engine/runtime.h"
#include "engine/ui/label.h"
#include "screens/widgets/utf8_text.h"

namespace torchward {

void UITutorial::AddWriter(engine::Label& label, std::string text, float secondsPerCharacter) {
  uiText = engine::MakeRef(label);
  textToWrite = std::move(text);
  timePerCharacter = secondsPerCharacter;
  characterIndex = 0;
}

void UITutorial::Update() {
  engine::Label* label = uiText.Get();
  if (label == nullptr) {
    uiText.Reset();  // a label destroyed mid-text leaves the writer idle
    return;
  }
  timer -= static_cast<float>(GetRuntime().GetTime().DeltaTime());
  if (timer > 0) {
    return;
  }
  // Adding keeps the overshoot: at 0.05 seconds per character, a timer at -0.02 waits only 0.03
  // for the next.
  timer += timePerCharacter;
  ++characterIndex;
  const auto shown = static_cast<std::size_t>(characterIndex);
  label->SetText(std::string(Utf8Prefix(textToWrite, shown)));
  if (shown >= Utf8CharacterCount(textToWrite)) {
    uiText.Reset();
  }
}

}  // namespace torchward
