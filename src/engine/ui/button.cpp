#include "engine/ui/button.h"

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/ui/button_press_observer.h"
#include "engine/ui/canvas_group.h"

namespace torchward::engine {

bool Button::AcceptsClicks() const {
  return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetNode());
}

bool Button::Click() {
  if (!AcceptsClicks()) {
    return false;
  }
  // A listener may change the listeners (or destroy the button); run the list as it was.
  const std::vector<Listener> listeners = listeners_;
  if (auto* observer = GetRuntime().Services().TryGet<ButtonPressObserver>()) {
    observer->ButtonPressed(*this);
  }
  for (const Listener& listener : listeners) {
    if (listener) {
      listener();
    }
  }
  return true;
}

}  // namespace torchward::engine
