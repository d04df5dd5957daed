// What the screens between runs sell: the hero offer read from the profile, and purchases
// paid from the stored wallet (enough, exactly enough, too little) with what they record.
#include "profile/progression_purchases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/coin_manager.h"
#include "profile/hero_offer.h"
#include "profile/user_settings_repository.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using Action = HeroOffer::Action;
using Currency = ProgressionPurchases::Currency;
using testing::GameFixture;
using testing::StoredProfile;

// The last upgrade is offered at level 20 and none at 21. A name with no entry, be it HalfOrc or
// the differently cased knight, reads as not owned at level 0 and is offered for sale.
TEST(HeroOffer, FollowsTheProfilesEntryForTheExactName) {
  UserData profile;
  profile.heroUpgrades = {{"Knight", 0}, {"Wizard", 20}, {"Rogue", 21}};
  struct Case {
    const char* hero;
    bool owned;
    int level;
    Action action;
  };
  const Case cases[] = {
      {"Knight", true, 0, Action::kUpgrade},   // the fresh profile's hero, owned at level 0
      {"Wizard", true, 20, Action::kUpgrade},  // one more upgrade is still offered
      {"Rogue", true, 21, Action::kMaxLevel}, {"HalfOrc", false, 0, Action::kBuy},
      {"knight", false, 0, Action::kBuy},  // the profile keys heroes by their exact name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    const HeroOffer offer = HeroOffer::For(profile, c.hero);
    EXPECT_EQ(offer.owned, c.owned);
    EXPECT_EQ(offer.level, c.level);
    EXPECT_EQ(offer.action, c.action);
    EXPECT_EQ(offer.CanSelect(), c.owned);
    // Only kMaxLevel turns this off, so it holds for heroes still to be bought too: HalfOrc
    // expects CanSelect false but CanUpgrade true.
    EXPECT_EQ(offer.CanUpgrade(), c.action != Action::kMaxLevel);
  }
}

class ProgressionPurchasesTest : public ::testing::Test {
 protected:
  // The game member is constructed before this body runs, so the profile is changed and saved
  // inside the fixture's own game.
  ProgressionPurchasesTest() {
    Profile().coins = 300;
    Profile().gems = 40;
    UserSettingsRepository::Instance().Save();
  }
  static UserData& Profile() { return UserSettingsRepository::Instance().UserData; }
  static ProgressionPurchases Purchases() {
    return {CoinManager::Instance(), UserSettingsRepository::Instance()};
  }
  // Decodes the file on disk, so a change made only in memory does not show up here.
  UserData Stored() const { return StoredProfile(game.DataFile("userData.bin")); }

  GameFixture game;
};

TEST_F(ProgressionPurchasesTest, AHeroIsPaidInItsCurrencyAndUpgradedOrBought) {
  struct Case {
    const char* hero;
    int price;
    Currency currency;
    bool paid;
    int coinsAfter;
    int gemsAfter;
    int levelAfter;
  };
  const Case cases[] = {
      {"Knight", 100, Currency::kCoins, true, 200, 40, 1},  // owned at 0: the upgrade
      {"HalfOrc", 300, Currency::kCoins, true, 0, 40, 1},   // exactly enough buys it
      {"HalfOrc", 301, Currency::kCoins, false, 300, 40, 0},
      {"Zumbi", 40, Currency::kGems, true, 300, 0, 1},
      {"Zumbi", 41, Currency::kGems, false, 300, 40, 0},
      {"Zumbi", 300, Currency::kGems, false, 300, 40, 0},  // coins do not pay a gem price
  };
  // All cases share one game, so the wallet and the hero list are put back each time; otherwise
  // the coins spent on Knight would leave too few for HalfOrc at 300.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hero << " for " << c.price);
    Profile().coins = 300;
    Profile().gems = 40;
    Profile().heroUpgrades = {{"Knight", 0}};
    UserSettingsRepository::Instance().Save();
    // Taken after the setup's own save, so the difference below counts just what the purchase
    // announces.
    const int saves = game.announced.saves;

    EXPECT_EQ(Purchases().UpgradeHero(c.hero, c.price, c.currency), c.paid);
    EXPECT_EQ(Profile().coins, c.coinsAfter);
    EXPECT_EQ(Profile().gems, c.gemsAfter);
    EXPECT_EQ(UserSettingsRepository::Instance().GetUpgradesForHero(c.hero), c.levelAfter);
    // Holds for refused purchases as well, because the setup saved the same state that a refusal
    // must leave untouched.
    EXPECT_EQ(Stored(), Profile());
    // HalfOrc at 300 coins announces two saves; at 301 it is refused and announces none.
    EXPECT_EQ(game.announced.saves, saves + (c.paid ? 2 : 0)) << "the payment and the upgrade";
  }
}

TEST_F(ProgressionPurchasesTest, AnUnlockPaysCoinsAndAppendsTheName) {
  struct Case {
    // Pointers to members let one body check both unlocks, pairing each method with the list it
    // must append to.
    bool (ProgressionPurchases::*unlock)(const std::string&, int);
    std::vector<std::string> UserData::*list;
    const char* name;
  };
  const Case cases[] = {
      {&ProgressionPurchases::UnlockEnemy, &UserData::enemiesBought, "Rats"},
      {&ProgressionPurchases::UnlockWeapon, &UserData::weaponsBought, "Mace"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One coin short of the price: the unlock must return false and leave both the wallet and the
    // list as they were. The same call succeeds below with exactly 300, leaving 0.
    Profile().coins = 299;
    const std::vector<std::string> before = Profile().*c.list;
    ProgressionPurchases purchases = Purchases();
    EXPECT_FALSE((purchases.*c.unlock)(c.name, 300));
    EXPECT_EQ(Profile().coins, 299);
    EXPECT_EQ(Profile().*c.list, before);

    Profile().coins = 300;
    EXPECT_TRUE((purchases.*c.unlock)(c.name, 300));
    EXPECT_EQ(Profile().coins, 0);
    std::vector<std::string> after = before;
    after.push_back(c.name);
    EXPECT_EQ(Profile().*c.list, after);
    EXPECT_EQ(Stored().*c.list, after);
    EXPECT_EQ(Stored().coins, 0);
  }
}

// Subtracting INT32_MIN from a wallet of INT32_MAX would give 4294967295, far beyond the Int32
// range. The unlock is expected to succeed with the wallet unchanged, just as at price 0.
TEST_F(ProgressionPurchasesTest, AFreeUnlockOrADamagedPriceNeverOverflowsTheWallet) {
  Profile().coins = 0;
  EXPECT_TRUE(Purchases().UnlockEnemy("Rats", 0));
  EXPECT_EQ(Profile().coins, 0);
  Profile().coins = INT32_MAX;
  EXPECT_TRUE(Purchases().UnlockWeapon("Mace", INT32_MIN));
  EXPECT_EQ(Profile().coins, INT32_MAX);
}

}  // namespace
}  // namespace torchward
