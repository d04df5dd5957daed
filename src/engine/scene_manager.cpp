/*
 * Maps scene names to factories and swaps the active scene. LoadScene only records a name;
 * ApplyPendingLoad then detaches the surviving nodes, tears down the old scene, creates an empty
 * one, hands it the survivors and runs the factory.
 */
#include "engine/scene_manager.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace torchward::engine {

SceneManager::~SceneManager() {
  CloseActive();
}

void SceneManager::Register(const std::string& name, Factory factory) {
  factories_[name] = std::move(factory);
}

void SceneManager::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("No scene named \"" + name + "\"");
    return;
  }
  pending_ = name;
}

bool SceneManager::ApplyPendingLoad() {
  if (!pending_) {
    return false;
  }
  // Emptied before any hook or factory runs, so a LoadScene made by one of them is kept for the
  // next frame.
  const std::string name = std::exchange(pending_, std::nullopt).value();
  std::vector<std::unique_ptr<Node>> survivors;
  if (active_) {
    // Collected first because Release takes nodes out of the child list being walked.
    std::vector<Node*> marked;
    for (const auto& child : active_->Root().Children()) {
      if (child->SurvivesSceneChange() && !child->IsDestroyed()) {
        marked.push_back(child.get());
      }
    }
    for (Node* node : marked) {
      survivors.push_back(active_->Release(*node));
    }
    active_->Teardown();
  }
  // The old scene is gone before the new one is built, so single instances start afresh.
  active_ = std::make_unique<Scene>(name, runtime_);
  for (auto& survivor : survivors) {
    active_->Adopt(std::move(survivor));
  }
  try {
    // A factory that throws leaves the partly built scene open, and the load still counts as done.
    factories_.at(name)(*active_);
  } catch (const std::exception& e) {
    Log::Error("Building the scene \"" + name + "\" failed: " + e.what());
  }
  return true;
}

void SceneManager::CloseActive() {
  if (active_) {
    active_->Teardown();
    active_.reset();
  }
}

}  // namespace torchward::engine
