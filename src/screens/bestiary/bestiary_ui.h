#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/life_token.h"
#include "screens/widgets/screen_state_source.h"

namespace torchward::engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace torchward::engine

namespace torchward {

struct EnemyData;
struct WeaponData;

// Drives the bestiary ("Bestiary"): a book of every enemy and every weapon of the content
// files in file order, one entry at a time, in two modes with a position each. It shows the
// entry's name, picture, numbers and description, and for an entry not unlocked the lock group
// with its price, whose button unlocks it for coins. Runs deal only unlocked entries, from the
// next screen on. The chest is skipped when browsing; opening on the second-to-last enemy and
// browsing back never reach the last one, so a chest placed last in the file never shows.
class BestiaryUI : public engine::Component, public ScreenStateSource {
 public:
  static constexpr std::int32_t kEnemies = 0;
  static constexpr std::int32_t kWeapons = 1;

  // The book's controls, made by the screen's builder.
  struct Layout {
    engine::Label* name = nullptr;
    engine::Label* description = nullptr;
    engine::Image* enemyWeaponImage = nullptr;
    engine::Node* lockAndPrice = nullptr;
    engine::Label* priceOfNewContent = nullptr;
    engine::Button* buyNewContentButton = nullptr;
  };

  BestiaryUI() = default;
  explicit BestiaryUI(const Layout& layout);

  // 0: enemies shown; 1: weapons shown.
  std::int32_t bottonPressed = kEnemies;
  std::int32_t _enemyPrecedence = 0;
  std::int32_t _weaponPrecedence = 0;

  engine::WeakRef<engine::Label> name;
  engine::WeakRef<engine::Label> description;
  engine::WeakRef<engine::Image> _enemyWeaponImage;
  engine::WeakRef<engine::Node> lockAndPrice;
  engine::WeakRef<engine::Label> priceOfNewContent;
  engine::WeakRef<engine::Button> buyNewContentButton;

  void ChangeEnemy();
  void ChangeWeapon();
  // One step in the current mode, with wrap-around.
  void Next();
  void Back();
  // Unlocks the shown entry for its price in coins; too few coins change nothing. Reached
  // through the lock group's button, so only while a locked entry shows.
  void BuyEnemyOrWeapon();
  void InitEnemyData(const EnemyData& enemy);
  void InitWeaponData(const WeaponData& weapon);

  // The positions browsing moves to, for a list in file order.
  static int NextEnemyIndex(int index,
                            const std::vector<std::shared_ptr<const EnemyData>>& enemies);
  static int BackEnemyIndex(int index,
                            const std::vector<std::shared_ptr<const EnemyData>>& enemies);
  static int NextWeaponIndex(int index, int weaponCount);
  static int BackWeaponIndex(int index, int weaponCount);

  std::string ScreenStateJson() const override;

 protected:
  void Awake() override;
  // The unlock button's look follows the wallet.
  void Update() override;

 private:
  const EnemyData* ShownEnemy() const;
  const WeaponData* ShownWeapon() const;
  void ShowLock(bool unlocked, int price);
  int ShownPrice() const;
};

}  // namespace torchward
