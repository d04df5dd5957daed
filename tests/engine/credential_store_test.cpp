/*
 * Checks the stores for account secrets: one in memory, one in a private JSON file and one in the
 * desktop keyring reached over D-Bus. A shared set of tests runs against the first two, and
 * further tests cover the file's permissions, damage and failed writes. The factory is tested with
 * and without a usable session bus, where it should pick the keyring or fall back to the file. For
 * the keyring, the tests start a bus of their own and point DBUS_SESSION_BUS_ADDRESS at it, so the
 * user's real keyring is not involved. Log captures throughout check that warnings appear without
 * the secrets.
 */
#include "engine/credential_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/file_credential_store.h"
#include "engine/log.h"
#include "engine/memory_credential_store.h"
#include "engine/secret_service_credential_store.h"
#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

extern char** environ;

namespace torchward::engine {
namespace {

using torchward::testing::ScopedEnvironment;
using torchward::testing::TemporaryDirectory;

unsigned ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0);
  return info.st_mode & 0777;
}

// Used both ways: to find a file's path in the log and to make sure that a secret is not there.
bool LogMentions(const LogCapture& log, std::string_view text) {
  for (const LogCapture::Line& line : log.Lines()) {
    if (line.text.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

constexpr std::string_view kPassword = "correct horse battery staple";
constexpr const char* kKeyringDaemon = "/usr/bin/gnome-keyring-daemon";

// The behaviour every store shares, run against each store that can be tested here.
struct StoreKind {
  // Becomes the suffix of the generated test names, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  // A factory and not a ready store, so every test gets a new, empty one in its own folder.
  std::function<std::unique_ptr<CredentialStore>(const std::filesystem::path& folder)> make;
};

class CredentialStoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  TemporaryDirectory folder_;
  // Made from folder_ and therefore declared after it; in reverse order of destruction the store
  // also goes before its folder is removed.
  std::unique_ptr<CredentialStore> store_ = GetParam().make(folder_.Path());
};

TEST_P(CredentialStoreContract, StoresReplacesAndRemovesSecrets) {
  // Captures from the start, because ordinary use, including asking for a missing secret, must log
  // nothing at all.
  const LogCapture log;
  EXPECT_EQ(store_->Get("account.password"), std::nullopt);

  ASSERT_TRUE(store_->Set("account.password", kPassword));
  ASSERT_TRUE(store_->Set("account.email", "player@example.org"));
  EXPECT_EQ(store_->Get("account.password"), kPassword);
  EXPECT_EQ(store_->Get("account.email"), "player@example.org");

  // Quotes, a line end and a letter outside ASCII all need care in a JSON file and must come back
  // exactly as given.
  ASSERT_TRUE(store_->Set("account.password", "contraseña nueva \"quoted\"\n"));
  EXPECT_EQ(store_->Get("account.password"), "contraseña nueva \"quoted\"\n");

  EXPECT_TRUE(store_->Remove("account.password"));
  EXPECT_EQ(store_->Get("account.password"), std::nullopt);
  EXPECT_FALSE(store_->Remove("account.password")) << "nothing left to remove";
  // Removing one key must leave its neighbour alone.
  EXPECT_EQ(store_->Get("account.email"), "player@example.org");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_P(CredentialStoreContract, AnEmptySecretIsNotAMissingOne) {
  ASSERT_TRUE(store_->Set("token", ""));
  // The expected value is an optional that holds an empty string, which is not equal to nullopt.
  EXPECT_EQ(store_->Get("token"), std::string());
}

INSTANTIATE_TEST_SUITE_P(
    Stores, CredentialStoreContract,
    ::testing::Values(
        StoreKind{"Memory",
                  [](const std::filesystem::path&) -> std::unique_ptr<CredentialStore> {
                    return std::make_unique<MemoryCredentialStore>();
                  }},
        StoreKind{"File",
                  [](const std::filesystem::path& folder) -> std::unique_ptr<CredentialStore> {
                    return std::make_unique<FileCredentialStore>(folder / "credentials.json");
                  }}),
    [](const ::testing::TestParamInfo<StoreKind>& kind) { return std::string(kind.param.name); });

class FileCredentialStoreTest : public ::testing::Test {
 protected:
  TemporaryDirectory folder_;
  std::filesystem::path file_ = folder_.Path() / "credentials.json";
};

TEST_F(FileCredentialStoreTest, TheFileIsReadableOnlyByTheUserAndSurvivesAReload) {
  // Clears the mask so that the 0600 expected below cannot be owed to the environment of the test
  // run.
  const mode_t oldMask = umask(0);
  {
    // This store is gone before the reload, so whatever the second one knows it has read from the
    // file.
    FileCredentialStore store(file_);
    ASSERT_TRUE(store.Set("account.password", kPassword));
    ASSERT_TRUE(store.Set("doomed", "x"));
    ASSERT_TRUE(store.Remove("doomed"));
  }
  umask(oldMask);
  EXPECT_EQ(ModeOf(file_), 0600u);

  FileCredentialStore reloaded(file_);
  EXPECT_EQ(reloaded.Get("account.password"), kPassword);
  EXPECT_EQ(reloaded.Get("doomed"), std::nullopt);
}

TEST_F(FileCredentialStoreTest, AFileOthersCanReadIsMadePrivateWhenLoaded) {
  std::ofstream(file_) << R"({"account.password": "hunter2"})";
  // Sets the mode outright, since the mode the stream gave the file depends on the umask.
  ASSERT_EQ(chmod(file_.c_str(), 0644), 0);
  const LogCapture log;

  FileCredentialStore store(file_);

  EXPECT_EQ(ModeOf(file_), 0600u);
  EXPECT_EQ(store.Get("account.password"), "hunter2");
  // One warning that names the file and leaves out its content; the secret itself must still load.
  ASSERT_EQ(log.Texts(LogLevel::kWarning).size(), 1u);
  EXPECT_TRUE(LogMentions(log, file_.string()));
  EXPECT_FALSE(LogMentions(log, "hunter2"));
}

TEST_F(FileCredentialStoreTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  std::ofstream(file_) << R"({"account.password": "hunt)";
  // The mode is already right, so the single warning expected below can only be about the damage.
  ASSERT_EQ(chmod(file_.c_str(), 0600), 0);
  const LogCapture log;

  FileCredentialStore store(file_);

  EXPECT_EQ(store.Get("account.password"), std::nullopt);
  EXPECT_TRUE(std::filesystem::exists(file_.string() + ".damaged"));
  ASSERT_EQ(log.Texts(LogLevel::kWarning).size(), 1u);
  // Looks for the cut-off piece of the secret too, because an error text that quotes the bad input
  // would reveal it.
  EXPECT_FALSE(LogMentions(log, "hunt"));
  ASSERT_TRUE(store.Set("account.password", kPassword));
  // A second store on the same path shows that a good file has taken the place of the damaged one.
  EXPECT_EQ(FileCredentialStore(file_).Get("account.password"), kPassword);
}

TEST_F(FileCredentialStoreTest, AFailedWriteChangesNothingAndLogsNoSecret) {
  // A folder that does not exist stops the write even for root, whom permissions would not hold
  // back.
  const std::filesystem::path unreachable = folder_.Path() / "missing" / "credentials.json";
  const LogCapture log;
  FileCredentialStore store(unreachable);

  EXPECT_FALSE(store.Set("account.password", kPassword));

  // A failed Set must not leave the secret in memory, or it would seem stored until the next
  // start.
  EXPECT_EQ(store.Get("account.password"), std::nullopt) << "memory matches the disk";
  EXPECT_TRUE(LogMentions(log, unreachable.string()));
  EXPECT_FALSE(LogMentions(log, kPassword));
}

TEST_F(FileCredentialStoreTest, ASecretThatIsNotTextIsRefusedRatherThanAltered) {
  FileCredentialStore store(file_);
  ASSERT_TRUE(store.Set("account.password", kPassword));

  // Starts after the successful Set, so the one warning counted belongs to the refusal.
  const LogCapture log;

  // The bytes 0xFF and 0xFE never occur in UTF-8, and JSON text cannot carry them unchanged. The
  // old password must survive both in memory and on disk.
  EXPECT_FALSE(store.Set("account.password", "\xff\xfe"));

  EXPECT_EQ(log.Texts(LogLevel::kWarning).size(), 1u);
  EXPECT_EQ(store.Get("account.password"), kPassword);
  EXPECT_EQ(FileCredentialStore(file_).Get("account.password"), kPassword);
}

TEST(CredentialStoreFactory, WithoutASessionBusFallsBackToTheFileWithOneWarning) {
  const TemporaryDirectory folder;
  // Passing nullopt removes the variable for the length of the test, where a string would set it.
  const ScopedEnvironment bus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
  const LogCapture log;

  std::unique_ptr<CredentialStore> store = MakeCredentialStore(folder.Path());

  // The factory returns the base type, so the cast is how the test learns which store was chosen.
  const auto* fileStore = dynamic_cast<FileCredentialStore*>(store.get());
  ASSERT_NE(fileStore, nullptr);
  const std::filesystem::path expected = folder.Path() / "credentials.json";
  EXPECT_EQ(fileStore->File(), expected);
  // Counts lines of every level, so the fallback may log this warning and nothing else.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::kWarning);
  EXPECT_NE(log.Lines()[0].text.find("keyring"), std::string::npos) << log.Lines()[0].text;
  EXPECT_NE(log.Lines()[0].text.find(expected.string()), std::string::npos);

  ASSERT_TRUE(store->Set("account.password", kPassword));
  EXPECT_EQ(ModeOf(expected), 0600u);
  EXPECT_FALSE(LogMentions(log, kPassword));
}

TEST(SecretServiceCredentialStore, NoStoreWhenTheBusAddressLeadsNowhere) {
  const TemporaryDirectory folder;
  const std::string addresses[] = {
      "",
      "unix:path=" + (folder.Path() / "no-bus-here").string(),
      "autolaunch:",
  };
  for (const std::string& address : addresses) {
    const ScopedEnvironment bus("DBUS_SESSION_BUS_ADDRESS", address);
    // A bus that cannot be reached gives a null pointer, not an exception, which lets a caller
    // choose another store.
    EXPECT_EQ(SecretServiceCredentialStore::TryConnect(), nullptr) << address;
  }
}

// A session bus of the test's own. It starts the services described in `serviceFolder`
// when asked for them, and no others.
class PrivateSessionBus {
 public:
  static constexpr const char* kDaemon = "/usr/bin/dbus-daemon";

  // Writes the configuration, starts the daemon and waits until it is ready. Failures do not
  // throw: Running() stays false, so a test must check it before using the address.
  explicit PrivateSessionBus(const std::filesystem::path& folder,
                             const std::filesystem::path& serviceFolder = {}) {
    const std::filesystem::path config = folder / "bus.conf";
    // The socket path is chosen here and not by the daemon, so the address can be worked out
    // before the bus exists.
    address_ = "unix:path=" + (folder / "bus").string();
    std::ofstream(config) << "<busconfig><type>session</type><listen>" << address_
                          << "</listen><auth>EXTERNAL</auth>"
                          << (serviceFolder.empty()
                                  ? std::string()
                                  : "<servicedir>" + serviceFolder.string() + "</servicedir>")
                          << "<policy context=\"default\">"
                          << "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                          << "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                          << "</busconfig>";
    // The daemon inherits the write end and is given its number on the command line, while this
    // process waits on the read end.
    int ready[2];
    if (pipe(ready) != 0) {
      return;
    }
    const std::string configArgument = "--config-file=" + config.string();
    const std::string printArgument = "--print-address=" + std::to_string(ready[1]);
    const char* arguments[] = {kDaemon, configArgument.c_str(), "--nofork", printArgument.c_str(),
                               nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child needs only the write end, so its copy of the read end is closed before the daemon
    // starts.
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    const int spawned = posix_spawn(&pid_, kDaemon, &actions, nullptr,
                                    const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Once this copy is closed the daemon holds the last write end. If it exits without printing,
    // the read below then returns 0 instead of waiting for ever.
    close(ready[1]);
    if (spawned != 0) {
      // A failed posix_spawn may leave any value in pid_, and the destructor must not signal a
      // process that is not ours.
      pid_ = -1;
      close(ready[0]);
      return;
    }
    // The daemon prints its address once it listens.
    char buffer[512];
    const ssize_t length = read(ready[0], buffer, sizeof buffer);
    close(ready[0]);
    // Only the arrival of some bytes matters, as the address is already known. End of file or an
    // error leaves the bus marked as not running, yet the destructor still stops the child.
    running_ = length > 0;
  }

  // Services it started leave with it: they quit when their bus goes away.
  ~PrivateSessionBus() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Collects the finished daemon so that it does not remain as a zombie, and makes sure it is
      // gone before the folder is.
      waitpid(pid_, nullptr, 0);
    }
  }

  // A copy would stop the same process a second time, perhaps after its id had been given to
  // another.
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  bool Running() const { return running_; }
  const std::string& Address() const { return address_; }

 private:
  pid_t pid_ = -1;
  bool running_ = false;
  std::string address_;
};

TEST(SecretServiceCredentialStore, NoStoreWhenTheBusHasNoSecretService) {
  if (access(PrivateSessionBus::kDaemon, X_OK) != 0) {
    GTEST_SKIP() << "needs " << PrivateSessionBus::kDaemon;
  }
  const TemporaryDirectory folder;
  // Declared after the folder, so the daemon stops before its socket and configuration are
  // deleted.
  const PrivateSessionBus sessionBus(folder.Path());
  ASSERT_TRUE(sessionBus.Running());
  const ScopedEnvironment bus("DBUS_SESSION_BUS_ADDRESS", sessionBus.Address());
  const LogCapture log;

  EXPECT_EQ(SecretServiceCredentialStore::TryConnect(), nullptr);
  const std::unique_ptr<CredentialStore> store = MakeCredentialStore(folder.Path());
  EXPECT_NE(dynamic_cast<FileCredentialStore*>(store.get()), nullptr);
  // The capture covers the direct attempt and the factory's own, so the two together may produce
  // only one warning.
  EXPECT_EQ(log.Texts(LogLevel::kWarning).size(), 1u);
}

// A keyring daemon the private bus starts on first use, with a fresh login keyring kept in
// the test's folder.
void DescribeKeyringService(const std::filesystem::path& folder,
                            const std::filesystem::path& serviceFolder,
                            const std::string& busAddress) {
  const std::filesystem::path script = folder / "keyring.sh";
  const std::filesystem::path home = folder / "home";
  std::filesystem::create_directories(home / "runtime");
  // The runtime directory is meant to be private to its user, so access by group and others is
  // taken away.
  std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
  // The exports move all of the daemon's data under the test's folder. The password goes in
  // through standard input, where --unlock reads it, and exec lets the daemon take over the
  // shell's process.
  std::ofstream(script) << "#!/bin/sh\n"
                        << "export HOME='" << home.string() << "'\n"
                        << "export XDG_DATA_HOME='" << (home / "data").string() << "'\n"
                        << "export XDG_RUNTIME_DIR='" << (home / "runtime").string() << "'\n"
                        << "export DBUS_SESSION_BUS_ADDRESS='" << busAddress << "'\n"
                        << "printf 'login password' | exec " << kKeyringDaemon
                        << " --unlock --foreground --components=secrets >/dev/null\n";
  // The bus runs the script directly, so it needs the execute bit.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  std::filesystem::create_directories(serviceFolder);
  // Ties the well-known bus name to the script: the first request for org.freedesktop.secrets
  // makes the bus start it.
  std::ofstream(serviceFolder / "org.freedesktop.secrets.service")
      << "[D-BUS Service]\nName=org.freedesktop.secrets\nExec=" << script.string() << "\n";
}

TEST(SecretServiceCredentialStore, KeepsSecretsInTheDesktopKeyring) {
  if (access(PrivateSessionBus::kDaemon, X_OK) != 0 || access(kKeyringDaemon, X_OK) != 0) {
    GTEST_SKIP() << "needs " << PrivateSessionBus::kDaemon << " and " << kKeyringDaemon;
  }
  const TemporaryDirectory folder;
  const std::filesystem::path serviceFolder = folder.Path() / "services";
  // The script has to contain the address before the bus is up, so it is worked out here in the
  // same way as in PrivateSessionBus. The ASSERT_EQ below catches the two drifting apart.
  const std::string address = "unix:path=" + (folder.Path() / "bus").string();
  DescribeKeyringService(folder.Path(), serviceFolder, address);
  // Comes after the service has been described, so that the daemon finds the description when it
  // starts.
  const PrivateSessionBus sessionBus(folder.Path(), serviceFolder);
  ASSERT_TRUE(sessionBus.Running());
  ASSERT_EQ(sessionBus.Address(), address);
  const ScopedEnvironment bus("DBUS_SESSION_BUS_ADDRESS", sessionBus.Address());
  const LogCapture log;

  {
    std::unique_ptr<SecretServiceCredentialStore> store =
        SecretServiceCredentialStore::TryConnect();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Get("account.password"), std::nullopt);
    ASSERT_TRUE(store->Set("account.password", "first"));
    // The second Set under the same key must replace the first value; a duplicate entry could
    // bring back the old one.
    ASSERT_TRUE(store->Set("account.password", kPassword));
    ASSERT_TRUE(store->Set("account.email", "player@example.org"));
    EXPECT_EQ(store->Get("account.password"), kPassword);
  }

  // The secrets live in the keyring, not in the object that stored them.
  const std::unique_ptr<CredentialStore> store = MakeCredentialStore(folder.Path());
  ASSERT_NE(dynamic_cast<SecretServiceCredentialStore*>(store.get()), nullptr);
  EXPECT_EQ(store->Get("account.password"), kPassword);
  EXPECT_TRUE(store->Remove("account.password"));
  // Removing twice tells apart a secret that was there from one that was not, as the other stores
  // do.
  EXPECT_FALSE(store->Remove("account.password"));
  EXPECT_EQ(store->Get("account.password"), std::nullopt);
  EXPECT_EQ(store->Get("account.email"), "player@example.org");
  // The streamed text is evaluated only if the check fails, and then there is a first line to
  // show.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
  // With the keyring in use, no copy of the secrets may end up in the fallback file.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "credentials.json"));
}

}  // namespace
}  // namespace torchward::engine
