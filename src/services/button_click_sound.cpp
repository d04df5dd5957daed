/*
 * Registers one shared press observer with the runtime's services, and answers its presses with a
 * sound.
 */
#include "services/button_click_sound.h"

#include <memory>

#include "engine/runtime.h"
#include "services/audio_manager.h"

namespace torchward {

void ButtonClickSound::Install(engine::Runtime& runtime) {
  // A second Install finds the first observer and changes nothing.
  if (runtime.Services().TryGet<engine::ButtonPressObserver>() == nullptr) {
    runtime.Services().Provide<engine::ButtonPressObserver>(std::make_shared<ButtonClickSound>());
  }
}

void ButtonClickSound::ButtonPressed(engine::Button& /*button*/) {
  if (AudioManager* sounds = AudioManager::TryInstance()) {
    sounds->PlaySound(kPrefix, true);
  }
}

}  // namespace torchward
