#include "engine/secret_service_credential_store.h"

#include <libsecret/secret.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "engine/log.h"

namespace torchward::engine {
namespace {

constexpr std::chrono::milliseconds kConnectLimit{3000};
constexpr const char* kServiceName = "org.freedesktop.secrets";

const SecretSchema* Schema() {
  static const SecretSchema schema = [] {
    SecretSchema value{};
    value.name = "org.torchward.Credentials";
    value.flags = SECRET_SCHEMA_NONE;
    value.attributes[0] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return value;
  }();
  return &schema;
}

// Cancels the blocking D-Bus calls made while it lives once `limit` has passed, so a bus
// that accepts the connection but never answers cannot hold the game at start-up.
class Deadline {
 public:
  explicit Deadline(std::chrono::milliseconds limit)
      : cancellable_(g_cancellable_new()), timer_([this, limit](const std::stop_token& stop) {
          std::mutex mutex;
          std::unique_lock lock(mutex);
          std::condition_variable_any wake;
          wake.wait_for(lock, stop, limit, [] { return false; });
          if (!stop.stop_requested()) {
            g_cancellable_cancel(cancellable_);
          }
        }) {}

  ~Deadline() {
    timer_.request_stop();
    timer_.join();
    g_object_unref(cancellable_);
  }

  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

  GCancellable* Cancellable() const { return cancellable_; }

 private:
  GCancellable* cancellable_;
  std::jthread timer_;
};

// Calls a method of the bus itself and returns its reply when it has the expected type.
GVariant* CallBus(GDBusConnection* bus, const char* method, GVariant* parameters,
                  std::string_view replyType, GCancellable* cancellable) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
      parameters, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, static_cast<int>(kConnectLimit.count()),
      cancellable, &error);
  if (!reply) {
    g_clear_error(&error);
    return nullptr;
  }
  if (replyType != g_variant_get_type_string(reply)) {
    g_variant_unref(reply);
    return nullptr;
  }
  return reply;
}

// True when the Secret Service runs, or the bus could start it (keyrings are often started
// on first use).
bool ServiceAnswers(GDBusConnection* bus, GCancellable* cancellable) {
  if (GVariant* reply =
          CallBus(bus, "NameHasOwner", g_variant_new("(s)", kServiceName), "(b)", cancellable)) {
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    if (owned) {
      return true;
    }
  }
  GVariant* started = CallBus(bus, "StartServiceByName", g_variant_new("(su)", kServiceName, 0u),
                              "(u)", cancellable);
  if (!started) {
    return false;
  }
  g_variant_unref(started);
  return true;
}

// GLib hands the bus connection's notices (signals, its closing) to the default main
// context, which the game never runs. Dispatching them after each use keeps them from piling
// up, and lets a connection to a bus that has gone away be released rather than handed out
// again by g_bus_get.
void DispatchPendingGlibWork() {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

// The session bus, when it answers and runs (or can start) the Secret Service. A second try
// covers a session bus that restarted since GLib last connected to it.
GDBusConnection* ConnectToSessionBus(GCancellable* cancellable) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    DispatchPendingGlibWork();
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, cancellable, &error);
    if (!bus) {
      g_clear_error(&error);
      return nullptr;
    }
    // The game goes on with its file store if the desktop session ends under it.
    g_dbus_connection_set_exit_on_close(bus, FALSE);
    if (ServiceAnswers(bus, cancellable)) {
      return bus;
    }
    const bool closed = g_dbus_connection_is_closed(bus);
    g_object_unref(bus);
    if (!closed) {
      break;
    }
  }
  DispatchPendingGlibWork();
  return nullptr;
}

// The attribute table that names one secret; `key` must outlive it.
GHashTable* AttributesFor(const std::string& key) {
  GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
  g_hash_table_insert(attributes, const_cast<char*>("key"), const_cast<char*>(key.c_str()));
  return attributes;
}

// Logs a failed keyring call without the secret, and clears the error.
void Report(std::string_view what, GError*& error) {
  Log::Warning(std::string("The keyring could not ") + std::string(what) + ": " +
               (error && error->message ? error->message : "unknown error"));
  g_clear_error(&error);
}

}  // namespace

struct SecretServiceCredentialStore::Connection {
  GDBusConnection* bus = nullptr;
  SecretService* service = nullptr;

  ~Connection() {
    if (service) {
      g_object_unref(service);
      // libsecret keeps the service it handed out; let it go with the store.
      secret_service_disconnect();
    }
    if (bus) {
      g_object_unref(bus);
    }
    DispatchPendingGlibWork();
  }
};

std::unique_ptr<SecretServiceCredentialStore> SecretServiceCredentialStore::TryConnect() {
  // Without an address GLib would try to launch a bus of its own; an "autolaunch:" address
  // asks it to.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!address || *address == '\0' || std::string_view(address).find("autolaunch:") == 0) {
    return nullptr;
  }

  Deadline deadline(kConnectLimit);
  auto connection = std::make_unique<Connection>();
  connection->bus = ConnectToSessionBus(deadline.Cancellable());
  if (!connection->bus) {
    return nullptr;
  }
  GError* error = nullptr;
  connection->service =
      secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, deadline.Cancellable(), &error);
  if (!connection->service) {
    g_clear_error(&error);
    return nullptr;
  }
  return std::unique_ptr<SecretServiceCredentialStore>(
      new SecretServiceCredentialStore(std::move(connection)));
}

SecretServiceCredentialStore::SecretServiceCredentialStore(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

SecretServiceCredentialStore::~SecretServiceCredentialStore() = default;

std::optional<std::string> SecretServiceCredentialStore::Get(std::string_view key) {
  const std::string keyText(key);
  GHashTable* attributes = AttributesFor(keyText);
  GError* error = nullptr;
  SecretValue* value =
      secret_service_lookup_sync(connection_->service, Schema(), attributes, nullptr, &error);
  g_hash_table_unref(attributes);
  DispatchPendingGlibWork();
  if (!value) {
    if (error) {
      Report("read a credential", error);
    }
    return std::nullopt;
  }
  gsize length = 0;
  const gchar* bytes = secret_value_get(value, &length);
  std::string secret(bytes, length);
  secret_value_unref(value);
  return secret;
}

bool SecretServiceCredentialStore::Set(std::string_view key, std::string_view secret) {
  const std::string keyText(key);
  const std::string label = "Torchward: " + keyText;
  GHashTable* attributes = AttributesFor(keyText);
  SecretValue* value =
      secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain");
  GError* error = nullptr;
  const gboolean stored =
      secret_service_store_sync(connection_->service, Schema(), attributes,
                                SECRET_COLLECTION_DEFAULT, label.c_str(), value, nullptr, &error);
  secret_value_unref(value);
  g_hash_table_unref(attributes);
  DispatchPendingGlibWork();
  if (!stored) {
    Report("store a credential", error);
    return false;
  }
  return true;
}

bool SecretServiceCredentialStore::Remove(std::string_view key) {
  const std::string keyText(key);
  GHashTable* attributes = AttributesFor(keyText);
  GError* error = nullptr;
  const gboolean removed =
      secret_service_clear_sync(connection_->service, Schema(), attributes, nullptr, &error);
  g_hash_table_unref(attributes);
  DispatchPendingGlibWork();
  if (error) {
    Report("remove a credential", error);
    return false;
  }
  return removed != FALSE;
}

}  // namespace torchward::engine
