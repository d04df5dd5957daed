/*
 * Pins down when component hooks run and when changes to the scene tree become visible. The tests
 * build small trees in a fixture's scene, step whole frames, and compare a journal of hook names,
 * or per-component counters, with what each step should have caused. Some effects are immediate,
 * such as the hooks run by adding a component or turning a node on, and the disappearance of a
 * destroyed node from look-ups. Others wait for a frame: the first Start, the freeing of destroyed
 * objects, and a scene change. The journal is declared before the fixture, so it outlives the
 * components that hold a reference to it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine_test_support.h"

namespace torchward::engine {
namespace {

using testing::SceneFixture;

// Records every hook it receives into a shared journal.
class Recorder : public Component {
 public:
  // The journal is held by reference, so it must outlive the component. Several recorders may
  // share one, which is how a test sees the order of hooks across nodes; the name tells their
  // entries apart.
  Recorder(std::vector<std::string>& journal, std::string name)
      : journal_(journal), name_(std::move(name)) {}

  // Counts every Update, while the journal notes only the first, so tests of frame counts read
  // this and not the journal.
  int updates = 0;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  // Only the first call is noted, so a journal has the same length after one frame or many: after
  // Frames(3) it gains one "Update" while the counter gains 3.
  void Update() override {
    if (updates++ == 0) {
      Note("Update");
    }
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { journal_.push_back(name_ + "." + hook); }
  std::vector<std::string>& journal_;
  std::string name_;
};

TEST(Lifecycle, HooksRunInOrderFromCreationToDestruction) {
  std::vector<std::string> journal;
  SceneFixture fixture;
  Node& node = fixture.scene().CreateNode("holder");
  auto& recorder = node.AddComponent<Recorder>(journal, "r");
  // On an active node both hooks have run by the time AddComponent returns; Start is left for the
  // next frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

  fixture.Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));

  fixture.scene().Destroy(node);
  // The reference may still be read here, because the component is only marked until the frame
  // ends. After the next Frames call it must not be touched.
  EXPECT_TRUE(recorder.IsDestroyed());
  EXPECT_EQ(journal.size(), 4u) << "destruction is deferred to the end of the frame";
  fixture.Frames(1);
  // The last two entries together fix the order: a component is disabled first and destroyed
  // after.
  EXPECT_EQ(journal.back(), "r.OnDestroy");
  EXPECT_EQ(journal[journal.size() - 2], "r.OnDisable");
  EXPECT_EQ(fixture.scene().FindByName("holder"), nullptr);
}

TEST(Lifecycle, InactiveNodeDefersAwakeAndGetsNoUpdate) {
  std::vector<std::string> journal;
  SceneFixture fixture;
  Node& node = fixture.scene().CreateNode("holder");
  node.SetActive(false);
  // The node is off before the component arrives, so even Awake is held back, not just Update.
  auto& recorder = node.AddComponent<Recorder>(journal, "r");
  fixture.Frames(3);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(recorder.updates, 0);

  // Turning the node on runs the delayed Awake and then OnEnable inside the call, without a frame.
  // Start is not among them.
  node.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  fixture.Frames(2);
  EXPECT_EQ(recorder.updates, 2);

  // The count stays at the 2 reached above, since the two frames that follow pass the node by.
  node.SetActive(false);
  EXPECT_EQ(journal.back(), "r.OnDisable");
  fixture.Frames(2);
  EXPECT_EQ(recorder.updates, 2);
}

TEST(Lifecycle, DisablingAParentStopsTheChildrensUpdates) {
  std::vector<std::string> journal;
  SceneFixture fixture;
  Node& parent = fixture.scene().CreateNode("parent");
  Node& child = parent.AddChild("child");
  auto& recorder = child.AddComponent<Recorder>(journal, "child");
  fixture.Frames(1);
  // Only the parent is switched, yet the child's component gets OnDisable within the call. The
  // child counts as active only while its ancestors are too, which is what ActiveInHierarchy
  // reports.
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_EQ(journal.back(), "child.OnDisable");
  fixture.Frames(3);
  // The one update comes from the frame before the parent went off; the three after it add none.
  EXPECT_EQ(recorder.updates, 1);
}

// Counts its frames; its subclass adds nothing, so the count must come through the parent's
// Update. A plain component has no Update of its own and is only there to be skipped.
class FrameCounter : public Component {
 public:
  int frames = 0;

 protected:
  void Update() override { ++frames; }
};
class QuietFrameCounter : public FrameCounter {};
class Plain : public Component {};

TEST(Lifecycle, OnlyComponentsWithoutAnUpdateOfTheirOwnAreSkippedEachFrame) {
  SceneFixture fixture;
  Node& node = fixture.scene().CreateNode("holder");
  // The plain component sits ahead of the counters on its node, so skipping it must not cost the
  // components behind it their turn.
  node.AddComponent<Plain>();
  auto& counter = node.AddComponent<FrameCounter>();
  auto& inherited = node.AddComponent<QuietFrameCounter>();
  Node& other = fixture.scene().CreateNode("other");
  other.AddComponent<Plain>();
  auto& later = other.AddComponent<FrameCounter>();
  fixture.Frames(3);
  other.SetActive(false);
  fixture.Frames(2);
  other.SetActive(true);
  fixture.Frames(1);
  // These two see every frame: 3 + 2 + 1 = 6. The counter on the other node misses the 2 frames it
  // was off, so it has 3 + 1 = 4, which also shows that turning a node off and on puts its
  // component back into the updates.
  EXPECT_EQ(counter.frames, 6);
  EXPECT_EQ(inherited.frames, 6);
  EXPECT_EQ(later.frames, 4);
}

// On its Start, shows a hidden node further down the tree and adds a recorder to its own node.
class Opener : public Component {
 public:
  // Both references must stay valid until Start has run; the hidden node is owned by the scene,
  // not by this component.
  Opener(std::vector<std::string>& journal, Node& hidden) : journal_(journal), hidden_(hidden) {}

 protected:
  // Changes the tree while the frame is walking it. Each call runs Awake and OnEnable at once, so
  // the hidden node's pair lands in the journal before the added recorder's pair.
  void Start() override {
    journal_.push_back("opener.Start");
    hidden_.SetActive(true);
    GetNode().AddComponent<Recorder>(journal_, "added");
  }

 private:
  std::vector<std::string>& journal_;
  Node& hidden_;
};

TEST(Lifecycle, ComponentsStartInTreeOrderOnTheFirstFrameTheyAreActive) {
  std::vector<std::string> journal;
  SceneFixture fixture;
  Node& first = fixture.scene().CreateNode("first");
  Node& hidden = fixture.scene().CreateNode("hidden");
  Node& waiting = fixture.scene().CreateNode("waiting");
  // Both nodes are turned off before they get a recorder, so the two frames below leave the
  // journal empty.
  hidden.SetActive(false);
  waiting.SetActive(false);
  hidden.AddComponent<Recorder>(journal, "hidden");
  waiting.AddComponent<Recorder>(journal, "waiting");
  fixture.Frames(2);
  ASSERT_TRUE(journal.empty());
  // The opener's node was created before the hidden one, so the pass comes to the hidden node
  // after the opener has shown it. In the other order the hidden recorder could not start in this
  // same frame.
  first.AddComponent<Opener>(journal, hidden);
  fixture.Frames(1);
  // The node shown during the pass starts in it; the component added during it waits a frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"opener.Start", "hidden.Awake", "hidden.OnEnable",
                                               "added.Awake", "added.OnEnable", "hidden.Start",
                                               "hidden.Update"}));
  // The hidden recorder goes on updating in the next three frames but has noted its first Update
  // already, so only the added recorder's entries are expected after this.
  journal.clear();
  fixture.Frames(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"added.Start", "added.Update"}));
  journal.clear();
  // Here the node is shown between frames, so Awake and OnEnable come from this call and Start and
  // Update from the single frame after it.
  waiting.SetActive(true);
  fixture.Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"waiting.Awake", "waiting.OnEnable", "waiting.Start",
                                               "waiting.Update"}));
}

TEST(Lifecycle, DestroyedNodesComponentsAreAbsentAtOnce) {
  std::vector<std::string> journal;
  SceneFixture fixture;
  Node& node = fixture.scene().CreateNode("holder");
  node.SetTag("Card");
  node.AddComponent<Recorder>(journal, "r");
  Node& child = node.AddChild("child");

  // No frame runs after this, so the node and its child are still in memory and can be asked. The
  // look-ups must pass over them by their destroyed mark, and the mark must reach the child as
  // well.
  fixture.scene().Destroy(node);
  EXPECT_EQ(node.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(fixture.scene().FindComponent<Recorder>(), nullptr);
  EXPECT_EQ(fixture.scene().FindWithTag("Card"), nullptr);
  EXPECT_EQ(fixture.scene().FindByName("child"), nullptr);
  EXPECT_TRUE(child.IsDestroyed());
}

TEST(Lifecycle, FindsByNameTagAndType) {
  std::vector<std::string> journal;
  SceneFixture fixture;
  Scene& scene = fixture.scene();
  Node& a = scene.CreateNode("a");
  Node& b = a.AddChild("b");
  b.SetTag("Card");
  Node& c = scene.CreateNode("c");
  c.SetTag("Card");
  b.AddComponent<Recorder>(journal, "b");

  EXPECT_EQ(scene.FindByName("b"), &b);
  // Two nodes carry the tag; the one answered is first in tree order. b hangs under a and so comes
  // before c.
  EXPECT_EQ(scene.FindWithTag("Card"), &b);
  EXPECT_EQ(scene.FindAllWithTag("Card"), (std::vector<Node*>{&b, &c}));
  EXPECT_EQ(scene.FindComponent<Recorder>(), b.GetComponent<Recorder>());
  EXPECT_EQ(a.FindChild("b"), &b);
  // An inactive node keeps its tag but drops out of the tagged answer.
  c.SetActive(false);
  EXPECT_EQ(scene.FindAllWithTag("Card"), (std::vector<Node*>{&b}));
}

// Asked again and again, the tagged nodes follow every change since the last answer.
TEST(Lifecycle, FindsTheTaggedNodesAfterEveryChange) {
  SceneFixture fixture;
  Scene& scene = fixture.scene();
  Node& a = scene.CreateNode("a");
  Node& b = scene.CreateNode("b");
  a.SetTag("Panel");
  EXPECT_EQ(scene.FindAllWithTag("Panel"), (std::vector<Node*>{&a}));
  b.SetTag("Panel");
  EXPECT_EQ(scene.FindAllWithTag("Panel"), (std::vector<Node*>{&a, &b}));
  // A question about another tag comes between two about the first, so an answer remembered for
  // one tag must not be given for the other.
  EXPECT_EQ(scene.FindAllWithTag("Card"), std::vector<Node*>{});
  Node& c = b.AddChild("c");
  c.SetTag("Panel");
  EXPECT_EQ(scene.FindAllWithTag("Panel"), (std::vector<Node*>{&a, &b, &c}));
  scene.Destroy(b);  // gone at once, though freed only at the frame's end
  EXPECT_EQ(scene.FindAllWithTag("Panel"), (std::vector<Node*>{&a}));
  // Retagging has to change two answers: the node leaves the old tag's list and enters the new
  // one's.
  a.SetTag("Card");
  EXPECT_EQ(scene.FindAllWithTag("Panel"), std::vector<Node*>{});
  EXPECT_EQ(scene.FindAllWithTag("Card"), (std::vector<Node*>{&a}));
}

// The structure epoch, which caches of the whole tree are kept against, moves with every change
// of what the tree holds but not when a node is only turned on or off.
TEST(Lifecycle, TheStructureEpochMovesWithTheTreeNotWithTurningNodesOnAndOff) {
  SceneFixture fixture;
  Scene& scene = fixture.scene();
  Node& a = scene.CreateNode("a");
  Node& b = scene.CreateNode("b");
  // The steps run in this order on one scene and lean on each other: the destroyed component is
  // the one added four steps earlier, and the frame's end has something to free only because of
  // the two destroy steps before it. Destroying alone does not move the epoch, so a cache kept
  // against it can still hold destroyed nodes until the frame ends and has to check for them.
  const struct {
    const char* name;
    std::function<void()> change;
    bool moves;
  } steps[] = {
      {"a node added", [&] { a.AddChild("c"); }, true},
      {"a node turned off", [&] { b.SetActive(false); }, false},
      {"and on", [&] { b.SetActive(true); }, false},
      {"a component added", [&] { b.AddComponent<Component>(); }, true},
      {"a node tagged", [&] { b.SetTag("Panel"); }, true},
      {"a node moved", [&] { b.SetParent(a); }, true},
      {"a component destroyed", [&] { scene.Destroy(*b.GetComponent<Component>()); }, false},
      {"a node destroyed", [&] { scene.Destroy(b); }, false},
      {"both gone at the frame's end", [&] { fixture.Frames(1); }, true},
      {"a frame with nothing to go", [&] { fixture.Frames(1); }, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    // Read afresh for each step, so every step is judged alone. Only a difference counts, not how
    // far the number moved.
    const std::uint64_t before = scene.StructureEpoch();
    step.change();
    EXPECT_EQ(scene.StructureEpoch() != before, step.moves);
  }
}

TEST(Lifecycle, TemplatesBuildTheirTreeUnderTheParent) {
  SceneFixture fixture;
  Node& board = fixture.scene().CreateNode("board");
  // Runs once for each Instantiate and fills in that instance's own root, so both cards get a tag
  // and a label of their own.
  const NodeTemplate cardTemplate{"card", [](Node& root) {
                                    root.SetTag("Card");
                                    root.AddChild("label");
                                  }};
  Node& first = fixture.scene().Instantiate(cardTemplate, board);
  Node& second = fixture.scene().Instantiate(cardTemplate, board);
  EXPECT_EQ(first.Parent(), &board);
  EXPECT_NE(&first, &second);
  EXPECT_NE(second.FindChild("label"), nullptr);
  EXPECT_EQ(fixture.scene().FindAllWithTag("Card").size(), 2u);
}

// Throws from Update every frame.
class Faulty : public Component {
 protected:
  // The exception leaves the hook itself, so it is up to the frame loop to catch it.
  void Update() override { throw std::runtime_error("boom"); }
};

TEST(Lifecycle, AFaultyUpdateIsLoggedAndTheFrameGoesOn) {
  std::vector<std::string> journal;
  SceneFixture fixture;
  LogCapture log;
  // The faulty node is created ahead of the good one, so the good one's updates show that the pass
  // went on beyond the exception.
  fixture.scene().CreateNode("bad").AddComponent<Faulty>();
  auto& recorder = fixture.scene().CreateNode("good").AddComponent<Recorder>(journal, "r");
  fixture.Frames(2);
  EXPECT_EQ(recorder.updates, 2);
  ASSERT_FALSE(log.Texts(LogLevel::kError).empty());
  EXPECT_NE(log.Texts(LogLevel::kError).front().find("boom"), std::string::npos);
}

TEST(SceneManager, LoadTakesEffectNextFrameAndKeepsSurvivors) {
  std::vector<std::string> journal;
  SceneFixture fixture;
  Node& music = fixture.scene().CreateNode("music");
  music.SetSurvivesSceneChange(true);
  auto& keeper = music.AddComponent<Recorder>(journal, "music");
  auto& doomed = fixture.scene().CreateNode("board").AddComponent<Recorder>(journal, "board");
  // The load frees this component, after which the plain reference would dangle. The weak
  // reference can still be asked and then reads as empty.
  const WeakRef<Recorder> doomedRef = MakeRef(doomed);

  // Only asks for the change: the active name is still the old one until the next frame.
  fixture.runtime.Scenes().LoadScene("Other");
  EXPECT_EQ(fixture.runtime.Scenes().ActiveName(), "Test");
  fixture.Frames(1);
  EXPECT_EQ(fixture.runtime.Scenes().ActiveName(), "Other");
  EXPECT_FALSE(doomedRef);
  // The same address is expected, so the surviving node is moved into the new scene and not
  // copied, and references to it stay good.
  EXPECT_EQ(fixture.scene().FindByName("music"), &music);
  EXPECT_EQ(&music.GetScene(), &fixture.scene());
  EXPECT_FALSE(keeper.IsDestroyed());
  fixture.Frames(1);
  // Two frames have run, so the survivor missed neither, not even the one that changed the scene.
  EXPECT_GE(keeper.updates, 2);
}

TEST(SceneManager, UnknownSceneIsLoggedAndIgnored) {
  SceneFixture fixture;
  LogCapture log;
  fixture.runtime.Scenes().LoadScene("Nowhere");
  // The frame gives the request its chance to take effect; the old scene must still be active
  // afterwards, with a single error logged.
  fixture.Frames(1);
  EXPECT_EQ(fixture.runtime.Scenes().ActiveName(), "Test");
  EXPECT_EQ(log.Texts(LogLevel::kError).size(), 1u);
}

}  // namespace
}  // namespace torchward::engine
