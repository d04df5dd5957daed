/*
 * Scans an outbox folder on a worker thread and pipes each finished mail to a command. The folder
 * itself is the queue, so nothing about waiting mails is kept in memory between passes. mutex_
 * covers only the wake and stop flags and is released during a pass, so Wake does not wait for a
 * running command; deliveryMutex_ keeps a caller's pass and the worker's from sending the same
 * mail twice.
 */
#include "server/mail_spool.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/log.h"
#include "server/mail_command.h"

namespace torchward {

namespace {

// How often mails the command refused are tried again.
constexpr std::chrono::seconds kRetryPeriod{30};
constexpr std::chrono::seconds kCommandLimit{60};

std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

MailSpool::MailSpool(std::filesystem::path outbox, std::vector<std::string> command)
    : outbox_(std::move(outbox)), command_(std::move(command)) {
  worker_ = std::thread([this] { Work(); });
}

// stopping_ is read only between passes, so the join waits for a pass under way: with three mails
// whose command hangs, about 3 × 60 s.
MailSpool::~MailSpool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void MailSpool::Wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  wake_.notify_one();
}

int MailSpool::DeliverWaiting() {
  std::lock_guard delivering(deliveryMutex_);
  std::error_code error;
  std::vector<std::filesystem::path> waiting;
  for (const auto& entry : std::filesystem::directory_iterator(outbox_, error)) {
    const std::string name = entry.path().filename().string();
    // Hidden files are mails still being written.
    if (entry.is_regular_file(error) && !name.starts_with(".") && name.ends_with(".eml")) {
      waiting.push_back(entry.path());
    }
  }
  std::sort(waiting.begin(), waiting.end());
  int delivered = 0;
  for (const std::filesystem::path& mail : waiting) {
    const std::string failure = RunMailCommand(command_, ReadWhole(mail), kCommandLimit);
    if (!failure.empty()) {
      engine::Log::Error("torchward-server: the mail command did not take " +
                         mail.filename().string() + ": " + failure);
      continue;
    }
    const std::filesystem::path sent = outbox_ / "sent";
    std::filesystem::create_directories(sent, error);
    std::filesystem::rename(mail, sent / mail.filename(), error);
    if (error) {
      // Left in place it would be sent again; better that than lost.
      engine::Log::Error("torchward-server: cannot move the sent mail " + mail.filename().string() +
                         ": " + error.message());
    }
    ++delivered;
  }
  return delivered;
}

void MailSpool::Work() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // Cleared before the pass, not after it: a Wake during delivery then stays set and ends the
    // wait at once, so a mail the scan missed is not left for the 30 s retry.
    woken_ = false;
    lock.unlock();
    DeliverWaiting();
    lock.lock();
    wake_.wait_for(lock, kRetryPeriod, [this] { return woken_ || stopping_; });
  }
}

}  // namespace torchward
