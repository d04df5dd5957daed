/*
 * Sets the node's Image once, at Awake, from the hero the profile names; without an Image it does
 * nothing, and a name the catalogue cannot find is logged and leaves the picture as it was built.
 */
#include "screens/hero_select/show_current_hero.h"

#include <string>

#include "content/hero_repository.h"
#include "content/lookup_error.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/ui/image.h"
#include "profile/user_settings_repository.h"

namespace torchward {

void ShowCurrentHero::Awake() {
  auto* image = GetNode().GetComponent<engine::Image>();
  if (image == nullptr) {
    return;
  }
  const std::string& current = UserSettingsRepository::Instance().UserData.currentHero;
  try {
    image->SetSprite(HeroRepository::Instance().GetHeroWithUpgradesByName(current).sprite);
  } catch (const LookupError& error) {
    engine::Log::Error(std::string("No picture of the current hero: ") + error.what());
  }
}

}  // namespace torchward
