#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace torchward {

// Hands the recovery mails the service leaves in its outbox to a mail command, one run per
// mail with the mail on stdin. A mail the command took (exit 0) moves to "sent" inside the
// outbox; one it refused stays and is tried again later, so mails survive a failing command
// and a restart. Works on a thread of its own; Wake() after a mail may have been written.
class MailSpool {
 public:
  // Precondition: command is not empty.
  MailSpool(std::filesystem::path outbox, std::vector<std::string> command);
  ~MailSpool();
  MailSpool(const MailSpool&) = delete;
  MailSpool& operator=(const MailSpool&) = delete;

  void Wake();

  // Sends what waits now, on the caller's thread; returns how many mails the command took.
  int DeliverWaiting();

 private:
  void Work();

  const std::filesystem::path outbox_;
  const std::vector<std::string> command_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool woken_ = false;
  bool stopping_ = false;
  std::mutex deliveryMutex_;
  std::thread worker_;
};

}  // namespace torchward
