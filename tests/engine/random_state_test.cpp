// The random source's state as text: read back, it draws what the source would have drawn,
// whatever the stream's formatting; text that is no such state leaves the source as it was.
#include <gtest/gtest.h>

#include <ios>
#include <random>
#include <sstream>
#include <string>

#include "engine/random.h"

namespace torchward {
namespace {

using engine::Random;

Random DrawnFrom(std::uint64_t seed, int draws) {
  Random random(seed);
  for (int i = 0; i < draws; ++i) {
    random.Range(0, 9);
  }
  return random;
}

// A state in the long form: the seed and the generator's words after that many draws.
std::string LongForm(std::uint64_t seed, int draws) {
  std::mt19937_64 engine(seed);
  engine.discard(static_cast<unsigned long long>(draws));
  std::ostringstream out;
  out << seed << ' ' << engine;
  return out.str();
}

// The source `text` reads as, having drawn `draws` more numbers.
Random DrawnAfter(const std::string& text, int draws) {
  Random random(0);
  std::istringstream(text) >> random;
  for (int i = 0; i < draws; ++i) {
    random.Range(0, 9);
  }
  return random;
}

TEST(RandomState, ReadBackItDrawsWhatTheSourceWouldHaveDrawn) {
  Random original = DrawnFrom(42, 1000);
  std::ostringstream out;
  out << std::hex << std::showbase << original;  // a caller's stream set otherwise
  Random restored(7);
  std::istringstream in(out.str());
  in >> std::hex >> restored;
  ASSERT_FALSE(in.fail()) << out.str().substr(0, 80);
  EXPECT_EQ(restored, original);
  EXPECT_EQ(restored.CurrentSeed(), 42u);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(restored.Range(0, 1'000'000), original.Range(0, 1'000'000)) << "draw " << i;
  }
  EXPECT_FALSE(restored == DrawnFrom(42, 1000)) << "equal only while drawn as far";
}

TEST(RandomState, TextThatIsNoStateLeavesTheSourceAsItWas) {
  std::ostringstream out;
  out << DrawnFrom(5, 3);
  const std::string whole = out.str();
  const std::string tooLong = "5 drawn " + std::to_string(Random::kMostDrawsToReplay + 1);
  for (const std::string& text :
       {std::string(), std::string("twelve"), whole.substr(0, whole.size() / 2),
        std::string("5 1 2 3"), std::string("5 drawn"), std::string("5 dragon 3"),
        std::string("5 drawn -3"), tooLong, LongForm(5, 3).substr(0, 300)}) {
    Random random = DrawnFrom(9, 2);
    std::istringstream in(text);
    in >> random;
    EXPECT_TRUE(in.fail()) << text.substr(0, 40);
    EXPECT_EQ(random, DrawnFrom(9, 2)) << text.substr(0, 40);
    EXPECT_FALSE(Random::IsState(text)) << text.substr(0, 40);
  }
}

TEST(RandomState, ASourceThatCountedItsDrawsWritesAFewBytes) {
  std::ostringstream out;
  out << DrawnFrom(42, 1000);
  EXPECT_LT(out.str().size(), 32u) << out.str().substr(0, 80);
  EXPECT_TRUE(Random::IsState(out.str()));
  EXPECT_FALSE(Random::IsState(out.str() + " 7")) << "nothing may follow the state";
}

// The forms a state reads from and what the source it makes writes: the long one stays long,
// since how far it drew is not known.
struct Form {
  const char* name;
  std::string text;
  Random drawsLike;
};

class RandomStateForms : public ::testing::TestWithParam<Form> {};

TEST_P(RandomStateForms, ReadBackAndWrittenAgainDrawTheSame) {
  const Form& form = GetParam();
  ASSERT_TRUE(Random::IsState(form.text));
  Random restored(3);
  std::istringstream(form.text) >> restored;
  EXPECT_EQ(restored, form.drawsLike);
  std::ostringstream again;
  again << restored;
  EXPECT_TRUE(Random::IsState(again.str()));
  Random twice(4);
  std::istringstream(again.str()) >> twice;
  EXPECT_EQ(twice, form.drawsLike);
  Random expected = form.drawsLike;
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(twice.Range(0, 1'000'000), expected.Range(0, 1'000'000)) << "draw " << i;
  }
}

std::string Written(const Random& random) {
  std::ostringstream out;
  out << random;
  return out.str();
}

INSTANTIATE_TEST_SUITE_P(
    States, RandomStateForms,
    ::testing::Values(Form{"Short", Written(DrawnFrom(8, 50)), DrawnFrom(8, 50)},
                      Form{"Long", LongForm(8, 50), DrawnFrom(8, 50)},
                      Form{"LongReadThenDrawn", Written(DrawnAfter(LongForm(8, 50), 5)),
                           DrawnFrom(8, 55)}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(RandomState, PastTheDrawsItCountsTheSourceWritesEveryWord) {
  Random far(0);
  std::istringstream("6 drawn " + std::to_string(Random::kMostDrawsToReplay)) >> far;
  const std::string atTheMost = Written(far);
  EXPECT_LT(atTheMost.size(), 40u);
  far.Range(0, 9);
  const std::string past = Written(far);
  EXPECT_GT(past.size(), 1000u) << "the generator's words";
  Random restored(1);
  std::istringstream(past) >> restored;
  EXPECT_EQ(restored, far);
}

}  // namespace
}  // namespace torchward
