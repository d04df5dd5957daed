#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/active_entity.h"
#include "board/board_position.h"
#include "board/card_badges.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/tween_manager.h"

namespace torchward {

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

class Enemy;
class Hero;
class Item;
class Weapon;

// One card of the board: where it sits, what it holds, and the numbers it shows. It owns the
// enemy, item or weapon it holds; the hero lives beside the turn controller and only shows
// itself here. Its look (the labels and pictures of its template, punches, flips, shakes) is
// driven from the same operations, so a number that changes is seen to change.
class Card : public engine::Component {
 public:
  BoardPosition MapPosition;
  // Set on exactly one starting card: the hero starts there.
  bool IsHeroCard = false;

  std::string Name;
  std::optional<std::int32_t> Damage;
  std::optional<std::int32_t> Value;
  std::optional<std::int32_t> Health;
  std::optional<std::int32_t> MaxHealth;

  Card();
  ~Card() override;

  // What the card holds, and the held entity of that kind (none for other kinds).
  ActiveEntity GetEntity() const { return _activeEntity; }
  Enemy* GetEnemy() const { return _activeEnemy.get(); }
  Item* GetItem() const { return _activeItem.get(); }
  Weapon* GetWeapon() const { return _activeWeapon.get(); }

  // Put an entity on the card. Those that take an entity destroy a held item and weapon; a
  // held enemy is the caller's to reset first.
  void Init(std::unique_ptr<Enemy> enemy);
  void Init(const Hero& hero);
  void Init(std::unique_ptr<Item> item);
  void Init(std::unique_ptr<Weapon> weapon);
  // Shows the held enemy's numbers again (after they changed behind the card's back).
  void ShowEnemy(const Enemy& enemy);
  // Empties the card: entities destroyed, numbers and pictures cleared.
  void ResetCard();
  // Forgets what the card holds without destroying it or changing the display.
  void ResetActiveEntity();

  // Takes the board position at once and slides to the world point over 0.5 s.
  void MoveTo(engine::Vec3 worldPoint, BoardPosition mapPosition);

  void SetHealth(std::optional<std::int32_t> health,
                 std::optional<std::int32_t> maxHealth = std::nullopt);
  void SetDamage(std::optional<std::int32_t> damage);
  void SetValue(std::optional<std::int32_t> value);
  void SetName(const std::string& name);
  void SetSprite(const std::string& sprite);
  const std::string& GetSprite() const;
  void SetWeaponSprite(const std::string& sprite);
  const std::string& GetWeaponSprite() const;
  // The name of the hero's weapon in hand, shown beside its picture; empty on other cards.
  void SetWeaponName(const std::string& name);

  // Turns about the vertical axis to its back over 0.5 s and round again over 0.5 s.
  void FlipAnimation();
  // "shake" shakes the entity picture for 0.5 s and returns the tween; anything else nothing.
  engine::TweenHandle PlayEffect(const std::string& effectName);
  // Shrinks to nothing over 0.2 s, then destroys its entities and itself.
  engine::TweenHandle DestroyCard();

  // The labels' current texts, for tests and the driver.
  std::string HealthText() const;
  std::string DamageText() const;
  std::string ValueText() const;
  bool HeartShown() const;
  bool HeroBorderShown() const;
  bool HasIdleAnimation() const;
  // The icons beside the numbers and the weapon's name, as shown.
  const CardBadges& Badges() const { return badges_; }

 protected:
  void Awake() override;

 private:
  void DestroyItemAndWeapon();
  void RemoveIdleAnimation();
  void Punch(engine::Node* label);
  void ShowNumber(engine::Label* label, std::optional<std::int32_t> number);

  ActiveEntity _activeEntity = ActiveEntity::None;
  std::unique_ptr<Enemy> _activeEnemy;
  std::unique_ptr<Item> _activeItem;
  std::unique_ptr<Weapon> _activeWeapon;
  // Entities forgotten by ResetActiveEntity: kept alive until the card goes, as the held
  // objects of a card are.
  std::vector<std::shared_ptr<void>> forgotten_;

  engine::Image* _entitySprite = nullptr;
  engine::Image* _weaponSprite = nullptr;
  engine::Label* _damageText = nullptr;
  engine::Label* _healthText = nullptr;
  engine::Label* _nameText = nullptr;
  engine::Label* _valueText = nullptr;
  engine::Node* _heartImage = nullptr;
  engine::Node* _heroBorder = nullptr;
  engine::Node* _cardBack = nullptr;
  CardBadges badges_;
};

}  // namespace torchward
