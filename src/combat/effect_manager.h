#pragma once

#include "engine/life_token.h"
#include "engine/math.h"
#include "engine/node_template.h"
#include "engine/sequence.h"
#include "engine/singleton.h"

namespace torchward {

// Shows a short slash over a card that was hit: the plain slash for weapon hits, area damage
// and a hero's rage, the fire slash for fire. Each call makes a new instance of a template,
// turned at random, that plays on its own and is gone 0.75 s later. One per screen; the
// scene may set the two templates, else plain streaks of our own are used.
class EffectManager : public engine::Singleton<EffectManager> {
 public:
  // How long an effect stays, in game seconds.
  static constexpr double kEffectSeconds = 0.75;

  // The templates; an empty one (no build step) means our own default look.
  engine::NodeTemplate SlashEffect;
  engine::NodeTemplate slashFireEffect;

  // `effectPosition` is the world position of the card that was hit.
  void PlaySlashEffect(engine::Vec2 effectPosition);
  void PlaySlashFireEffect(engine::Vec2 effectPosition);

  // Effects made whose time has not yet run out.
  int LiveEffectCount() const { return _liveEffects; }

  static engine::NodeTemplate DefaultSlashEffect();
  static engine::NodeTemplate DefaultSlashFireEffect();

 private:
  engine::Node& Spawn(const engine::NodeTemplate& effect, engine::Vec2 position, float depth,
                      int sortingOrder);
  // The timed ends of an instance's life: 0.75 s, its destruction, one frame.
  engine::Sequence PlayEffect(engine::WeakRef<engine::Node> instance);
  engine::Sequence PlayFireEffect(engine::WeakRef<engine::Node> instance);

  int _liveEffects = 0;
};

}  // namespace torchward
