/*
 * Writes account recovery mails as .eml files into a folder, one per call, and returns the path of
 * each; nothing here sends them.
 */
#include "backend/backend_outbox.h"

#include <utility>

#include "engine/atomic_file.h"

namespace torchward {

BackendOutbox::BackendOutbox(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path BackendOutbox::WriteRecoveryMail(const std::string& email,
                                                       const std::string& username,
                                                       const std::string& token,
                                                       std::chrono::sys_seconds now) const {
  std::filesystem::create_directories(folder_);
  // The name joins the time in seconds with the token's first 8 characters, so mails of the same
  // second differ when those characters do.
  std::filesystem::path file =
      folder_ / ("recovery-" + std::to_string(now.time_since_epoch().count()) + "-" +
                 token.substr(0, 8) + ".eml");
  std::string mail = "To: " + email + "\r\n";
  mail += "Subject: Torchward account recovery\r\n";
  // The blank line ends the headers; what follows is the body.
  mail += "Content-Type: text/plain; charset=utf-8\r\n\r\n";
  mail += "Someone asked to recover the Torchward account";
  // An account without a username gets the sentence without the quoted name.
  mail += username.empty() ? std::string() : " \"" + username + "\"";
  mail += " of this address.\r\nYour recovery code: " + token + "\r\n";
  mail += "If it was not you, ignore this mail.\r\n";
  engine::WriteFileAtomically(file, mail);
  return file;
}

}  // namespace torchward
