// The built torchward-server as a deployment runs it: a real process on loopback with a fresh
// SQLite file, called over HTTP with keep-alive and over TLS, stopped by signals, killed with
// SIGKILL right after acknowledged writes and started again on the same file, its command line
// and config file refused when malformed, and its recovery mail piped to a command.
#include "support/server_process.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/json_member.h"
#include "support/run_program.h"
#include "support/temporary_directory.h"

namespace torchward::testing {
namespace {

using nlohmann::json;

// Null when the server is not part of the build, which SetUp turns into a skip.
constexpr const char* kBinary = kServerBinary;

// Passed to the server by Arguments() and sent as TitleId by the logins. The two must agree, since
// a login for another title is refused.
const std::string kTitle = "TWPROC";

// Gives the path of a file in the http fixtures; the tests below use it for the loopback
// certificate and its key.
std::string Fixture(const char* name) {
  return std::string(TORCHWARD_SHARED_FIXTURES) + "/http/" + name;
}

// One keep-alive connection to the server, speaking the wire's envelopes.
class WireClient {
 public:
  // The parameter is moved from first, so Connect has to read the member. That works because url_
  // is declared before client_ and members are initialised in order of declaration.
  explicit WireClient(std::string url) : url_(std::move(url)), client_(Connect(url_)) {}

  // The envelope the server answered (null when the connection failed); `status` gets the
  // HTTP status.
  json Call(const std::string& operation, const json& body, const std::string& ticket = "",
            int* status = nullptr, httplib::Headers* headers = nullptr) {
    // An empty ticket sends no X-Authorization header at all, rather than an empty one, so a call
    // can be made as a client that never signed in.
    httplib::Headers sent;
    if (!ticket.empty()) {
      sent.emplace("X-Authorization", ticket);
    }
    // The body is serialised from a json value, so what goes out is well-formed JSON even when it
    // is no object. Bytes that are not HTTP at all go through RawExchange instead.
    const auto answer = client_->Post("/Client/" + operation + "?sdk=TorchwardTest", sent,
                                      body.dump(), "application/json; charset=utf-8");
    // `status` and `headers` stay untouched on this path, which is why callers start their status
    // at 0.
    if (!answer) {
      return nullptr;
    }
    if (status) {
      *status = answer->status;
    }
    if (headers) {
      *headers = answer->headers;
    }
    return Parsed(answer->body);
  }
  // The data of a call that must succeed; null, after a failure, when it did not.
  json Data(const std::string& operation, const json& body, const std::string& ticket = "") {
    // Stays 0 when the connection fails, so the check for 200 reports a lost connection as well as
    // a refusal.
    int status = 0;
    const json envelope = Call(operation, body, ticket, &status);
    // An ASSERT cannot stand here: it returns without a value, which a function returning json
    // does not allow. The failure is recorded and a null value is handed back instead.
    EXPECT_EQ(status, 200) << operation << ": " << envelope.dump();
    return status == 200 ? Member(envelope, "/data") : json();
  }
  json Login(const std::string& device) {
    // With CreateAccount true the first login of a device makes its account, so tests need no
    // set-up for a new player.
    return Data("LoginWithAndroidDeviceID",
                {{"TitleId", kTitle}, {"AndroidDeviceId", device}, {"CreateAccount", true}});
  }
  std::string Ticket(const std::string& device) {
    // A shortcut for tests that need the ticket and nothing else of the login's answer.
    return MemberAs<std::string>(Login(device), "/SessionTicket");
  }
  // For calls outside the envelope helpers, such as a GET or a foreign path. The reference dangles
  // once Close() has replaced the client, so it must not be kept across that call.
  httplib::Client& Raw() { return *client_; }
  // Ends the kept-alive connection, as a client going away does; the next call opens another.
  // (The client is replaced rather than stopped: its stop() trips ThreadSanitizer inside the
  // uninstrumented library.)
  void Close() { client_ = Connect(url_); }

 private:
  static std::unique_ptr<httplib::Client> Connect(const std::string& url) {
    // The constructor and Close() both build their client here, so a reopened connection has the
    // same timeouts and certificate checks as the first.
    auto client = std::make_unique<httplib::Client>(url);
    client->set_keep_alive(true);
    // Both timeouts are in seconds; they turn a server that hangs into a failed call instead of a
    // test that never ends.
    client->set_connection_timeout(10);
    client->set_read_timeout(30);
    // The scheme printed by the server decides. The certificate it presents is also the authority
    // to check it against, and verification stays on, so a server showing an unrelated certificate
    // makes the call fail.
    if (url.starts_with("https://")) {
      client->set_ca_cert_path(Fixture("loopback_cert.pem"));
      client->enable_server_certificate_verification(true);
    }
    return client;
  }

  // Kept for Close(), which connects to the same address again, and declared before client_
  // because the constructor builds the client from it.
  std::string url_;
  // Held by pointer so that Close() can swap in a new client.
  std::unique_ptr<httplib::Client> client_;
};

// Whether `answer` holds a whole HTTP response: its headers and Content-Length bytes of body.
bool WholeResponse(const std::string& answer) {
  // The blank line that ends the headers; the body starts four bytes after it.
  const std::size_t end = answer.find("\r\n\r\n");
  const std::size_t length = answer.find("Content-Length: ");
  // A Content-Length found past the end of the headers is text of the body and does not count.
  // Without a usable length the answer is taken as incomplete, so the caller reads on until the
  // connection closes or falls silent.
  if (end == std::string::npos || length == std::string::npos || length > end) {
    return false;
  }
  // The number starts 16 characters after the match, the length of "Content-Length: ", and stoul
  // stops at the line end. With the headers ending at 60, a total of 66 bytes and a length of 2,
  // 66 - 60 - 4 gives 2 and the response is whole.
  return answer.size() - end - 4 >= std::stoul(answer.substr(length + 16));
}

// Sends raw bytes on a fresh connection and returns the response that came back (what there
// was when the server closed the connection or stayed silent for a few seconds).
std::string RawExchange(int port, const std::string& bytes) {
  // A plain socket is used because an HTTP client library would not send the malformed requests
  // these tests need.
  const int sock = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // Port and address go into the structure in network byte order.
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  // A failed connect or a partial send leaves the answer empty. MSG_NOSIGNAL makes a connection
  // closed by the server an error of send, where a SIGPIPE would end the whole test program.
  if (connect(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      send(sock, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
    // Five seconds for a single recv, not for the whole exchange.
    timeval wait{5, 0};
    setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char buffer[4096];
    ssize_t got = 0;
    // Completeness is tested before reading: a server that keeps the connection open sends nothing
    // more, and another recv would sit out the full timeout. A result of 0 means the server
    // closed, and a negative one a timeout or an error; both end the loop with what has arrived.
    while (!WholeResponse(answer) && (got = recv(sock, buffer, sizeof buffer, 0)) > 0) {
      answer.append(buffer, static_cast<std::size_t>(got));
    }
  }
  // Reached on the failure paths as well, so no descriptor is left open.
  close(sock);
  return answer;
}

// Googletest builds a new fixture for each test, so every test has its own server object and
// starts from an empty database file.
class ServerProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kBinary == nullptr) {
      // A skip in SetUp keeps the test body from running, so the tests never start a null binary.
      GTEST_SKIP() << "torchward-server is not built";
    }
  }
  std::vector<std::string> Arguments(std::vector<std::string> extra = {}) const {
    // Port 0 lets the system pick a free one, which Start() returns in its URL. The database path
    // is the same on each call, and that is what makes a second Start() in one test a restart on
    // the same data.
    std::vector<std::string> arguments = {"--listen", "127.0.0.1:0", "--title-id",
                                          kTitle,     "--db",        server.File("backend.sqlite")};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
  }
  std::string WriteConfig(const json& config) const {
    const std::string file = server.File("config.json");
    // The temporary stream is destroyed at the end of the statement, so the file is written out
    // and closed before a server reads it. It lies in the server's folder, which makes a relative
    // Outbox resolve there.
    std::ofstream(file) << config.dump(2);
    return file;
  }

  // Its destruction ends a server that a failed assertion left running.
  ServerProcess server;
};

TEST_F(ServerProcessTest, ListensOnAFreePortAnswersOverKeepAliveAndStopsCleanlyOnSigterm) {
  const std::string url = server.Start(kBinary, Arguments());
  EXPECT_TRUE(url.starts_with("http://127.0.0.1:")) << url;
  // Port 0 was asked for, so the real one must have been read back.
  EXPECT_GT(server.Port(), 0);
  WireClient client(url);
  const json login = client.Login("device");
  const auto ticket = MemberAs<std::string>(login, "/SessionTicket");
  // A new player's data is at version 0 and each write raises it by one, so the i-th write answers
  // i. A write that was lost or applied twice would shift the later numbers.
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(Member(client.Data("UpdateUserData", {{"Data", {{"K", std::to_string(i)}}}}, ticket),
                     "/DataVersion"),
              i);
  }
  const json title = client.Data("GetTitleData", json::object(), ticket);
  EXPECT_EQ(Member(title, "/Data/VersionAnd"), "1.0") << "the game's own title data by default";
  EXPECT_TRUE(Member(title, "/Data").contains("Problem"));
  // The client's connection stays open and idle: the server still ends, once the keep-alive
  // wait of that connection is over.
  EXPECT_EQ(server.Stop(), 0) << server.ErrorOutput();
}

TEST_F(ServerProcessTest, SigintStopsItCleanlyToo) {
  server.Start(kBinary, Arguments());
  // The signal goes straight to the process, ahead of the one Stop() sends.
  kill(server.Pid(), SIGINT);
  // Stop() finds it already ending and collects the exit code.
  EXPECT_EQ(server.Stop(), 0);
}

TEST_F(ServerProcessTest, WhatTheTransportRefusesStillAnswersInTheEnvelope) {
  // The tests hold on to this client to show that one server survives all the refusals below.
  WireClient client(server.Start(kBinary, Arguments()));
  // Another method or path.
  const auto get = client.Raw().Get("/Client/GetTitleData");
  ASSERT_TRUE(get);
  EXPECT_EQ(get->status, 404);
  EXPECT_EQ(Member(Parsed(get->body), "/status"), "NotFound");
  const auto elsewhere = client.Raw().Post("/Admin/Drop", "{}", "application/json");
  ASSERT_TRUE(elsewhere);
  EXPECT_EQ(elsewhere->status, 404);
  EXPECT_EQ(Member(Parsed(elsewhere->body), "/errorCode"), 1000);
  // A body past a mebibyte: 413 and the connection closed.
  const std::string big = "{\"Data\":\"" + std::string((1 << 20) + 10, 'x') + "\"}";
  const auto huge = client.Raw().Post("/Client/UpdateUserData", big, "application/json");
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->status, 413);
  EXPECT_EQ(Member(Parsed(huge->body), "/errorCode"), 1000);
  EXPECT_EQ(huge->get_header_value("Connection"), "close");
  // Bytes that are no HTTP request, and a header past httplib's limit.
  for (const std::string& bytes :
       {std::string("\x00\xff garbage\r\n\r\n", 15),
        "POST /Client/GetTitleData HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(20000, 'a') +
            "\r\nContent-Length: 2\r\n\r\n{}"}) {
    // Each sample travels on its own connection, so the refusal of one cannot affect the next. The
    // second is well formed apart from a header value of 20000 bytes.
    const std::string answer = RawExchange(server.Port(), bytes);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 400")) << answer;
  }
  // The explicit length keeps the NUL at the start, which would end a plain C string at once. This
  // repeat checks that a refusal made before any routing still carries the envelope's error code.
  EXPECT_NE(RawExchange(server.Port(), std::string("\x00\xff garbage\r\n\r\n", 15))
                .find("\"errorCode\":1000"),
            std::string::npos);
  // The server goes on answering.
  int status = 0;
  // The text becomes a JSON string, so the server receives it with quotes: valid JSON, but not the
  // object an operation needs.
  const json garbage = client.Call("GetTitleData", "not json", "", &status);
  EXPECT_EQ(status, 400) << garbage.dump();
  EXPECT_EQ(Member(garbage, "/errorCode"), 1000);
  // With the connection gone, Stop() need not wait for the keep-alive time of an idle client.
  client.Close();
  EXPECT_EQ(server.Stop(), 0);
}

TEST_F(ServerProcessTest, ServesHttpsWithTheGivenCertificate) {
  const std::string url =
      server.Start(kBinary, Arguments({"--tls-cert", Fixture("loopback_cert.pem"), "--tls-key",
                                       Fixture("loopback_key.pem")}));
  // WireClient turns on certificate checks by the scheme, so going on with any other URL would not
  // test TLS.
  ASSERT_TRUE(url.starts_with("https://127.0.0.1:")) << url;
  WireClient client(url);
  const json login = client.Login("tls-device");
  EXPECT_EQ(Member(login, "/NewlyCreated"), true);
  // A new player holds 3 DV by default, so this shows a ticketed call working over TLS after the
  // login.
  EXPECT_EQ(Member(client.Data("GetUserInventory", json::object(),
                               MemberAs<std::string>(login, "/SessionTicket")),
                   "/VirtualCurrency/DV"),
            3);
  // Plain HTTP on the TLS port gets no answer.
  httplib::Client plain("http://127.0.0.1:" + std::to_string(server.Port()));
  // A TLS server may wait silently for a handshake that never comes; the short timeout bounds
  // that.
  plain.set_read_timeout(5);
  const auto refused = plain.Post("/Client/GetTitleData", "{}", "application/json");
  // How the TLS layer drops the bytes is left open: a failed call passes, and so does a status
  // other than 200.
  EXPECT_TRUE(!refused || refused->status != 200);
  client.Close();
  EXPECT_EQ(server.Stop(), 0);
}

TEST_F(ServerProcessTest, EveryAcknowledgedWriteSurvivesASigkillRightAfterIt) {
  // The URL, ticket and player id are declared out here because they are needed after the inner
  // client has gone.
  std::string url = server.Start(kBinary, Arguments());
  std::string ticket;
  std::string playFabId;
  {
    WireClient client(url);
    const json login = client.Login("durable");
    ticket = MemberAs<std::string>(login, "/SessionTicket");
    playFabId = MemberAs<std::string>(login, "/PlayFabId");
    // Ten different keys, so the restarted server must show version 10 as well as ten entries.
    for (int i = 0; i < 10; ++i) {
      client.Data("UpdateUserData", {{"Data", {{"Run" + std::to_string(i), "coins"}}}}, ticket);
    }
    client.Data("AddUserVirtualCurrency", {{"VirtualCurrency", "GM"}, {"Amount", 70}}, ticket);
    // Takes one of the 3 DV a new player starts with, leaving the 2 expected after the restart.
    client.Data("SubtractUserVirtualCurrency", {{"VirtualCurrency", "DV"}, {"Amount", 1}}, ticket);
    client.Data("UpdatePlayerStatistics",
                {{"Statistics", {{{"StatisticName", "RookieScore"}, {"Value", 321}}}}}, ticket);
    client.Data("UpdateUserTitleDisplayName", {{"DisplayName", "Survivor"}}, ticket);
    // Stored credentials are a separate kind of write; the login by user name at the end shows
    // that they survived too.
    client.Data(
        "AddUsernamePassword",
        {{"Username", "survivor"}, {"Password", "lasting pass"}, {"Email", "s@example.org"}},
        ticket);
  }
  server.Kill9();
  // 128 plus the signal number, 137 for SIGKILL, as shells report it. It confirms that the server
  // was killed and did not shut down in order, which could have flushed pending writes.
  ASSERT_EQ(server.LastExitCode(), 128 + SIGKILL);

  // The port is chosen afresh on each start, so the old URL must be replaced and a new client
  // made.
  url = server.Start(kBinary, Arguments());
  WireClient client(url);
  // The ticket given before the kill still acts for its player.
  const json data = client.Data("GetUserData", json::object(), ticket);
  EXPECT_EQ(Member(data, "/DataVersion"), 10);
  EXPECT_EQ(Member(data, "/Data").size(), 10u);
  const json wallet = client.Data("GetUserInventory", json::object(), ticket);
  EXPECT_EQ(Member(wallet, "/VirtualCurrency/GM"), 70);
  EXPECT_EQ(Member(wallet, "/VirtualCurrency/DV"), 2);
  const json board =
      client.Data("GetLeaderboardAroundPlayer", {{"StatisticName", "RookieScore"}}, ticket);
  // The player is the sole one on this board. The assertion guards the reads of row 0 that follow.
  ASSERT_EQ(Member(board, "/Leaderboard").size(), 1u);
  EXPECT_EQ(Member(board, "/Leaderboard/0/StatValue"), 321);
  EXPECT_EQ(Member(board, "/Leaderboard/0/DisplayName"), "Survivor");
  // This login carries no ticket, so it depends on the stored password and user name alone.
  const json again =
      client.Data("LoginWithPlayFab",
                  {{"TitleId", kTitle}, {"Username", "survivor"}, {"Password", "lasting pass"}});
  EXPECT_EQ(Member(again, "/PlayFabId"), playFabId);
  client.Close();
  EXPECT_EQ(server.Stop(), 0);
}

TEST_F(ServerProcessTest, ASigkillInTheMiddleOfABurstLosesNoAcknowledgedWrite) {
  std::string url = server.Start(kBinary, Arguments());
  std::string ticket;
  {
    WireClient client(url);
    ticket = client.Ticket("burst");
  }
  // A writer adds 1 at a time and counts the additions the server acknowledged, until the
  // server is gone.
  std::atomic<int> acknowledged{0};
  // The lambda refers to locals of this test, so the thread has to be joined before they go out of
  // scope.
  std::thread writer([&] {
    WireClient client(url);
    for (;;) {
      int status = 0;
      const json answer = client.Call("AddUserVirtualCurrency",
                                      {{"VirtualCurrency", "GM"}, {"Amount", 1}}, ticket, &status);
      // A null answer means the connection broke, which is the expected end once the server is
      // killed.
      if (answer.is_null() || status != 200) {
        return;
      }
      // Counted after the answer has arrived, so the number never runs ahead of what the server
      // confirmed.
      ++acknowledged;
    }
  });
  // Forty confirmed additions put the kill in the middle of steady writing rather than at its
  // start.
  while (acknowledged < 40) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  server.Kill9();
  // The count is final only after the writer has ended, and the checks below rely on that.
  writer.join();

  WireClient client(server.Start(kBinary, Arguments()));
  const int balance =
      MemberAs<int>(client.Data("GetUserInventory", json::object(), ticket), "/VirtualCurrency/GM");
  // The one in flight at the kill may have been stored without its answer getting out.
  EXPECT_GE(balance, acknowledged.load());
  // The writer waits for an answer before it sends the next addition, so one at most is undecided.
  // With 43 acknowledged the balance must be 43 or 44: less would be a lost write, more a doubled
  // one.
  EXPECT_LE(balance, acknowledged.load() + 1);
  client.Close();
  EXPECT_EQ(server.Stop(), 0);
}

TEST_F(ServerProcessTest, APasswordIsNeitherLoggedNorStoredInTheClear) {
  // A distinctive text, so a match in the raw bytes of the files cannot come about by chance.
  const std::string password = "Plain-Text-Marker-9182";
  std::string url = server.Start(kBinary, Arguments());
  {
    WireClient client(url);
    const std::string ticket = client.Ticket("secretive");
    // The password reaches the server in three ways: when it is set, in a correct login, and as
    // the start of a wrong password. A single search finds any of them, since the wrong one
    // contains the right one.
    client.Data("AddUsernamePassword",
                {{"Username", "secretive"}, {"Password", password}, {"Email", "x@example.org"}},
                ticket);
    client.Data("LoginWithPlayFab",
                {{"TitleId", kTitle}, {"Username", "secretive"}, {"Password", password}});
    int status = 0;
    client.Call("LoginWithPlayFab",
                {{"TitleId", kTitle}, {"Username", "secretive"}, {"Password", password + "x"}}, "",
                &status);
    // The failed login has to be refused for the password, not lost on the way, or it would show
    // nothing about how failures are recorded.
    EXPECT_EQ(status, 400);
    client.Close();
  }
  // Killed, so that the write-ahead log is left as it was too.
  server.Kill9();
  std::string stored;
  // Takes in the files directly in the data folder, the database and its write-ahead log among
  // them, as raw bytes.
  for (const auto& entry : std::filesystem::directory_iterator(server.DataDir())) {
    stored += ReadFile(entry.path());
  }
  EXPECT_EQ(stored.find(password), std::string::npos);
  // Finding the prefix of an Argon2id hash shows that the credentials were stored and that these
  // files were read; otherwise the absence of the password would prove nothing.
  EXPECT_NE(stored.find("$argon2id$"), std::string::npos);
}

TEST_F(ServerProcessTest, TheConfigFileSetsTitleDataAndRateLimitsAnswer429WithRetryAfter) {
  // The address limit of 3 is the one under test, and the ticket limit of 100 is far out of reach.
  const std::string config = WriteConfig(
      {{"TitleData", {{"VersionAnd", "2.0"}, {"Motd", "hello"}}},
       {"RateLimits", {{"AddressRequestsPerMinute", 3}, {"TicketRequestsPerMinute", 100}}}});
  WireClient client(server.Start(kBinary, Arguments({"--config", config})));
  // The first of the three requests allowed to this address; the two GetTitleData calls below are
  // the second and third.
  const std::string ticket = client.Ticket("limited");
  const json title = client.Data("GetTitleData", json::object(), ticket);
  // The whole object is compared, so a default title key left beside the configured ones would
  // fail it.
  EXPECT_EQ(Member(title, "/Data"), json({{"VersionAnd", "2.0"}, {"Motd", "hello"}}));
  client.Data("GetTitleData", json::object(), ticket);
  int status = 0;
  httplib::Headers headers;
  // The fourth request within the minute, and so the first to be refused.
  const json refused = client.Call("GetTitleData", json::object(), ticket, &status, &headers);
  EXPECT_EQ(status, 429);
  EXPECT_EQ(Member(refused, "/errorCode"), 1199);
  const auto retry = headers.find("Retry-After");
  ASSERT_NE(retry, headers.end());
  // The wait depends on the real clock, so no number is fixed; the header and the body just have
  // to agree.
  EXPECT_EQ(std::to_string(MemberAs<int>(refused, "/retryAfterSeconds")), retry->second);
  client.Close();
  EXPECT_EQ(server.Stop(), 0);
}

TEST_F(ServerProcessTest, RecoveryMailIsPipedToTheMailCommandWithoutAShell) {
  // A shell would run the $(...) in this name; the server hands it over as one argument.
  const std::string mailed = server.File("mail $(touch pwned).txt");
  // `tee -a` appends the mail it gets on its standard input to the file and also prints it, which
  // lets the test check both the delivery and where a command's output goes. The relative outbox
  // lands in the server's folder, next to the config file.
  const std::string config =
      WriteConfig({{"Outbox", "outbox"}, {"MailCommand", {"tee", "-a", mailed}}});
  WireClient client(server.Start(kBinary, Arguments({"--config", config})));
  const std::string ticket = client.Ticket("forgetful");
  client.Data("AddUsernamePassword",
              {{"Username", "forgetful"}, {"Password", "remember me"}, {"Email", "f@example.org"}},
              ticket);
  // The address is registered with a small f and asked for with a capital one, so the account is
  // found regardless of case.
  client.Data("SendAccountRecoveryEmail", {{"TitleId", kTitle}, {"Email", "F@example.org"}});
  // An unknown address gets the same success, which keeps the answer from telling who has an
  // account. The count of one sent mail below shows that nothing was mailed for it.
  client.Data("SendAccountRecoveryEmail", {{"TitleId", kTitle}, {"Email", "nobody@example.org"}});
  const std::filesystem::path sent = server.DataDir() / "outbox" / "sent";
  // Delivery goes on after the answer, so the test polls: 3000 rounds of 10 ms allow about 30
  // seconds.
  for (int i = 0; i < 3000 && !std::filesystem::exists(sent); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(std::filesystem::exists(sent)) << server.ErrorOutput();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sent), {}), 1);
  const std::string mail = ReadFile(mailed);
  EXPECT_NE(mail.find("To: f@example.org"), std::string::npos) << mail;
  EXPECT_NE(mail.find("Your recovery code: "), std::string::npos) << mail;
  // A shell would create the file in its working directory, so the server's folder and the test's
  // own are both looked at.
  EXPECT_FALSE(std::filesystem::exists(server.DataDir() / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  // What the command printed went to the server's log; its stdout holds the one line.
  const std::string printed = server.Output();
  // tee printed the whole mail, which has several lines, so a count of one proves that none of it
  // reached the server's standard output.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  client.Close();
  EXPECT_EQ(server.Stop(), 0);
}

TEST_F(ServerProcessTest, BadArgumentsAndMalformedConfigsExitWith2AndSayWhy) {
  TemporaryDirectory folder;
  // Kept apart from the server's own folder, so that its absence can be checked after all the
  // cases have run.
  const std::string db = (folder.Path() / "db.sqlite").string();
  const std::string config = WriteConfig({{"Currencies", {{"GM", {{"Initial", -1}}}}}});
  const std::string notJson = server.File("broken.json");
  // Cut off after the colon, so the parser meets the end of the text where a value must come.
  std::ofstream(notJson) << "{\"TitleData\": ";
  struct Case {
    std::vector<std::string> arguments;
    const char* said;
  };
  // Apart from the empty command line, a row differs from a working one in a single point, so the
  // message is bound to that point. Port 70000, for example, is past the largest 16-bit port,
  // 65535.
  const std::vector<Case> cases = {
      {{}, "--listen is required"},
      {{"--listen", "127.0.0.1", "--title-id", "T", "--db", db}, "HOST:PORT"},
      {{"--listen", "127.0.0.1:70000", "--title-id", "T", "--db", db}, "0 to 65535"},
      {{"--listen", "127.0.0.1:0", "--db", db}, "--title-id is required"},
      {{"--listen", "127.0.0.1:0", "--title-id", "T"}, "--db and --postgres"},
      {{"--listen", "127.0.0.1:0", "--title-id", "T", "--db", db, "--postgres", "x"},
       "--db and --postgres"},
      {{"--listen", "127.0.0.1:0", "--title-id", "T", "--db", db, "--tls-cert", "c"},
       "go together"},
      {{"--listen", "127.0.0.1:0", "--title-id", "T", "--db", db, "--verbose"},
       "unknown argument --verbose"},
      {{"--listen", "127.0.0.1:0", "--listen", "127.0.0.1:1", "--title-id", "T", "--db", db},
       "given twice"},
      {{"--listen", "127.0.0.1:0", "--title-id", "T", "--db"}, "needs a value"},
      {{"--listen", "127.0.0.1:0", "--title-id", "T", "--db", db, "--config", config},
       "Currencies.GM.Initial"},
      {{"--listen", "127.0.0.1:0", "--title-id", "T", "--db", db, "--config", notJson},
       "is not JSON"},
      {{"--listen", "127.0.0.1:0", "--title-id", "T", "--db", db, "--config",
        server.File("missing.json")},
       "cannot be read"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> command = {kBinary};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    SCOPED_TRACE(c.said);
    // These commands end by themselves, so they are run to completion; Start() is for a server
    // that comes up and reports its URL.
    const Outcome outcome = RunProgram(command, folder.Path());
    // 2 marks bad arguments or a bad config, as against the 1 used for a store or certificate that
    // cannot be used.
    EXPECT_EQ(outcome.exitCode, 2) << outcome.err;
    EXPECT_NE(outcome.err.find(c.said), std::string::npos) << outcome.err;
    // Standard output is for the line a started server prints, so complaints must stay on the
    // error stream.
    EXPECT_EQ(outcome.out, "");
  }
  // Most rows name this database, yet none may leave a file behind: the arguments and the config
  // are checked before the store is opened.
  EXPECT_FALSE(std::filesystem::exists(db)) << "nothing is made before the arguments are good";
}

TEST_F(ServerProcessTest, AStoreOrCertificateThatCannotBeUsedEndsItWithExit1) {
  const std::string notDatabase = server.File("not-a-database.sqlite");
  // SQLite files begin with a fixed header, and a run of x does not match it. The file exists and
  // can be read, so it is its content that gets refused.
  std::ofstream(notDatabase) << std::string(4096, 'x');
  struct Case {
    std::vector<std::string> arguments;
    const char* said;
  };
  // The two TLS rows name database files that do not exist yet, so the store opens and the
  // certificate is the one thing wrong.
  const std::vector<Case> cases = {
      {{"--listen", "127.0.0.1:0", "--title-id", "T", "--db", notDatabase},
       "cannot open the store"},
      {{"--listen", "127.0.0.1:0", "--title-id", "T", "--db", server.File("a.sqlite"), "--tls-cert",
        server.File("missing.pem"), "--tls-key", Fixture("loopback_key.pem")},
       "cannot use the TLS certificate"},
      // The key of the certificate swapped for the certificate itself.
      {{"--listen", "127.0.0.1:0", "--title-id", "T", "--db", server.File("b.sqlite"), "--tls-cert",
        Fixture("loopback_cert.pem"), "--tls-key", Fixture("loopback_cert.pem")},
       "cannot use the TLS certificate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    // Start() throws when the server ends without coming up. The same object is used for each row,
    // and its exit code and error output are read after the throw.
    EXPECT_THROW(server.Start(kBinary, c.arguments), std::runtime_error);
    EXPECT_EQ(server.LastExitCode(), 1);
    EXPECT_NE(server.ErrorOutput().find(c.said), std::string::npos) << server.ErrorOutput();
  }
}

}  // namespace
}  // namespace torchward::testing
