/*
 * Keeps what a board card holds in step with what it shows. The Init overloads put an entity's
 * numbers and pictures on the card through the setters, and take ownership except of the hero.
 * Awake looks up the template's nodes, so it has to run before the setters can show anything.
 * Movement, flips and the vanishing run as tweens that outlast the call, and their callbacks go
 * through engine references because the target may be gone by then.
 */
#include "board/card.h"

#include <string>
#include <utility>

#include "board/enemy.h"
#include "board/hero.h"
#include "board/idle_breath.h"
#include "board/item.h"
#include "board/weapon.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace torchward {
namespace {

constexpr double kPunchSeconds = 0.5;
constexpr double kFlipHalfSeconds = 0.5;
constexpr double kSlideSeconds = 0.5;
constexpr double kVanishSeconds = 0.2;
// A tenth of a card's width, in design pixels.
constexpr float kShakeStrength = 8;
const std::string kNoSprite;

// Null when the template lacks the node or the component; the card's methods check for this and
// skip that part of the display.
template <class T>
T* Part(engine::Node& root, const char* name) {
  engine::Node* node = root.FindChild(name);
  return node != nullptr ? node->GetComponent<T>() : nullptr;
}

}  // namespace

Card::Card() = default;
Card::~Card() = default;

void Card::Awake() {
  engine::Node& root = GetNode();
  _entitySprite = Part<engine::Image>(root, "EntitySprite");
  _weaponSprite = Part<engine::Image>(root, "WeaponSprite");
  _damageText = Part<engine::Label>(root, "DamageText");
  _healthText = Part<engine::Label>(root, "HealthText");
  _nameText = Part<engine::Label>(root, "NameText");
  _valueText = Part<engine::Label>(root, "ValueText");
  _heartImage = root.FindChild("HeartImage");
  _heroBorder = root.FindChild("HeroBorder");
  _cardBack = root.FindChild("CardBack");
  badges_.Find(root);
}

void Card::DestroyItemAndWeapon() {
  _activeItem.reset();
  _activeWeapon.reset();
}

void Card::Init(std::unique_ptr<Enemy> enemy) {
  DestroyItemAndWeapon();
  // Read before the move below, which leaves enemy empty.
  ShowEnemy(*enemy);
  _activeEnemy = std::move(enemy);
}

void Card::ShowEnemy(const Enemy& enemy) {
  // The chest look depends on this exact name.
  badges_.ShowHealthAsChest(enemy.Name == "Chest");
  SetHealth(enemy.Health);
  SetName(enemy.Name);
  SetSprite(enemy.Sprite);
  _activeEntity = ActiveEntity::Enemy;
}

// Neither takes the hero over nor drops a held item or weapon. A weapon worth 0 shows no damage
// and no name, as an empty hand does.
void Card::Init(const Hero& hero) {
  badges_.ShowHealthAsChest(false);
  SetDamage(hero.Weapon ? std::optional<std::int32_t>(hero.Weapon->value) : std::nullopt);
  SetWeaponName(hero.Weapon && hero.Weapon->value != 0 ? hero.Weapon->name : std::string());
  SetHealth(hero.Health);
  SetName(hero.Name);
  SetSprite(hero.Sprite);
  _activeEntity = ActiveEntity::Hero;
  if (_heroBorder != nullptr) {
    _heroBorder->SetActive(true);
  }
}

void Card::Init(std::unique_ptr<Item> item) {
  DestroyItemAndWeapon();
  SetName(item->Name);
  SetSprite(item->Sprite);
  badges_.PlaceValue(MeaningOfItem(item->Effect));
  SetValue(item->Value);
  _activeEntity = ActiveEntity::Item;
  _activeItem = std::move(item);
}

void Card::Init(std::unique_ptr<Weapon> weapon) {
  DestroyItemAndWeapon();
  SetName(weapon->Name);
  SetSprite(weapon->Sprite);
  badges_.PlaceValue(ValueMeaning::Damage);
  SetValue(weapon->Damage);
  // The breathing stays off when the card later gets another entity, since no Init adds it again.
  RemoveIdleAnimation();
  _activeEntity = ActiveEntity::Weapon;
  _activeWeapon = std::move(weapon);
}

// MapPosition, MaxHealth, the weapon picture and the entities in forgotten_ are left as they are.
void Card::ResetCard() {
  DestroyItemAndWeapon();
  _activeEnemy.reset();
  SetDamage(std::nullopt);
  SetHealth(std::nullopt);
  SetValue(std::nullopt);
  SetName("");
  SetSprite("");
  SetWeaponName("");
  badges_.ShowHealthAsChest(false);
  _activeEntity = ActiveEntity::None;
  RemoveIdleAnimation();
  if (_heroBorder != nullptr) {
    _heroBorder->SetActive(false);
  }
}

void Card::ResetActiveEntity() {
  _activeEntity = ActiveEntity::None;
  if (_activeEnemy) {
    // The typed shared_ptr remembers how to delete an Enemy before it is stored as a pointer to
    // void, so the right destructor still runs. Pointers handed out by GetEnemy stay valid until
    // the card goes.
    forgotten_.push_back(std::shared_ptr<Enemy>(std::move(_activeEnemy)));
  }
  if (_activeItem) {
    forgotten_.push_back(std::shared_ptr<Item>(std::move(_activeItem)));
  }
  if (_activeWeapon) {
    forgotten_.push_back(std::shared_ptr<Weapon>(std::move(_activeWeapon)));
  }
}

void Card::MoveTo(engine::Vec3 worldPoint, BoardPosition mapPosition) {
  MapPosition = mapPosition;
  GetRuntime().Tweens().MoveWorld(GetNode(), worldPoint, kSlideSeconds);
}

void Card::Punch(engine::Node* label) {
  if (label == nullptr) {
    return;
  }
  engine::TweenManager& tweens = GetRuntime().Tweens();
  engine::Node& node = *label;
  // Stops a running punch first, so that a second change does not leave two tweens pulling at one
  // scale. The label grows to double size over 0.5 s and takes another 0.5 s to shrink back.
  tweens.KillAll(node);
  tweens.Scale(node, {2, 2, 1}, kPunchSeconds)->OnComplete([&tweens, ref = engine::MakeRef(node)] {
    if (engine::Node* target = ref.Get()) {
      tweens.Scale(*target, {1, 1, 1}, kPunchSeconds);
    }
  });
}

void Card::ShowNumber(engine::Label* label, std::optional<std::int32_t> number) {
  if (label != nullptr) {
    label->SetText(number ? std::to_string(*number) : std::string());
  }
}

void Card::SetHealth(std::optional<std::int32_t> health, std::optional<std::int32_t> maxHealth) {
  if (health == Health) {
    return;
  }
  if (maxHealth) {
    MaxHealth = maxHealth;
  }
  // Below 1 counts as no health: going from 3 to 0 stores none, clears the text and hides the
  // heart.
  Health = health && *health >= 1 ? health : std::nullopt;
  ShowNumber(_healthText, Health);
  if (_heartImage != nullptr) {
    _heartImage->SetActive(Health.has_value());
  }
  Punch(_healthText != nullptr ? &_healthText->GetNode() : nullptr);
}

// Zero is stored as none, so it shows neither number nor icon. The same damage set again punches
// again, unlike health.
void Card::SetDamage(std::optional<std::int32_t> damage) {
  if (damage && *damage != 0) {
    Damage = damage;
    ShowNumber(_damageText, Damage);
    badges_.ShowDamageIcon(true);
    Punch(_damageText != nullptr ? &_damageText->GetNode() : nullptr);
  } else {
    Damage.reset();
    ShowNumber(_damageText, std::nullopt);
    badges_.ShowDamageIcon(false);
  }
}

// Zero is a value like others here: it shows as "0" with its icon, and only none clears both.
void Card::SetValue(std::optional<std::int32_t> value) {
  Value = value;
  ShowNumber(_valueText, value);
  badges_.ShowValueIcon(value.has_value());
}

void Card::SetWeaponName(const std::string& name) {
  badges_.ShowWeaponName(name);
}

void Card::SetName(const std::string& name) {
  Name = name;
  if (_nameText != nullptr) {
    _nameText->SetText(name);
  }
}

void Card::SetSprite(const std::string& sprite) {
  if (_entitySprite != nullptr) {
    _entitySprite->SetSprite(sprite);
    _entitySprite->GetNode().SetActive(!sprite.empty());
  }
}

const std::string& Card::GetSprite() const {
  return _entitySprite != nullptr ? _entitySprite->Sprite() : kNoSprite;
}

void Card::SetWeaponSprite(const std::string& sprite) {
  if (_weaponSprite != nullptr) {
    _weaponSprite->SetSprite(sprite);
    _weaponSprite->GetNode().SetActive(!sprite.empty());
  }
}

const std::string& Card::GetWeaponSprite() const {
  return _weaponSprite != nullptr ? _weaponSprite->Sprite() : kNoSprite;
}

void Card::FlipAnimation() {
  engine::TweenManager& tweens = GetRuntime().Tweens();
  engine::Node& node = GetNode();
  tweens.Rotate(node, {0, 180, 0}, kFlipHalfSeconds)
      ->OnComplete([&tweens, ref = engine::MakeRef(node)] {
        if (engine::Node* target = ref.Get()) {
          tweens.Rotate(*target, {0, 0, 0}, kFlipHalfSeconds);
        }
      });
  // This tween runs beside the turn for 2 * 0.5 = 1 s. At an even pace, progress 0.25 is 0.25 s,
  // when the card has turned 90 degrees and stands edge-on, and 0.75 is the same point on the way
  // back.
  if (_cardBack != nullptr) {
    // The back shows while the card is turned more than a quarter away from the player.
    tweens.Value(node, 0, 1, 2 * kFlipHalfSeconds,
                 [back = engine::MakeRef(*_cardBack)](float progress) {
                   if (engine::Node* shown = back.Get()) {
                     shown->SetActive(progress > 0.25f && progress < 0.75f);
                   }
                 });
  }
}

engine::TweenHandle Card::PlayEffect(const std::string& effectName) {
  // Callers get null for an unknown effect or a card without a picture, so the handle needs a
  // check before use.
  if (effectName != "shake" || _entitySprite == nullptr) {
    return nullptr;
  }
  return GetRuntime().Tweens().ShakePosition(_entitySprite->GetNode(), 0.5, kShakeStrength, 20, 90,
                                             false, true);
}

engine::TweenHandle Card::DestroyCard() {
  engine::TweenHandle shrink = GetRuntime().Tweens().Scale(GetNode(), {0, 0, 0}, kVanishSeconds);
  // The card stays in the scene until the shrinking ends, and its entities are dropped just before
  // its node. If something else destroys it earlier, the reference is empty and this does nothing.
  shrink->OnComplete([self = engine::MakeRef(*this)] {
    if (Card* card = self.Get()) {
      card->DestroyItemAndWeapon();
      card->_activeEnemy.reset();
      card->GetScene().Destroy(card->GetNode());
    }
  });
  return shrink;
}

void Card::RemoveIdleAnimation() {
  if (_entitySprite == nullptr) {
    return;
  }
  if (auto* idle = _entitySprite->GetNode().GetComponent<IdleBreath>()) {
    GetScene().Destroy(*idle);
    // Puts the size back to 1, as the breathing may have been stopped midway.
    _entitySprite->GetNode().SetLocalScale({1, 1, 1});
  }
}

std::string Card::HealthText() const {
  return _healthText != nullptr ? _healthText->Text() : std::string();
}
std::string Card::DamageText() const {
  return _damageText != nullptr ? _damageText->Text() : std::string();
}
std::string Card::ValueText() const {
  return _valueText != nullptr ? _valueText->Text() : std::string();
}
bool Card::HeartShown() const {
  return _heartImage != nullptr && _heartImage->ActiveSelf();
}
bool Card::HeroBorderShown() const {
  return _heroBorder != nullptr && _heroBorder->ActiveSelf();
}
bool Card::HasIdleAnimation() const {
  return _entitySprite != nullptr && _entitySprite->GetNode().GetComponent<IdleBreath>();
}

}  // namespace torchward
