#pragma once

#include <functional>
#include <string>

namespace torchward::engine {

class Node;

// A recipe for a node tree: Scene::Instantiate makes a node with this name under a parent and
// lets `build` add its components and children.
struct NodeTemplate {
  std::string name;
  std::function<void(Node&)> build;
};

}  // namespace torchward::engine
