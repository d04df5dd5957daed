// The keyboard navigator's index of panels and controls against a fresh walk of the tree after
// each kind of change a screen makes: one index is kept through the whole sequence, so a list
// it fails to walk for again, or a control it fails to skip, shows as a difference.
#include "screens/widgets/key_control_index.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

namespace torchward {
namespace {

// Runs one ordered table of scene changes against a single KeyControlIndex and, after each row,
// compares its answers with ones taken straight from the tree. The fixture opens an empty scene,
// and its helpers find nodes by name, so no row keeps a pointer from an earlier one. Walked gives
// the expected controls, and both Names overloads reduce results to node names, so order counts
// and a mismatch prints readably. Rows build on what earlier rows left behind, so reordering or
// removing one changes what the later ones test.
class KeyControlIndexTest : public ::testing::Test {
 public:
  // For the table's changes.
  KeyControlIndexTest() {
    runtime.Scenes().Register("Form", [](engine::Scene&) {});
    runtime.Scenes().LoadScene("Form");
    runtime.Step(engine::Runtime::kFixedStep);
  }
  engine::Scene& Scene() { return runtime.ActiveScene(); }
  // The result is dereferenced unchecked, so the name must be in the tree. Nodes that are turned
  // off are looked up here too: "and on again" finds "first" while it is inactive.
  engine::Node& Named(const char* name) { return *Scene().Root().FindChild(name); }
  engine::Button& AddButton(const char* name, engine::Node& parent) {
    return Scene().CreateNode(name, &parent).AddComponent<engine::Button>();
  }
  // The buttons and entries a walk of the tree finds now, in tree order.
  static std::vector<std::string> Walked(const engine::Node& scope) {
    std::vector<engine::Component*> components;
    scope.GetComponentsInChildren(components);
    std::vector<std::string> names;
    for (const engine::Component* component : components) {
      // Either type counts, and the test is made per component, so a node carrying both a button
      // and an entry would be listed twice.
      if (dynamic_cast<const engine::Button*>(component) != nullptr ||
          dynamic_cast<const engine::InputField*>(component) != nullptr) {
        names.push_back(component->GetNode().Name());
      }
    }
    return names;
  }
  static std::vector<std::string> Names(const std::vector<KeyControl>& controls) {
    std::vector<std::string> names;
    for (const KeyControl& control : controls) {
      names.push_back(control.node->Name());
    }
    return names;
  }
  static std::vector<std::string> Names(const std::vector<engine::Node*>& nodes) {
    std::vector<std::string> names;
    for (const engine::Node* node : nodes) {
      names.push_back(node->Name());
    }
    return names;
  }

  engine::Runtime runtime;
};

TEST_F(KeyControlIndexTest, AgreesWithAWalkOfTheTreeAfterEveryKindOfChange) {
  engine::Node& panel = Scene().CreateNode("panel");
  panel.SetTag("Panel");
  AddButton("first", panel);
  // Starts with no control, so that a later row can add an entry to a node that already exists, a
  // change that adds a component but no node.
  Scene().CreateNode("plain", &panel);
  engine::Node& other = Scene().CreateNode("other");
  AddButton("elsewhere", other);

  const struct {
    const char* name;
    std::function<void(KeyControlIndexTest&)> change;
    const char* scope;
  } steps[] = {
      {"as built", [](KeyControlIndexTest&) {}, "panel"},
      {"a button added", [](KeyControlIndexTest& t) { t.AddButton("added", t.Named("panel")); },
       "panel"},
      {"an entry added to a node there",
       [](KeyControlIndexTest& t) { t.Named("plain").AddComponent<engine::InputField>(); },
       "panel"},
      {"a button turned off", [](KeyControlIndexTest& t) { t.Named("first").SetActive(false); },
       "panel"},
      {"and on again", [](KeyControlIndexTest& t) { t.Named("first").SetActive(true); }, "panel"},
      {"a button destroyed", [](KeyControlIndexTest& t) { t.Scene().Destroy(t.Named("added")); },
       "panel"},
      {"the frame it goes at",
       [](KeyControlIndexTest& t) { t.runtime.Step(engine::Runtime::kFixedStep); }, "panel"},
      {"a component destroyed",
       [](KeyControlIndexTest& t) {
         // Destroys the entry alone and leaves its node in the tree. The entry is the one the
         // third row added, so this row depends on that one.
         t.Scene().Destroy(*t.Named("plain").GetComponent<engine::InputField>());
       },
       "panel"},
      {"a button moved out",
       [](KeyControlIndexTest& t) { t.Named("first").SetParent(t.Named("other")); }, "panel"},
      {"the scope it moved to", [](KeyControlIndexTest&) {}, "other"},
      {"moved back", [](KeyControlIndexTest& t) { t.Named("first").SetParent(t.Named("panel")); },
       "other"},
      {"the first scope again", [](KeyControlIndexTest&) {}, "panel"},
      {"a second panel tagged", [](KeyControlIndexTest& t) { t.Named("other").SetTag("Panel"); },
       "panel"},
      {"a panel turned off", [](KeyControlIndexTest& t) { t.Named("panel").SetActive(false); },
       "other"},
      {"and on again", [](KeyControlIndexTest& t) { t.Named("panel").SetActive(true); }, "other"},
      {"a panel untagged", [](KeyControlIndexTest& t) { t.Named("other").SetTag(""); }, "panel"},
      {"a panel destroyed", [](KeyControlIndexTest& t) { t.Scene().Destroy(t.Named("panel")); },
       "other"},
  };
  KeyControlIndex index;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.change(*this);
    // Looked up after the change, so a row must name a scope that can still be found. The last row
    // destroys "panel" and therefore asks about "other".
    const engine::Node& scope = Named(step.scope);
    // Both sides are read at the same moment. After the row that destroys "added" no frame has run
    // yet, so the index must agree with the tree as it stands then, and again after the next row's
    // step.
    EXPECT_EQ(Names(index.Candidates(scope)), Walked(scope));
    // Checked on every row, including those that only touch controls, so a panel list disturbed by
    // an unrelated change shows too.
    EXPECT_EQ(Names(index.PanelsUp(Scene())), Names(Scene().FindAllWithTag("Panel")));
  }
}

}  // namespace
}  // namespace torchward
