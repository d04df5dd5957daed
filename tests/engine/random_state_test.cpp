// The random source's state as text: read back, it draws what the source would have drawn,
// whatever the stream's formatting; text that is no such state leaves the source as it was.
#include <gtest/gtest.h>

#include <ios>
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
  for (const std::string& text : {std::string(), std::string("twelve"),
                                  whole.substr(0, whole.size() / 2), std::string("5 1 2 3")}) {
    Random random = DrawnFrom(9, 2);
    std::istringstream in(text);
    in >> random;
    EXPECT_TRUE(in.fail()) << text.substr(0, 40);
    EXPECT_EQ(random, DrawnFrom(9, 2)) << text.substr(0, 40);
  }
}

}  // namespace
}  // namespace torchward
