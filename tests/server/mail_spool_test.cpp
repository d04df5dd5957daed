// The mail command and the spool that feeds it: what the command reads is the mail whole, a
// command that fails or cannot start keeps the mail for the next try, and a taken mail moves
// to "sent" so it is never sent twice.
#include "server/mail_spool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "server/mail_command.h"
#include "support/run_program.h"
#include "support/temporary_directory.h"

namespace torchward::testing {
namespace {

TEST(MailCommand, SaysHowTheCommandEnded) {
  struct Case {
    std::vector<std::string> argv;
    std::size_t mailBytes;
    const char* said;  // empty: taken
  };
  const std::vector<Case> cases = {
      {{"true"}, 10, ""},
      {{"dd", "of=/dev/null", "status=none"}, 10, ""},
      {{"false"}, 10, "exited with 1"},
      {{"/no/such/mailer"}, 10, "cannot start /no/such/mailer"},
      {{"sleep", "30"}, 10, "was killed"},
      // Reads nothing of a mail larger than the pipe and never ends: the writing gives up at
      // the limit too.
      {{"sleep", "30"}, 1 << 20, "was killed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argv[0] + " " + std::to_string(c.mailBytes));
    const std::string outcome =
        RunMailCommand(c.argv, std::string(c.mailBytes, 'm'), std::chrono::seconds(1));
    if (*c.said == '\0') {
      EXPECT_EQ(outcome, "");
    } else {
      EXPECT_NE(outcome.find(c.said), std::string::npos) << outcome;
    }
  }
}

TEST(MailCommand, TheCommandReadsTheMailWholeOnItsStandardInput) {
  TemporaryDirectory folder;
  const std::filesystem::path copy = folder.Path() / "copy.eml";
  const std::string mail = "To: a@b.org\r\n\r\n" + std::string(200000, 'm') + "\r\n";
  EXPECT_EQ(
      RunMailCommand({"dd", "of=" + copy.string(), "status=none"}, mail, std::chrono::seconds(30)),
      "");
  EXPECT_EQ(ReadFile(copy), mail);
}

TEST(MailSpool, AMailTheCommandRefusesStaysAndOneItTakesMovesToSent) {
  TemporaryDirectory folder;
  const std::filesystem::path outbox = folder.Path() / "outbox";
  std::filesystem::create_directories(outbox);
  engine::WriteFileAtomically(outbox / "recovery-1-aaaa.eml", "To: a@b.org\r\n\r\none\r\n");
  engine::WriteFileAtomically(outbox / "recovery-2-bbbb.eml", "To: c@d.org\r\n\r\ntwo\r\n");
  engine::WriteFileAtomically(outbox / ".recovery-3.eml.tmp-1-0", "half written");
  engine::LogCapture log;
  {
    MailSpool refusing(outbox, {"false"});
    EXPECT_EQ(refusing.DeliverWaiting(), 0);
  }
  EXPECT_TRUE(std::filesystem::exists(outbox / "recovery-1-aaaa.eml"));
  EXPECT_TRUE(std::filesystem::exists(outbox / "recovery-2-bbbb.eml"));
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines().front().text.find("did not take recovery-1-aaaa.eml: it exited with 1"),
            std::string::npos)
      << log.Lines().front().text;
  const std::filesystem::path mailed = folder.Path() / "mailed.txt";
  {
    MailSpool taking(
        outbox, {"dd", "of=" + mailed.string(), "oflag=append", "conv=notrunc", "status=none"});
    // The spool's own thread may have sent them already; either way each goes once.
    taking.DeliverWaiting();
  }
  EXPECT_FALSE(std::filesystem::exists(outbox / "recovery-1-aaaa.eml"));
  EXPECT_TRUE(std::filesystem::exists(outbox / "sent" / "recovery-1-aaaa.eml"));
  EXPECT_TRUE(std::filesystem::exists(outbox / "sent" / "recovery-2-bbbb.eml"));
  EXPECT_EQ(ReadFile(mailed), "To: a@b.org\r\n\r\none\r\nTo: c@d.org\r\n\r\ntwo\r\n");
  EXPECT_TRUE(std::filesystem::exists(outbox / ".recovery-3.eml.tmp-1-0"));
}

}  // namespace
}  // namespace torchward::testing
