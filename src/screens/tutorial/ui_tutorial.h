#pragma once

#include <string>

#include "engine/component.h"
#include "engine/life_token.h"

namespace torchward::engine {
class Label;
}

namespace torchward {

// A timed typewriter for one label: it shows the text a character at a time, one every
// `timePerCharacter` seconds of game time but never more than one a frame, and goes idle
// when the whole text is shown.
class UITutorial : public engine::Component {
 public:
  // Starts writing `textToWrite` into the label from its first character; the timer keeps
  // what was left of it.
  void AddWriter(engine::Label& label, std::string text, float secondsPerCharacter);
  bool IsWriting() const { return uiText.Get() != nullptr; }

  // The label being written; empty when idle.
  engine::WeakRef<engine::Label> uiText;
  std::string textToWrite;
  // Characters (code points) shown so far.
  int characterIndex = 0;
  float timePerCharacter = 0;
  // Seconds left until the next character.
  float timer = 0;

 protected:
  void Update() override;
};

}  // namespace torchward
