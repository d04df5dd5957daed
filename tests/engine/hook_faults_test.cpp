/*
 * Makes callbacks misbehave while the engine is in the middle of running them: components hide
 * their own node, add siblings to a dying parent or throw, and so do a click listener and a tween
 * setter. Each test opens a SceneFixture, attaches the culprit and sets it off, either at once
 * through SetActive or AddComponent, or by stepping frames for destruction, scene changes, clicks
 * and tweens. Where something throws, a LogCapture made beforehand collects the error lines, and
 * LoggedErrorMentions looks for the exception's text among them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/tween_manager.h"
#include "engine/ui/button.h"
#include "engine_test_support.h"

namespace torchward::engine {
namespace {

using testing::SceneFixture;

// Looks for a substring in the error lines, so the engine may wrap the exception's text in words
// of its own. With no error logged the result is false.
bool LoggedErrorMentions(const LogCapture& log, const std::string& text) {
  for (const std::string& line : log.Texts(LogLevel::kError)) {
    if (line.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// Counts its enable and disable hooks; optionally hides its own node in Awake, as a panel
// that starts closed does.
class Panel : public Component {
 public:
  explicit Panel(bool hideInAwake) : hideInAwake_(hideInAwake) {}
  int enables = 0;
  int disables = 0;

 protected:
  void Awake() override {
    // The node goes inactive while the component is still being set up, after Awake and before the
    // OnEnable that would follow on an active node.
    if (hideInAwake_) {
      GetNode().SetActive(false);
    }
  }
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }

 private:
  bool hideInAwake_;
};

TEST(HookFaults, APanelThatHidesItselfInAwakeGetsOnEnableWhenShown) {
  SceneFixture fixture;
  Node& node = fixture.scene().CreateNode("panel");
  // The node is active here, so Awake runs inside this call and has hidden the node by the time it
  // returns.
  auto& panel = node.AddComponent<Panel>(true);
  EXPECT_FALSE(node.ActiveSelf());
  EXPECT_EQ(panel.enables, 0) << "no OnEnable while its node is hidden";

  node.SetActive(true);
  // Exactly 1: showing the node must deliver the OnEnable that was held back, and must not run
  // Awake again, which would hide the node once more.
  EXPECT_EQ(panel.enables, 1) << "showing the panel enables it";
  node.SetActive(false);
  EXPECT_EQ(panel.disables, 1);
}

// Hides its node from OnEnable; the other components of the node must not be enabled then.
class HidesOnEnable : public Component {
 protected:
  // Calls SetActive(false) from within the SetActive(true) that is still handing out OnEnable to
  // the node's components.
  void OnEnable() override { GetNode().SetActive(false); }
};

TEST(HookFaults, AnOnEnableThatHidesTheNodeLeavesTheNextComponentDisabled) {
  SceneFixture fixture;
  Node& node = fixture.scene().CreateNode("node");
  // Hidden first, so that adding the components runs no hooks; the one SetActive(true) below then
  // has both of them to enable.
  node.SetActive(false);
  node.AddComponent<HidesOnEnable>();
  auto& panel = node.AddComponent<Panel>(false);
  node.SetActive(true);
  EXPECT_FALSE(node.ActiveInHierarchy());
  EXPECT_EQ(panel.enables, 0) << "enabled on a hidden node";
}

// Leaves a puff of smoke beside itself when it dies, as a card's death effect would.
class LeavesSmoke : public Component {
 protected:
  void OnDestroy() override {
    // A node with no parent has no place for smoke, so the hook does nothing there.
    if (Node* parent = GetNode().Parent()) {
      parent->AddChild("smoke");
    }
  }
};

TEST(HookFaults, DestroyHooksMayAddSiblingsWhileTheParentDies) {
  SceneFixture fixture;
  Node& board = fixture.scene().CreateNode("board");
  // Eight cards mean up to eight additions to the board's children during a single teardown, which
  // gives the container several chances to move its storage.
  for (int i = 0; i < 8; ++i) {
    board.AddChild("card").AddComponent<LeavesSmoke>();
  }
  // Destroy only marks the board; the OnDestroy hooks run inside the frame stepped next.
  fixture.scene().Destroy(board);
  fixture.Frames(1);  // ASan: the children were walked with an iterator the hook moved
  EXPECT_EQ(fixture.scene().FindByName("board"), nullptr);
}

TEST(HookFaults, DestroyHooksMayAddSiblingsWhileTheSceneCloses) {
  SceneFixture fixture;
  Node& board = fixture.scene().CreateNode("board");
  for (int i = 0; i < 8; ++i) {
    board.AddChild("card").AddComponent<LeavesSmoke>();
  }
  // Nothing is destroyed by hand here: the next frame closes the whole scene to open the other
  // one, and the hooks run as part of that.
  fixture.runtime.Scenes().LoadScene("Other");
  fixture.Frames(1);
  EXPECT_EQ(fixture.scene().FindByName("board"), nullptr);
}

// Fails in OnDestroy.
class FaultyOnDestroy : public Component {
 protected:
  void OnDestroy() override { throw std::runtime_error("destroy boom"); }
};

TEST(HookFaults, AFaultyOnDestroyIsLoggedWhenItsNodeIsDestroyed) {
  SceneFixture fixture;
  LogCapture log;
  Node& node = fixture.scene().CreateNode("bad");
  node.AddComponent<FaultyOnDestroy>();
  fixture.scene().Destroy(node);
  EXPECT_NO_THROW(fixture.Frames(1));
  EXPECT_TRUE(LoggedErrorMentions(log, "destroy boom"));
  // The fixture's scene was built empty, so 0 children shows that the node was removed in spite of
  // the throw.
  EXPECT_EQ(fixture.scene().Root().Children().size(), 0u);
}

TEST(HookFaults, AFaultyOnDestroyDoesNotStopASceneChange) {
  SceneFixture fixture;
  LogCapture log;
  // The fault sits one level below the top, so closing the scene has to go down into the tree to
  // meet it.
  fixture.scene().CreateNode("bad").AddChild("deeper").AddComponent<FaultyOnDestroy>();
  fixture.runtime.Scenes().LoadScene("Other");
  EXPECT_NO_THROW(fixture.Frames(1));
  // The new name shows that the change ran to its end after the throw.
  EXPECT_EQ(fixture.runtime.Scenes().ActiveName(), "Other");
  EXPECT_TRUE(LoggedErrorMentions(log, "destroy boom"));
}

TEST(HookFaults, AFaultyOnDestroyAtShutdownIsLogged) {
  // Declared outside the block so that it outlives the runtime, whose destructor produces the line
  // to be captured.
  LogCapture log;
  {
    SceneFixture fixture;
    fixture.scene().CreateNode("bad").AddComponent<FaultyOnDestroy>();
  }  // closing the runtime closes the scene: a throw here would end the program
  EXPECT_TRUE(LoggedErrorMentions(log, "destroy boom"));
}

TEST(HookFaults, AFaultyClickListenerIsLoggedAndTheFrameGoesOn) {
  SceneFixture fixture;
  LogCapture log;
  Node& node = fixture.scene().CreateNode("button");
  node.SetSize({100, 100});
  auto& button = node.AddComponent<Button>();
  button.AddListener([] { throw std::runtime_error("click boom"); });
  // PressMouse takes a screen position, so the world point {0, 0}, where the unmoved button lies,
  // goes through the camera first. The listener runs in the frame below, not in this call.
  fixture.runtime.GetInput().PressMouse(fixture.runtime.GetCamera().WorldToScreen({0, 0}));
  EXPECT_NO_THROW(fixture.Frames(1));
  EXPECT_TRUE(LoggedErrorMentions(log, "click boom"));
}

TEST(HookFaults, AFaultyValueTweenIsLoggedAndTheFrameGoesOn) {
  SceneFixture fixture;
  LogCapture log;
  Node& node = fixture.scene().CreateNode("fader");
  fixture.runtime.Tweens().Value(node, 0, 1, 0.5,
                                 [](float) { throw std::runtime_error("tween boom"); });
  EXPECT_NO_THROW(fixture.Frames(2));
  EXPECT_TRUE(LoggedErrorMentions(log, "tween boom"));
}

// Throws from the hook it is told to.
class Faulty : public Component {
 public:
  explicit Faulty(std::string hook) : hook_(std::move(hook)) {}

 protected:
  void Awake() override { ThrowIf("Awake"); }
  void OnEnable() override { ThrowIf("OnEnable"); }
  void OnDisable() override { ThrowIf("OnDisable"); }

 private:
  // Compares the text of the names, so one instance throws from one hook and lets the other two
  // pass.
  void ThrowIf(const char* hook) const {
    if (hook_ == hook) {
      throw std::runtime_error(std::string("broken ") + hook);
    }
  }
  std::string hook_;
};

TEST(HookFaults, AFaultyActivationHookIsLoggedAndTheOtherComponentsStillChange) {
  for (const char* hook : {"Awake", "OnEnable", "OnDisable"}) {
    SCOPED_TRACE(hook);
    SceneFixture f;
    LogCapture log;
    Node& node = f.scene().CreateNode("panel");
    // Hidden until both components are in place; otherwise a faulty Awake would run inside
    // AddComponent, before the panel exists.
    node.SetActive(false);
    node.AddComponent<Faulty>(hook);
    Panel& after = node.AddComponent<Panel>(false);
    node.SetActive(true);
    node.SetActive(false);
    // The same counts hold for all three hooks: a throw in the first component must neither skip
    // the second nor enable or disable it twice.
    EXPECT_EQ(after.enables, 1);
    EXPECT_EQ(after.disables, 1);
    EXPECT_TRUE(LoggedErrorMentions(log, std::string("broken ") + hook));
  }
}

}  // namespace
}  // namespace torchward::engine
