/*
 * Orders the controls that keys can reach and picks special ones among them. InReadingOrder
 * filters the candidates, numbers them in the order they came and sorts them by position.
 * DefaultIndex then uses those numbers to recover the building order from the sorted list, while
 * Leave takes the first leave button in whatever order it is given.
 */
#include "screens/widgets/keyboard_controls.h"

#include <algorithm>

#include "engine/node.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "screens/widgets/key_control_index.h"

namespace torchward::keyboard_controls {
namespace {

// Controls whose centres lie this close in height share a row.
constexpr float kRowTolerance = 8;

}  // namespace

std::vector<KeyControl> InReadingOrder(const engine::Node& scope, const engine::Node* held) {
  KeyControlIndex index;
  // The index lives only for this call, which is fine because the result is a copy; a caller that
  // asks every frame gains by keeping its own index and passing its candidates.
  return InReadingOrder(index.Candidates(scope), held);
}

std::vector<KeyControl> InReadingOrder(const std::vector<KeyControl>& candidates,
                                       const engine::Node* held) {
  std::vector<KeyControl> controls;
  for (const KeyControl& candidate : candidates) {
    const bool reachable = candidate.button != nullptr ? candidate.button->AcceptsClicks()
                                                       : candidate.field->AcceptsClicks();
    // The candidates are all on the screen, so a held one is too.
    if (reachable || candidate.node == held) {
      KeyControl control = candidate;
      // Numbered before sorting and among the kept controls only, so the numbers run from 0
      // without gaps.
      control.built = controls.size();
      controls.push_back(control);
    }
  }
  // Top to bottom first; a row is then read from the left.
  std::stable_sort(controls.begin(), controls.end(), [](const KeyControl& a, const KeyControl& b) {
    return a.node->WorldPosition().y < b.node->WorldPosition().y;
  });
  // A row is measured from its topmost control, not from neighbour to neighbour: heights 100, 106
  // and 110 give a row of the first two, and 110 starts the next because it lies 10 below 100.
  for (auto row = controls.begin(); row != controls.end();) {
    const float top = row->node->WorldPosition().y;
    const auto end = std::find_if(row, controls.end(), [top](const KeyControl& control) {
      return control.node->WorldPosition().y - top > kRowTolerance;
    });
    std::stable_sort(row, end, [](const KeyControl& a, const KeyControl& b) {
      return a.node->WorldPosition().x < b.node->WorldPosition().x;
    });
    // The first control is at distance 0 from itself, so the end lies past it and the loop moves
    // on.
    row = end;
  }
  return controls;
}

// A text entry beats a button, and between two of a kind the one built first wins. For a button
// built 0, an entry built 2 and an entry built 1, the choice moves from index 0 to 1 to 2. An
// empty list gives no index.
std::optional<std::size_t> DefaultIndex(const std::vector<KeyControl>& controls) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (!best) {
      best = i;
      continue;
    }
    const KeyControl& current = controls[*best];
    const KeyControl& candidate = controls[i];
    const bool entryFirst = (candidate.field != nullptr) != (current.field != nullptr);
    if (entryFirst ? candidate.field != nullptr : candidate.built < current.built) {
      best = i;
    }
  }
  return best;
}

// The pointer leads into the caller's list, so it holds only while that list lives unchanged; it
// is null when no button is a leave control.
const KeyControl* Leave(const std::vector<KeyControl>& controls) {
  const auto leave = std::find_if(controls.begin(), controls.end(), [](const KeyControl& control) {
    return control.button != nullptr && control.button->IsLeaveControl();
  });
  return leave == controls.end() ? nullptr : &*leave;
}

}  // namespace torchward::keyboard_controls
