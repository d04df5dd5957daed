/*
 * Checks a store of strings and ints that reads a JSON file when it is built and writes it back
 * when a value is set. Many tests change values through one Prefs and then build a second one on
 * the same path to see what reached the disk. LogCapture shows that ordinary loads are silent,
 * while a damaged file gives one warning and a failed save one error.
 */
#include "engine/prefs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "support/temporary_directory.h"

namespace torchward::engine {
namespace {

using torchward::testing::TemporaryDirectory;

// Binary mode writes the bytes unchanged, and the unnamed stream closes at the end of the
// statement, so the file is complete on return.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The empty braces make the end-of-stream iterator. A file that cannot be opened gives an empty
  // string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PrefsTest : public ::testing::Test {
 protected:
  // Must stay above file_, whose initial value uses it: members are built in the order they are
  // declared. GoogleTest builds a new fixture for each test, so each has its own folder.
  TemporaryDirectory folder_;
  std::filesystem::path file_ = folder_.Path() / "prefs.json";
};

TEST_F(PrefsTest, AMissingFileIsEmptyAndStaysUnwrittenUntilAChange) {
  const LogCapture log;
  Prefs prefs(file_);

  EXPECT_FALSE(prefs.HasKey("tutorialSeen"));
  EXPECT_EQ(prefs.GetString("lastHero"), "");
  EXPECT_EQ(prefs.GetString("lastHero", "Knight"), "Knight");
  EXPECT_EQ(prefs.GetInt("timesPlayed"), 0);
  EXPECT_EQ(prefs.GetInt("timesPlayed", 7), 7);
  EXPECT_FALSE(std::filesystem::exists(file_));
  EXPECT_TRUE(log.Lines().empty());

  prefs.SetInt("timesPlayed", 1);
  EXPECT_TRUE(std::filesystem::exists(file_));
}

TEST_F(PrefsTest, ValuesSurviveAReload) {
  {
    Prefs prefs(file_);
    prefs.SetString("lastHero", "Bloody Clown");
    prefs.SetString("greeting", "¡Hola, señor!");
    prefs.SetString("blank", "");
    prefs.SetInt("timesPlayed", 42);
    // The two ends of the int range must come back exactly, which the out-of-range values in a
    // later test do not.
    prefs.SetInt("lowest", INT_MIN);
    prefs.SetInt("highest", INT_MAX);
    prefs.SetInt("gone", 1);
    prefs.DeleteKey("gone");
  }
  const LogCapture log;
  const Prefs reloaded(file_);

  EXPECT_EQ(reloaded.GetString("lastHero"), "Bloody Clown");
  EXPECT_EQ(reloaded.GetString("greeting"), "¡Hola, señor!");
  EXPECT_TRUE(reloaded.HasKey("blank"));
  // A stored empty string is a value like others, so the fallback is not used; only a missing key
  // or another type brings it in.
  EXPECT_EQ(reloaded.GetString("blank", "fallback"), "");
  EXPECT_EQ(reloaded.GetInt("timesPlayed"), 42);
  EXPECT_EQ(reloaded.GetInt("lowest"), INT_MIN);
  EXPECT_EQ(reloaded.GetInt("highest"), INT_MAX);
  EXPECT_FALSE(reloaded.HasKey("gone"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefsTest, DeleteAllEmptiesTheFileToo) {
  {
    Prefs prefs(file_);
    prefs.SetString("a", "x");
    prefs.SetInt("b", 2);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("a"));
  }
  const Prefs reloaded(file_);
  EXPECT_FALSE(reloaded.HasKey("a"));
  EXPECT_FALSE(reloaded.HasKey("b"));
}

TEST_F(PrefsTest, ASetReplacesBothTheValueAndItsType) {
  Prefs prefs(file_);
  prefs.SetString("volume", "loud");
  prefs.SetInt("volume", 3);
  EXPECT_EQ(prefs.GetInt("volume", -1), 3);
  EXPECT_EQ(prefs.GetString("volume", "fallback"), "fallback");

  prefs.SetString("volume", "12");
  EXPECT_EQ(prefs.GetInt("volume", -1), -1) << "a string is never read as a number";
  // The first Prefs is still alive here, so the value must have been written by SetString and not
  // by a destructor.
  EXPECT_EQ(Prefs(file_).GetString("volume"), "12");
}

TEST_F(PrefsTest, ValuesOfOtherKindsGiveTheFallbackAndAreKept) {
  // Both big numbers lie outside a 32-bit int, which ends at 2147483647, and 1.5 is not whole.
  // GetInt must give the fallback for them and not a cut or rounded number.
  WriteText(file_,
            R"({"big": 5000000000, "negative": -5000000000, "fraction": 1.5, "flag": true,
                "nothing": null, "list": [1], "name": "x"})");
  Prefs prefs(file_);

  for (const char* key : {"big", "negative", "fraction", "flag", "nothing", "list", "name"}) {
    EXPECT_TRUE(prefs.HasKey(key)) << key;
    EXPECT_EQ(prefs.GetInt(key, -7), -7) << key;
  }
  EXPECT_EQ(prefs.GetString("flag", "fallback"), "fallback");

  // This set writes the file anew, so entries that neither getter can return, such as the
  // fraction, must be carried over into it.
  prefs.SetInt("added", 1);
  const Prefs reloaded(file_);
  EXPECT_TRUE(reloaded.HasKey("fraction"));
  EXPECT_EQ(reloaded.GetString("name"), "x");
}

TEST_F(PrefsTest, ADamagedFileIsKeptAsideLoggedOnceAndReplaced) {
  // The array and the quoted string are valid JSON but not an object, so they count as damaged
  // too. The last entry passes its length of 4 because it begins with a zero byte, at which a
  // plain C string would end.
  const std::string damagedFiles[] = {
      "",          "{\"lastHero\": \"Kni", "not json at all",
      "[1, 2, 3]", "\"just a string\"",    std::string("\x00\xff\xfe{", 4),
  };
  for (const std::string& damaged : damagedFiles) {
    SCOPED_TRACE(::testing::Message() << "file content: " << ::testing::PrintToString(damaged));
    // Removes the copy left by the previous round, so that the one compared below comes from this
    // round.
    std::filesystem::remove(file_.string() + ".damaged");
    WriteText(file_, damaged);
    {
      const LogCapture log;
      Prefs prefs(file_);

      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_EQ(log.Lines()[0].level, LogLevel::kWarning);
      EXPECT_NE(log.Lines()[0].text.find(file_.string()), std::string::npos);
      EXPECT_FALSE(prefs.HasKey("lastHero"));
      EXPECT_EQ(ReadText(file_.string() + ".damaged"), damaged);

      // The first set after the damage puts a sound file at the path, which the second load then
      // reads without a warning.
      prefs.SetString("lastHero", "Knight");
    }
    const LogCapture log;
    EXPECT_EQ(Prefs(file_).GetString("lastHero"), "Knight");
    EXPECT_TRUE(log.Lines().empty()) << "the new file is sound";
  }
}

TEST_F(PrefsTest, AFailedSaveIsLoggedAndTheValueStaysForTheSession) {
  // The folder "missing" is never created, so the load finds no file and the save has nowhere to
  // write.
  const std::filesystem::path unreachable = folder_.Path() / "missing" / "prefs.json";
  const LogCapture log;
  Prefs prefs(unreachable);

  prefs.SetInt("timesPlayed", 3);

  // The value is answered from memory, which keeps it although the write failed.
  EXPECT_EQ(prefs.GetInt("timesPlayed"), 3);
  ASSERT_EQ(log.Texts(LogLevel::kError).size(), 1u);
  EXPECT_NE(log.Texts(LogLevel::kError)[0].find(unreachable.string()), std::string::npos);
}

}  // namespace
}  // namespace torchward::engine
