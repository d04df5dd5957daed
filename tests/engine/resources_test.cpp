/*
 * Checks how resource names become files: which extension is tried, which names are refused, how
 * clips are listed, and where the resource root is found. The fixture builds a real folder tree in
 * a temporary directory and asks a Resources object rooted in it. Names are given without an
 * extension and relative to the root. A missing resource is an ordinary, silent answer, while a
 * name that might leave the root costs a warning. The root look-up tests set or clear an
 * environment variable for their own scope.
 */
#include "engine/resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/log.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace torchward::engine {
namespace {

using torchward::testing::ScopedEnvironment;
using torchward::testing::TemporaryDirectory;

// Makes the parent folders first, since opening the stream would not create them. Binary mode
// keeps the bytes exactly as given.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A resource folder inside a temporary folder, with a file just outside it that a name
// escaping the root would reach.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteText(folder_.Path() / "outside.json", "{\"secret\": true}");
    WriteText(root_ / "Texts" / "enemies_en.json", "[{\"name\": \"Goblin\"}]");
    WriteText(root_ / "Texts" / "credits.txt", "Made by us");
    WriteText(root_ / "both.json", "json wins");
    WriteText(root_ / "both.txt", "txt loses");
    WriteText(root_ / "empty.txt", "");
    WriteText(root_ / "Sprites" / "Heroes" / "Knight.png", "png");
    // Four of these six count as clips; the text file and the mp3 are there to be left out. The
    // upper-case name shows that the extension is matched whatever its case.
    for (const char* clip :
         {"hit_c.wav", "hit_a.ogg", "hit_b.wav", "HIT_D.WAV", "notes.txt", "hit_e.mp3"}) {
      WriteText(root_ / "Audio" / "Hit" / clip, "sound");
    }
    // A directory named like a clip, which a listing that looked only at the extension would
    // include.
    std::filesystem::create_directories(root_ / "Audio" / "Hit" / "folder.wav");
  }

  TemporaryDirectory folder_;
  // Members are initialised in the order they are declared, so the temporary folder must come
  // before the root, and the root before the resources. The files are written later, in SetUp, so
  // the object must look them up when asked and not when it is built.
  std::filesystem::path root_ = folder_.Path() / "resources";
  Resources resources_{root_};
};

TEST_F(ResourcesTest, LoadTextPrefersJsonThenTextAndTellsMissingFromEmpty) {
  // The last three are all missing, for different reasons: no such file, a directory, and a name
  // that already has its extension. An empty file gives an empty string, not a missing value.
  const struct {
    const char* name;
    std::optional<std::string> expected;
  } cases[] = {
      {"Texts/enemies_en", "[{\"name\": \"Goblin\"}]"},
      {"Texts/credits", "Made by us"},
      {"both", "json wins"},
      {"empty", ""},
      {"Texts/missing", std::nullopt},
      {"Texts", std::nullopt},
      {"Texts/credits.txt", std::nullopt},
  };
  const LogCapture log;
  for (const auto& c : cases) {
    EXPECT_EQ(resources_.LoadText(c.name), c.expected) << c.name;
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, NamesThatCouldLeaveTheRootAreRefusedWithAWarning) {
  // Some of these would not truly escape: "Texts/.." ends at the root itself. A name is refused
  // for its form, without working out where it leads.
  const char* refused[] = {
      "../outside", "Texts/../../outside", "Texts/..", "/etc/passwd", "Texts\\credits", "..",
  };
  for (const char* name : refused) {
    const LogCapture log;
    EXPECT_EQ(resources_.LoadText(name), std::nullopt) << name;
    EXPECT_EQ(resources_.SpriteFile(name), std::nullopt) << name;
    EXPECT_TRUE(resources_.ClipsInFolder(name).empty()) << name;
    // One warning for each of the three calls above.
    EXPECT_EQ(log.Texts(LogLevel::kWarning).size(), 3u) << name;
  }
  // The length is given because the literal holds a NUL, where the string would otherwise end: 13
  // characters, the NUL and 5 more make 19. Cut off at the NUL, the name would read as an existing
  // resource.
  const std::string withNul("Texts/credits\0.json", 19);
  const LogCapture log;
  EXPECT_EQ(resources_.LoadText(withNul), std::nullopt);
  EXPECT_EQ(log.Texts(LogLevel::kWarning).size(), 1u);
}

TEST_F(ResourcesTest, SpriteFileFindsThePngOfAResourcePath) {
  EXPECT_EQ(resources_.SpriteFile("Sprites/Heroes/Knight"),
            root_ / "Sprites" / "Heroes" / "Knight.png");
  // The extension is added to whatever name is given, so one that has it already finds nothing.
  EXPECT_EQ(resources_.SpriteFile("Sprites/Heroes/Knight.png"), std::nullopt);
  EXPECT_EQ(resources_.SpriteFile("Sprites/Heroes/Wizard"), std::nullopt);
  EXPECT_EQ(resources_.SpriteFile("Sprites/Heroes"), std::nullopt);
}

TEST_F(ResourcesTest, ClipsInFolderListsTheSoundFilesSortedByName) {
  const std::filesystem::path hit = root_ / "Audio" / "Hit";
  // Names sort by character code, in which capitals come before small letters, so HIT_D.WAV leads
  // the list.
  EXPECT_EQ(resources_.ClipsInFolder("Audio/Hit"),
            (std::vector<std::filesystem::path>{hit / "HIT_D.WAV", hit / "hit_a.ogg",
                                                hit / "hit_b.wav", hit / "hit_c.wav"}));
  EXPECT_TRUE(resources_.ClipsInFolder("Audio/Missing").empty());
  EXPECT_TRUE(resources_.ClipsInFolder("Texts").empty());
}

TEST_F(ResourcesTest, ClipsInFolderListsEachFolderOnceAndKeepsFoldersApart) {
  const std::filesystem::path hit = root_ / "Audio" / "Hit";
  const std::filesystem::path step = root_ / "Audio" / "Step";
  WriteText(step / "step_a.wav", "sound");
  // This first listing is the one the object keeps; the later call for the same folder is compared
  // with it.
  const std::vector<std::filesystem::path> hits = resources_.ClipsInFolder("Audio/Hit");
  EXPECT_EQ(resources_.ClipsInFolder("Audio/Step"),
            (std::vector<std::filesystem::path>{step / "step_a.wav"}));
  // The folder was listed already: a clip dropped in afterwards waits for the next start.
  WriteText(hit / "hit_f.wav", "sound");
  EXPECT_EQ(resources_.ClipsInFolder("Audio/Hit"), hits);
  // A new object starts with no listings and reads the folder again, so it sees the added clip: 4
  // + 1 = 5.
  EXPECT_EQ(Resources(root_).ClipsInFolder("Audio/Hit").size(), hits.size() + 1);
  // A refused name is refused, with its warning, every time.
  for (int i = 0; i < 2; ++i) {
    const LogCapture log;
    EXPECT_TRUE(resources_.ClipsInFolder("../Audio").empty());
    EXPECT_EQ(log.Texts(LogLevel::kWarning).size(), 1u);
  }
}

TEST(ResourcesFindRoot, PrefersTheEnvironmentThenBesideTheExecutableThenTheInstallLayout) {
  const TemporaryDirectory folder;
  const std::filesystem::path executable = folder.Path() / "bin" / "torchward";
  const std::filesystem::path beside = folder.Path() / "bin" / "resources";
  const std::filesystem::path installed = folder.Path() / "share" / "torchward" / "resources";
  // Only the install layout exists at first, so it is found although it comes last in the order of
  // preference.
  std::filesystem::create_directories(installed);
  {
    // The configured path is returned as it stands, though no such folder was made here. The scope
    // ends the setting before the other places are tried.
    const ScopedEnvironment configured("TORCHWARD_RESOURCES", "/configured/resources");
    EXPECT_EQ(Resources::FindRoot(executable), "/configured/resources");
  }
  const ScopedEnvironment unset("TORCHWARD_RESOURCES", std::nullopt);
  // Compares the folders reached and not their spelling, so the returned path may be written in
  // another way.
  EXPECT_TRUE(std::filesystem::equivalent(Resources::FindRoot(executable), installed));

  // Both folders exist from here on, so the answer shows which is preferred.
  std::filesystem::create_directories(beside);
  EXPECT_EQ(Resources::FindRoot(executable), beside);
}

TEST(ResourcesFindRoot, FallsBackToTheSourceTree) {
  const TemporaryDirectory folder;
  const ScopedEnvironment unset("TORCHWARD_RESOURCES", std::nullopt);

  // Nothing lies beside this executable, so the answer has to come from elsewhere. The test
  // therefore needs the source tree's resources folder to be present where it runs.
  const std::filesystem::path root = Resources::FindRoot(folder.Path() / "torchward");

  EXPECT_EQ(root.filename(), "resources");
  EXPECT_TRUE(std::filesystem::is_directory(root)) << root;
  EXPECT_NE(root.parent_path(), folder.Path());
}

}  // namespace
}  // namespace torchward::engine
