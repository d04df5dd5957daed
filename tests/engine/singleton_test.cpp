/*
 * Checks how Instance finds or makes the one component of a class: it returns one already in the
 * scene and otherwise creates a node named after the class to hold it. Two classes are compared,
 * one keeping the base Awake and one replacing it, because what happens to a second component
 * depends on that step. The instance belongs to its scene, so a scene change ends it.
 */
#include "engine/singleton.h"

#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace torchward {
namespace {

using engine::Node;
using engine::testing::SceneFixture;

// Uses the base creation step.
class AudioManager : public engine::Singleton<AudioManager> {};

// Has a creation step of its own that reaches Instance of its own class.
class SelfAwareRepository : public engine::Singleton<SelfAwareRepository> {
 public:
  SelfAwareRepository* seenInAwake = nullptr;
  int loads = 0;

 protected:
  void Awake() override {
    ++loads;
    // Runs while the outer Instance call is still creating this component. It must find this one
    // in the scene; creating another would call Awake again and so on without end.
    seenInAwake = &Instance();
  }
};

TEST(Singleton, CreatesAHolderNamedAfterTheClassOnce) {
  SceneFixture fixture;
  AudioManager& first = AudioManager::Instance();
  AudioManager& second = AudioManager::Instance();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.GetNode().Name(), "AudioManager");
  EXPECT_EQ(fixture.scene().FindAllWithTag("").size(), 1u);
}

TEST(Singleton, FindsAComponentAlreadyInTheScene) {
  SceneFixture fixture;
  auto& placed = fixture.scene().CreateNode("placed").AddComponent<AudioManager>();
  EXPECT_EQ(&AudioManager::Instance(), &placed);
}

TEST(Singleton, SecondLiveInstanceDestroysItsOwnHolder) {
  SceneFixture fixture;
  AudioManager& first = AudioManager::Instance();
  Node& secondHolder = fixture.scene().CreateNode("second");
  // The child shows that the whole holder goes, not just the surplus component.
  secondHolder.AddChild("child");
  secondHolder.AddComponent<AudioManager>();
  // Awake has run by the time AddComponent returns, so the holder is already marked here without a
  // frame in between.
  EXPECT_TRUE(secondHolder.IsDestroyed());
  EXPECT_EQ(fixture.scene().FindByName("child"), nullptr);
  EXPECT_EQ(&AudioManager::Instance(), &first);
  fixture.Frames(1);
  EXPECT_EQ(&AudioManager::Instance(), &first);
}

TEST(Singleton, OwnCreationStepFindsItselfThroughTheSceneSearch) {
  SceneFixture fixture;
  SelfAwareRepository& repository = SelfAwareRepository::Instance();
  EXPECT_EQ(repository.seenInAwake, &repository);
  EXPECT_EQ(repository.loads, 1);
  EXPECT_EQ(fixture.scene().FindComponents<SelfAwareRepository>().size(), 1u);
}

TEST(Singleton, OwnCreationStepNeverDestroysASecondComponent) {
  SceneFixture fixture;
  SelfAwareRepository& first = SelfAwareRepository::Instance();
  Node& other = fixture.scene().CreateNode("other");
  // This class replaces Awake and does not call the base step, so the second component stays, yet
  // Instance keeps answering with the first.
  other.AddComponent<SelfAwareRepository>();
  EXPECT_FALSE(other.IsDestroyed());
  EXPECT_EQ(&SelfAwareRepository::Instance(), &first);
}

TEST(Singleton, ASceneChangeGivesAFreshInstanceThatRunsItsCreationStepAgain) {
  SceneFixture fixture;
  SelfAwareRepository& old = SelfAwareRepository::Instance();
  const auto oldRef = engine::MakeRef(old);
  fixture.runtime.Scenes().LoadScene("Other");
  fixture.Frames(1);
  EXPECT_FALSE(oldRef);
  // TryInstance does not create anything, so it can show the gap. It has to come before Instance,
  // which fills it.
  EXPECT_EQ(SelfAwareRepository::TryInstance(), nullptr);
  SelfAwareRepository& fresh = SelfAwareRepository::Instance();
  // The count belongs to the object, so 1 means a new one whose Awake ran once.
  EXPECT_EQ(fresh.loads, 1);
  EXPECT_EQ(&fresh.GetScene(), &fixture.scene());
}

}  // namespace
}  // namespace torchward
