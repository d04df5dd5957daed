#include "combat/effect_manager.h"

#include <string>
#include <utility>

#include "engine/color.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/image.h"

namespace torchward {
namespace {

// Effects are drawn above the cards; the fire slash above a plain one.
constexpr int kSlashOrder = 100;
constexpr int kFireOrder = 102;

// A sprite when the resources ship one, else a streak of the given colour.
engine::NodeTemplate StreakTemplate(const std::string& name, const std::string& sprite,
                                    engine::Color color, engine::Vec2 size) {
  return {name, [sprite, color, size](engine::Node& node) {
            node.SetSize(size);
            const bool shipped =
                engine::Runtime::Current().GetResources().SpriteFile(sprite).has_value();
            auto& image = shipped ? node.AddComponent<engine::Image>(sprite)
                                  : node.AddComponent<engine::Image>();
            if (!shipped) {
              image.SetColor(color);
            }
            image.SetPreserveAspect(shipped);
            // An effect must never swallow a tap meant for the card below it.
            image.SetRaycastTarget(false);
          }};
}

}  // namespace

engine::NodeTemplate EffectManager::DefaultSlashEffect() {
  return StreakTemplate("SlashEffect", "Sprites/UI/slash",
                        engine::Color::FromBytes(0xf4, 0xf0, 0xff, 0xe0), {150, 14});
}

engine::NodeTemplate EffectManager::DefaultSlashFireEffect() {
  return StreakTemplate("SlashFireEffect", "Sprites/UI/slash_fire",
                        engine::Color::FromBytes(0xff, 0x7a, 0x2a, 0xe8), {160, 20});
}

void EffectManager::PlaySlashEffect(engine::Vec2 effectPosition) {
  engine::Node& instance = Spawn(SlashEffect.build ? SlashEffect : DefaultSlashEffect(),
                                 effectPosition, -1, kSlashOrder);
  StartSequence(PlayEffect(engine::MakeRef(instance)));
}

void EffectManager::PlaySlashFireEffect(engine::Vec2 effectPosition) {
  engine::Node& instance = Spawn(slashFireEffect.build ? slashFireEffect : DefaultSlashFireEffect(),
                                 effectPosition, -3, kFireOrder);
  StartSequence(PlayFireEffect(engine::MakeRef(instance)));
}

engine::Node& EffectManager::Spawn(const engine::NodeTemplate& effect, engine::Vec2 position,
                                   float depth, int sortingOrder) {
  engine::Scene& scene = GetScene();
  engine::Node& instance = scene.Instantiate(effect, scene.Root());
  instance.SetWorldPosition({position.x, position.y, depth});
  instance.SetSortingOrder(sortingOrder);
  // The turn is looks only: it must not change what the game deals.
  const int degrees = GetRuntime().VisualRandom().Range(0, 249);
  instance.SetLocalEulerAngles({0, 0, static_cast<float>(degrees)});
  ++_liveEffects;
  return instance;
}

engine::Sequence EffectManager::PlayEffect(engine::WeakRef<engine::Node> instance) {
  co_await engine::Wait(kEffectSeconds);
  if (engine::Node* node = instance.Get()) {
    GetScene().Destroy(*node);
  }
  --_liveEffects;
  co_await engine::NextFrame();
}

// The fire slash lives exactly as long as the plain one.
engine::Sequence EffectManager::PlayFireEffect(engine::WeakRef<engine::Node> instance) {
  return PlayEffect(std::move(instance));
}

}  // namespace torchward
