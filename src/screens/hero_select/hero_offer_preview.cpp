#include "screens/hero_select/hero_offer_preview.h"

#include "screens/calendar/daily_reward_words.h"

namespace torchward {
namespace {

// The price itself is on the buy or upgrade button beside the preview.
struct Words {
  const char* buy;      // "{0}" the health once bought
  const char* upgrade;  // "{0}" the next level, "{1}" and "{2}" the health now and then
  const char* maxLevel;
  const char* missing;     // "{0}" how many more, "{1}" coins or gems
  const char* missingOne;  // "{0}" a coin or a gem
  const char* coins;
  const char* gems;
  const char* coin;
  const char* gem;
};
constexpr Words kEnglish{
    .buy = "Not yours yet: buy it to play it ({0} health).",
    .upgrade = "Upgrade to level {0}: health {1} \u2192 {2}.",
    .maxLevel = "Highest level: nothing more to upgrade.",
    .missing = " You need {0} more {1}.",
    .missingOne = " You need one more {0}.",
    .coins = "coins",
    .gems = "gems",
    .coin = "coin",
    .gem = "gem",
};
constexpr Words kSpanish{
    .buy = "Aún no es tuyo: cómpralo para jugar con él ({0} de vida).",
    .upgrade = "Mejora a nivel {0}: vida {1} \u2192 {2}.",
    .maxLevel = "Nivel máximo: no se puede mejorar más.",
    .missing = " Te faltan {0} {1}.",
    .missingOne = " Te falta una {0}.",
    .coins = "monedas",
    .gems = "gemas",
    .coin = "moneda",
    .gem = "gema",
};

}  // namespace

std::string HeroOfferPreview::Text(bool spanish) const {
  const Words& words = spanish ? kSpanish : kEnglish;
  if (offer.action == HeroOffer::Action::kMaxLevel) {
    return words.maxLevel;
  }
  std::string text =
      offer.action == HeroOffer::Action::kBuy
          ? FillIn(words.buy, {std::to_string(health + 1)})
          : FillIn(words.upgrade, {std::to_string(offer.level + 1), std::to_string(health),
                                   std::to_string(health + 1)});
  if (price - held == 1) {
    text += FillIn(words.missingOne, {gems ? words.gem : words.coin});
  } else if (held < price) {
    text += FillIn(words.missing, {std::to_string(price - held), gems ? words.gems : words.coins});
  }
  return text;
}

}  // namespace torchward
