// The hero selection's preview line: what buying or the next upgrade gives, the last level, and
// how much a wallet short of the price is missing, in both languages.
#include "screens/hero_select/hero_offer_preview.h"

#include <gtest/gtest.h>

#include <string>

namespace torchward {
namespace {

// Compares the sentence for an offer with the expected text in English and Spanish, using plain
// values and no scene, profile or wallet. An offer is a purchase, an upgrade or the last level,
// and a shortage of money adds a second sentence to the first two. The same call makes both
// languages, chosen by its flag.
TEST(HeroOfferPreview, SaysWhatTheOfferGivesBeforeAnythingIsSpent) {
  using Action = HeroOffer::Action;
  struct Case {
    const char* what;
    HeroOfferPreview preview;
    const char* english;
    const char* spanish;
  };
  // After the offer come the health now, the price, whether it is paid in gems, and the balance. A
  // balance equal to the price is enough (300 of 300), and 20 of 50 leaves 30 missing. The texts
  // show health one higher than given, so 9 reads as 10.
  const Case cases[] = {
      {"a hero for sale, paid for",
       {{false, 0, Action::kBuy}, 12, 300, false, 300},
       "Not yours yet: buy it to play it (13 health).",
       "Aún no es tuyo: cómpralo para jugar con él (13 de vida)."},
      {"a hero for sale, short of gems",
       {{false, 0, Action::kBuy}, 9, 50, true, 20},
       "Not yours yet: buy it to play it (10 health). You need 30 more gems.",
       "Aún no es tuyo: cómpralo para jugar con él (10 de vida). Te faltan 30 gemas."},
      {"an upgrade, paid for",
       {{true, 3, Action::kUpgrade}, 13, 100, false, 500},
       "Upgrade to level 4: health 13 \u2192 14.",
       "Mejora a nivel 4: vida 13 \u2192 14."},
      {"an upgrade, short of coins",
       {{true, 0, Action::kUpgrade}, 10, 100, false, 99},
       "Upgrade to level 1: health 10 \u2192 11. You need one more coin.",
       "Mejora a nivel 1: vida 10 \u2192 11. Te falta una moneda."},
      {"an upgrade, many coins short",
       {{true, 5, Action::kUpgrade}, 15, 400, false, 150},
       "Upgrade to level 6: health 15 \u2192 16. You need 250 more coins.",
       "Mejora a nivel 6: vida 15 \u2192 16. Te faltan 250 monedas."},
      {"the last level, whatever the wallet",
       {{true, 21, Action::kMaxLevel}, 31, 900, false, 0},
       "Highest level: nothing more to upgrade.",
       "Nivel máximo: no se puede mejorar más."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.preview.Text(false), c.english);
    EXPECT_EQ(c.preview.Text(true), c.spanish);
  }
}

}  // namespace
}  // namespace torchward
