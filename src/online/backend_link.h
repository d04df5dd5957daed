#pragma once

#include <string>

namespace torchward::engine {
class Component;
class Runtime;
}  // namespace torchward::engine

namespace torchward {

class ClientApi;

// The account's way to the backend from one screen: the game's client, whether it is signed
// in, whether the menu is the screen open, and the player this screen signed in. Every part of
// PlayFabLogin reaches the backend through its screen's link.
class BackendLink {
 public:
  // `owner` is the component the link serves; the link reaches the runtime through it.
  explicit BackendLink(const engine::Component& owner) : owner_(owner) {}

  // The PlayFabId of the last successful login on this screen; empty until then.
  std::string _playFabPlayerIdCache;

  // The client, or none when the game has no backend at all.
  ClientApi* Api() const;
  // The client, or none with a line in the log saying what could not be done.
  ClientApi* ApiTo(const std::string& purpose) const;
  // Whether a backend client is signed in (false when the game has no backend at all).
  bool IsClientLoggedIn() const;
  bool MenuIsOpen() const;
  engine::Runtime& GetRuntime() const;

 private:
  const engine::Component& owner_;
};

}  // namespace torchward
