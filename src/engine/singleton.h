#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/component.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace torchward::engine {

// The plain class name of T, without namespaces ("EnemyRepository").
template <class T>
std::string ClassNameOf() {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
  const auto colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

// One instance per scene of a screen component, reached as T::Instance(). T derives from
// Singleton<T>. The lookup: the registered live instance; else a component of type T found
// in the active scene, which gets registered; else a new node named after the class with a new
// T on it, registered after its creation step ran (a creation step that itself asks for
// Instance finds the new component through the scene search). Every instance dies with its
// scene, so the next scene makes a fresh one.
//
// The base creation step (Awake): a second live instance destroys its own holder node and
// does nothing else; otherwise the component registers itself. Classes with a creation step
// of their own override Awake without calling this one, and are registered only by Instance.
template <class T>
class Singleton : public Component {
 public:
  static T& Instance() {
    if (T* registered = Registered().Get()) {
      return *registered;
    }
    Scene& scene = Runtime::Current().ActiveScene();
    if (T* found = scene.FindComponent<T>()) {
      Register(*found);
      return *found;
    }
    Node& holder = scene.CreateNode(ClassNameOf<T>());
    T& created = holder.AddComponent<T>();
    Register(created);
    return created;
  }

  // The registered live instance, or none; never creates one.
  static T* TryInstance() { return Registered().Get(); }

 protected:
  void Awake() override {
    T* registered = Registered().Get();
    if (registered != nullptr && registered != this) {
      GetScene().Destroy(GetNode());
      return;
    }
    Register(static_cast<T&>(*this));
  }

 private:
  static WeakRef<T>& Registered() {
    static WeakRef<T> instance;
    return instance;
  }
  static void Register(T& instance) { Registered() = MakeRef(instance); }
};

}  // namespace torchward::engine
