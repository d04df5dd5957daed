/*
 * Turns a run snapshot into JSON text and back. Writing goes through one writer that builds the
 * text by hand from cached card and hero parts, so a part that has not changed is not rendered
 * again. Reading parses the text, walks it with a small reader that knows the path of the member
 * it is at, fills a snapshot and then runs the same rule check that callers can run on a snapshot
 * directly. The two directions share no list of members, so a key added or renamed in a writing
 * function has to change in its reading function too. Refusals are thrown as RunSnapshotError.
 */
#include "board/run_snapshot.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>
#include <utility>

#include "board/board_layout.h"
#include "engine/random.h"

namespace torchward {
namespace {

using Json = nlohmann::ordered_json;

// The layout of the text; a text of another version is not read.
constexpr int kVersion = 1;

// Held in 64 bits because it serves as the low bound in WholeNumber, where the comparison is made
// before the number is narrowed.
constexpr std::int64_t kAnyNumber = std::numeric_limits<std::int32_t>::min();

// An absent number is written as null, not left out, because OptionalInt refuses a missing member
// and takes null as none.
Json Number(const std::optional<std::int32_t>& number) {
  return number ? Json(*number) : Json(nullptr);
}

// The JSON type keeps members in the order they are inserted, so the order here is the order in
// the text.
Json WeaponDataJson(const WeaponData& weapon) {
  return {{"name", weapon.name},
          {"value", weapon.value},
          {"valueDeviance", weapon.valueDeviance},
          {"effect", weapon.effect},
          {"rarity", weapon.rarity},
          {"sprite", weapon.sprite},
          {"soundPrefix", weapon.soundPrefix},
          {"description", weapon.description},
          {"price", weapon.price}};
}

// The place stands first because the writer puts it at the head of a card by hand;
// CardTextAfterPlace drops it from here and relies on nothing else coming before it.
Json CardJson(const CardSnapshot& card) {
  Json json = {{"pos", {card.row, card.column}},
               {"kind", std::string(ActiveEntityName(card.kind))},
               {"isHeroCard", card.isHeroCard},
               {"name", card.name},
               {"damage", Number(card.damage)},
               {"value", Number(card.value)},
               {"health", Number(card.health)},
               {"maxHealth", Number(card.maxHealth)},
               {"sprite", card.sprite},
               {"weaponSprite", card.weaponSprite},
               {"idle", card.idle}};
  // Unlike the numbers above, an entity the card does not hold gets no member at all; ReadEntity
  // tests for the key, not for null.
  if (const std::optional<EnemySnapshot>& enemy = card.enemy) {
    json["enemy"] = {{"health", enemy->health},       {"maxHealth", enemy->maxHealth},
                     {"name", enemy->name},           {"tier", enemy->tier},
                     {"typeEnemy", enemy->typeEnemy}, {"sprite", enemy->sprite}};
  }
  if (const std::optional<ItemSnapshot>& item = card.item) {
    json["item"] = {{"value", item->value},
                    {"name", item->name},
                    {"effect", item->effect},
                    {"sprite", item->sprite}};
  }
  if (const std::optional<WeaponSnapshot>& weapon = card.weapon) {
    json["weapon"] = {{"damage", weapon->damage},
                      {"name", weapon->name},
                      {"effect", weapon->effect},
                      {"sprite", weapon->sprite},
                      {"soundPrefix", weapon->soundPrefix}};
  }
  return json;
}

// The text as the file holds it, one space a level. Names come from content files; one that is
// not valid UTF-8 is kept, not refused.
std::string Pretty(const Json& json) {
  // The default error handler would throw on bytes that are not UTF-8; this one puts the Unicode
  // replacement character in their place. The false leaves other non-ASCII characters as they are
  // instead of escaping them.
  return json.dump(1, ' ', false, Json::error_handler_t::replace);
}

// `text` with `indent` before each of its lines, as it stands deeper in a pretty text.
std::string Indented(const std::string& text, std::string_view indent) {
  // JSON escapes a line break inside a string, so every raw one in a pretty text is layout, and
  // indenting after it cannot alter a value.
  std::string indented(indent);
  for (const char c : text) {
    indented += c;
    if (c == '\n') {
      indented += indent;
    }
  }
  return indented;
}

// A card's text in the list of the run's text, from the line after its place to its end.
std::string CardTextAfterPlace(const CardSnapshot& card) {
  // With the place erased, the indented text opens with two spaces, a brace and a line break.
  // Cutting those four characters leaves text that starts at the "kind" line and ends with the
  // card's closing brace, ready to follow a place written by hand.
  Json json = CardJson(card);
  json.erase("pos");
  constexpr std::string_view kOpening = "  {\n";
  return Indented(Pretty(json), "  ").substr(kOpening.size());
}

Json HeroJson(const HeroSnapshot& hero) {
  return {{"sprite", hero.sprite},
          {"health", hero.health},
          {"maxHealth", hero.maxHealth},
          {"name", hero.name},
          {"isDamaged", hero.isDamaged},
          {"weapon", hero.weapon ? WeaponDataJson(*hero.weapon) : Json(nullptr)},
          {"effect", hero.effect},
          {"isRaged", hero.isRaged},
          {"isImmortal", hero.isImmortal}};
}

// One JSON object being read, with the path of its members for the error texts.
class Reader {
 public:
  // Only a reference to the object is kept, so the parsed JSON must outlive the reader and every
  // reader made from it by Object.
  Reader(const Json& object, std::string path) : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) {
      Fail(path_ + " is not an object");
    }
  }

  // Being noreturn lets functions such as ReadKind end on a call to it without returning a value.
  [[noreturn]] static void Fail(const std::string& what) { throw RunSnapshotError(what); }

  // Paths grow as readers nest: "health" in the enemy of the fourth card reads
  // "cards[3].enemy.health", while a member of the outermost object, whose path is empty, is named
  // by its key alone.
  std::string Where(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

  // Members that nobody asks for are ignored; only a missing one is refused. The reference points
  // into the parsed JSON.
  const Json& Member(const char* key) const {
    const auto it = object_.find(key);
    if (it == object_.end()) {
      Fail(Where(key) + " is missing");
    }
    return *it;
  }
  bool Has(const char* key) const { return object_.contains(key); }

  std::int32_t Int(const char* key, std::int64_t low = kAnyNumber) const {
    return WholeNumber(Member(key), Where(key), low);
  }
  // Null means none, but the member itself must be there.
  std::optional<std::int32_t> OptionalInt(const char* key) const {
    const Json& value = Member(key);
    return value.is_null() ? std::nullopt : std::optional(Int(key));
  }
  // The type is tested first because the library's own get would throw its own exception type, and
  // callers are promised RunSnapshotError.
  std::string Text(const char* key) const {
    const Json& value = Member(key);
    if (!value.is_string()) {
      Fail(Where(key) + " is not a text");
    }
    return value.get<std::string>();
  }
  bool Flag(const char* key) const {
    const Json& value = Member(key);
    if (!value.is_boolean()) {
      Fail(Where(key) + " is not true or false");
    }
    return value.get<bool>();
  }
  Reader Object(const char* key) const { return Reader(Member(key), Where(key)); }

  // A number written with a fraction or exponent, such as 3.0, is parsed as floating point and so
  // refused, even when its value is whole.
  static std::int32_t WholeNumber(const Json& value, const std::string& where, std::int64_t low) {
    if (!value.is_number_integer()) {
      Fail(where + " is not a whole number");
    }
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    // The parser stores non-negative integers as unsigned 64-bit ones. These are compared with the
    // upper bound before any cast to signed: 18446744073709551615 would otherwise turn into -1 and
    // pass. Once past that test the value is at most 2147483647, so the cast for the low bound is
    // exact.
    const bool inRange =
        value.is_number_unsigned()
            ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kHigh) &&
                  low <= static_cast<std::int64_t>(value.get<std::uint64_t>())
            : value.get<std::int64_t>() >= low && value.get<std::int64_t>() <= kHigh;
    if (!inRange) {
      Fail(where + " is out of range");
    }
    return static_cast<std::int32_t>(value.get<std::int64_t>());
  }

 private:
  const Json& object_;
  std::string path_;
};

WeaponData ReadWeaponData(const Reader& in) {
  WeaponData weapon;
  weapon.name = in.Text("name");
  weapon.value = in.Int("value");
  const Json& deviance = in.Member("valueDeviance");
  if (!deviance.is_array()) {
    Reader::Fail(in.Where("valueDeviance") + " is not a list");
  }
  // The list may have any length, including none; a bad element is reported under the list's name,
  // without its index.
  for (const Json& number : deviance) {
    weapon.valueDeviance.push_back(
        Reader::WholeNumber(number, in.Where("valueDeviance"), kAnyNumber));
  }
  weapon.effect = in.Text("effect");
  weapon.rarity = in.Int("rarity");
  weapon.sprite = in.Text("sprite");
  weapon.soundPrefix = in.Text("soundPrefix");
  weapon.description = in.Text("description");
  weapon.price = in.Int("price");
  return weapon;
}

ActiveEntity ReadKind(const Reader& in) {
  const std::string name = in.Text("kind");
  // Matches against the same names CardJson writes. A kind added to ActiveEntity must be added to
  // this list as well, or cards of that kind would be written but refused on reading.
  for (const ActiveEntity kind : {ActiveEntity::None, ActiveEntity::Enemy, ActiveEntity::Hero,
                                  ActiveEntity::Item, ActiveEntity::Weapon}) {
    if (ActiveEntityName(kind) == name) {
      return kind;
    }
  }
  Reader::Fail(in.Where("kind") + " is not a kind of card: \"" + name + "\"");
}

void ReadPosition(const Reader& in, CardSnapshot& card) {
  const Json& pos = in.Member("pos");
  if (!pos.is_array() || pos.size() != 2) {
    Reader::Fail(in.Where("pos") + " is not a [row, column] pair");
  }
  card.row = Reader::WholeNumber(pos[0], in.Where("pos"), kAnyNumber);
  card.column = Reader::WholeNumber(pos[1], in.Where("pos"), kAnyNumber);
}

// Whichever entities the card holds; CheckRunSnapshot sees that they fit its kind.
void ReadEntity(const Reader& in, CardSnapshot& card) {
  if (in.Has("enemy")) {
    const Reader enemy = in.Object("enemy");
    card.enemy = EnemySnapshot{.health = enemy.Int("health"),
                               .maxHealth = enemy.Int("maxHealth"),
                               .name = enemy.Text("name"),
                               .tier = enemy.Int("tier"),
                               .typeEnemy = enemy.Text("typeEnemy"),
                               .sprite = enemy.Text("sprite")};
  }
  if (in.Has("item")) {
    const Reader item = in.Object("item");
    card.item = ItemSnapshot{.value = item.Int("value"),
                             .name = item.Text("name"),
                             .effect = item.Text("effect"),
                             .sprite = item.Text("sprite")};
  }
  if (in.Has("weapon")) {
    const Reader weapon = in.Object("weapon");
    card.weapon = WeaponSnapshot{.damage = weapon.Int("damage"),
                                 .name = weapon.Text("name"),
                                 .effect = weapon.Text("effect"),
                                 .sprite = weapon.Text("sprite"),
                                 .soundPrefix = weapon.Text("soundPrefix")};
  }
}

CardSnapshot ReadCard(const Reader& in) {
  CardSnapshot card;
  ReadPosition(in, card);
  card.kind = ReadKind(in);
  card.isHeroCard = in.Flag("isHeroCard");
  card.name = in.Text("name");
  card.damage = in.OptionalInt("damage");
  card.value = in.OptionalInt("value");
  card.health = in.OptionalInt("health");
  card.maxHealth = in.OptionalInt("maxHealth");
  card.sprite = in.Text("sprite");
  card.weaponSprite = in.Text("weaponSprite");
  card.idle = in.Flag("idle");
  ReadEntity(in, card);
  return card;
}

constexpr std::size_t kCards =
    static_cast<std::size_t>(BoardLayout::kRows) * static_cast<std::size_t>(BoardLayout::kColumns);

std::vector<CardSnapshot> ReadCards(const Reader& in) {
  const Json& list = in.Member("cards");
  // The size is settled before any card is read, so a list of the wrong length is reported as such
  // and not as a fault in one of its cards.
  if (!list.is_array() || list.size() != kCards) {
    Reader::Fail("cards is not a list of " + std::to_string(kCards) + " cards");
  }
  std::vector<CardSnapshot> cards;
  for (std::size_t i = 0; i < list.size(); ++i) {
    cards.push_back(ReadCard(Reader(list[i], "cards[" + std::to_string(i) + "]")));
  }
  return cards;
}

// The entity the card's kind calls for must be there, and no other.
void CheckEntity(const CardSnapshot& card, const std::string& where) {
  // Fails when holding the entity and being of its kind disagree. An Item card with an enemy gives
  // true against false, "does not fit its kind"; an Enemy card without one gives false against
  // true, "is missing". Hero and empty cards match none of the three kinds, so they may hold
  // nothing.
  const auto expect = [&](bool held, const char* key, ActiveEntity kind) {
    if (held != (card.kind == kind)) {
      Reader::Fail(where + "." + key +
                   (card.kind == kind ? " is missing" : " does not fit its kind"));
    }
  };
  expect(card.enemy.has_value(), "enemy", ActiveEntity::Enemy);
  expect(card.item.has_value(), "item", ActiveEntity::Item);
  expect(card.weapon.has_value(), "weapon", ActiveEntity::Weapon);
}

void CheckCards(const std::vector<CardSnapshot>& cards) {
  // Repeated from ReadCards because CheckRunSnapshot also takes snapshots that never were text.
  // With exactly this many cards, each on the board and no two on one place, every place is
  // filled.
  if (cards.size() != kCards) {
    Reader::Fail("cards is not a list of " + std::to_string(kCards) + " cards");
  }
  std::set<std::pair<int, int>> places;
  int heroCards = 0;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const CardSnapshot& card = cards[i];
    const std::string where = "cards[" + std::to_string(i) + "]";
    if (card.row < 0 || card.column < 0 || card.row >= BoardLayout::kRows ||
        card.column >= BoardLayout::kColumns) {
      Reader::Fail(where + ".pos is off the board");
    }
    // The set refuses a pair it already has, which marks the second card on a place.
    if (!places.emplace(card.row, card.column).second) {
      Reader::Fail(where + " lies where another card lies");
    }
    // The flag and the kind both say which card is the hero's, and they must agree; the count
    // below can then go by the flag alone.
    if (card.isHeroCard != (card.kind == ActiveEntity::Hero)) {
      Reader::Fail(where + " is the hero's card only in part");
    }
    CheckEntity(card, where);
    heroCards += card.isHeroCard ? 1 : 0;
  }
  if (heroCards != 1) {
    Reader::Fail("cards has " + std::to_string(heroCards) + " hero cards");
  }
}

void AtLeast(std::int32_t number, std::int32_t low, const char* where) {
  if (number < low) {
    Reader::Fail(std::string(where) + " is out of range");
  }
}

HeroSnapshot ReadHero(const Reader& in) {
  HeroSnapshot hero;
  hero.sprite = in.Text("sprite");
  hero.health = in.Int("health");
  hero.maxHealth = in.Int("maxHealth");
  hero.name = in.Text("name");
  hero.isDamaged = in.Flag("isDamaged");
  // Null stands for an unarmed hero and has to be caught first, since a reader refuses anything
  // that is not an object.
  if (!in.Member("weapon").is_null()) {
    hero.weapon = ReadWeaponData(in.Object("weapon"));
  }
  hero.effect = in.Text("effect");
  hero.isRaged = in.Flag("isRaged");
  hero.isImmortal = in.Flag("isImmortal");
  return hero;
}

}  // namespace

void CheckRunSnapshot(const RunSnapshot& snapshot) {
  CheckCards(snapshot.cards);
  // A dead hero's run is over, never saved.
  AtLeast(snapshot.hero.health, 1, "hero.health");
  AtLeast(snapshot.couldDownHability, 0, "couldDownHability");
  AtLeast(snapshot.couldDownAd, 0, "couldDownAd");
  AtLeast(snapshot.turns, 0, "turns");
  // The message uses "random", the member's key in the text, not the field's name.
  if (!engine::Random::IsState(snapshot.randomState)) {
    Reader::Fail("random is not the state of a random source");
  }
}

std::string RunSnapshotToJson(const RunSnapshot& snapshot) {
  // A new writer has nothing cached, so the whole run is rendered.
  return RunSnapshotWriter().Write(snapshot);
}

std::string RunSnapshotWriter::Write(const RunSnapshot& snapshot) {
  // The library's own pretty form of the whole run, put together from the parts' texts.
  std::string text = "{\n \"version\": " + std::to_string(kVersion) + ",\n \"cards\": [";
  // Places beyond the last run's count get entries with empty text, which forces them to be
  // rendered below; surplus entries are dropped.
  cards_.resize(snapshot.cards.size());
  for (std::size_t i = 0; i < snapshot.cards.size(); ++i) {
    const CardSnapshot& card = snapshot.cards[i];
    WrittenCard& written = cards_[i];
    // A card the board only moved keeps the text of what it shows and holds.
    written.card.row = card.row;
    // Taking over the new place before comparing leaves the place out of the comparison. That is
    // sound because the cached text does not contain it; the place is written afresh below.
    written.card.column = card.column;
    // The test for empty text is needed because a new entry holds a default card, which could
    // equal the given one although nothing has been rendered yet.
    if (written.text.empty() || written.card != card) {
      written = {card, CardTextAfterPlace(card)};
    }
    text += i == 0 ? "\n" : ",\n";
    text += "  {\n   \"pos\": [\n    " + std::to_string(card.row) + ",\n    " +
            std::to_string(card.column) + "\n   ],\n" + written.text;
  }
  // An empty list closes on the same line, as the library prints it.
  text += snapshot.cards.empty() ? "]" : "\n ]";
  if (!hero_ || hero_->hero != snapshot.hero) {
    // A member's value begins on the member's own line.
    hero_ = WrittenHero{snapshot.hero, Indented(Pretty(HeroJson(snapshot.hero)), " ").substr(1)};
  }
  text += ",\n \"hero\": " + hero_->text;
  for (const auto& [name, number] :
       {std::pair{"couldDownHability", snapshot.couldDownHability},
        std::pair{"couldDownAd", snapshot.couldDownAd}, std::pair{"coins", snapshot.coins},
        std::pair{"gems", snapshot.gems}, std::pair{"turns", snapshot.turns}}) {
    text += ",\n \"" + std::string(name) + "\": " + std::to_string(number);
  }
  // Goes through the library so that the state is quoted and escaped, which the numbers above do
  // not need.
  text += ",\n \"random\": " + Pretty(Json(snapshot.randomState)) + "\n}";
  return text;
}

RunSnapshot RunSnapshotFromJson(std::string_view text) {
  // With exceptions turned off, malformed text yields a discarded value instead of the library's
  // parse error, so it can be refused with RunSnapshotError like everything else.
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    Reader::Fail("the text is not JSON");
  }
  const Reader in(json, "");
  // Checked before the other members, so a text of another layout is refused for its version and
  // not for some member it lacks.
  if (in.Int("version") != kVersion) {
    Reader::Fail("version is not " + std::to_string(kVersion));
  }
  RunSnapshot snapshot;
  snapshot.cards = ReadCards(in);
  snapshot.hero = ReadHero(in.Object("hero"));
  snapshot.couldDownHability = in.Int("couldDownHability");
  snapshot.couldDownAd = in.Int("couldDownAd");
  snapshot.coins = in.Int("coins");
  snapshot.gems = in.Int("gems");
  snapshot.turns = in.Int("turns");
  snapshot.randomState = in.Text("random");
  // Reading has settled only types, number ranges and the card count; the rules about values and
  // how cards fit together are applied here, before the snapshot is handed out.
  CheckRunSnapshot(snapshot);
  return snapshot;
}

}  // namespace torchward
