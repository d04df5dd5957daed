#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace torchward::engine {

// The platform services a screen component needs but cannot be handed in its constructor
// (components are made by scene searches and single-instance lookups): the backend client,
// the credential store, the preference store. main() provides the real ones; a test provides
// fakes. One per runtime.
class ServiceRegistry {
 public:
  template <class T>
  void Provide(std::shared_ptr<T> service) {
    services_[std::type_index(typeid(T))] = std::move(service);
  }

  template <class T>
  T* TryGet() const {
    const auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // The service of type T with its ownership, so that a caller who replaces it for a while can
  // put it back; null when none was provided.
  template <class T>
  std::shared_ptr<T> Share() const {
    const auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }

  // The service of type T. Requires one to have been provided.
  template <class T>
  T& Get() const {
    if (T* service = TryGet<T>()) {
      return *service;
    }
    throw std::logic_error(std::string("No service provided for ") + typeid(T).name());
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace torchward::engine
