#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene.h"

namespace torchward::engine {

class Runtime;

// Opens scenes by name. A load takes effect at the start of the next frame and replaces the
// whole scene, except the top-level nodes marked to survive scene changes.
class SceneManager {
 public:
  using Factory = std::function<void(Scene&)>;

  explicit SceneManager(Runtime& runtime) : runtime_(runtime) {}
  ~SceneManager();

  void Register(const std::string& name, Factory factory);
  bool HasScene(const std::string& name) const { return factories_.contains(name); }
  // Asks for the scene; the last request of a frame wins. An unknown name is logged.
  void LoadScene(const std::string& name);
  // Applies a pending load; true when the scene changed.
  bool ApplyPendingLoad();

  Scene* Active() const { return active_.get(); }
  std::string ActiveName() const { return active_ ? active_->Name() : std::string(); }
  // Closes the active scene for good (at shutdown).
  void CloseActive();

 private:
  Runtime& runtime_;
  std::map<std::string, Factory> factories_;
  std::unique_ptr<Scene> active_;
  std::optional<std::string> pending_;
};

}  // namespace torchward::engine
