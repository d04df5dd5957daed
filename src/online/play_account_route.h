#pragma once

#include <string>
#include <vector>

namespace torchward {

class BackendLink;

// Which account a currency move or a statistic post belongs to, and whether it can go now.
// A call counts the play of one account and goes only to it, once its copy of the profile is
// reconciled; until then it waits among the owed calls, so that no answer a faulty server
// gives to a failed login can cost it.
class PlayAccountRoute {
 public:
  explicit PlayAccountRoute(const BackendLink& link) : link_(link) {}

  // The account the player's play belongs to now: the one reconciled in this start, else the
  // one the profile was last reconciled with; empty before any.
  std::string PlayAccount() const;
  // Whether a call made for `account` can go now: signed in to it, its copy reconciled.
  bool CanSendFor(const std::string& account) const;
  // The accounts whose owed calls go to `account`: its own, and those made before the profile
  // met any account when it is the first one.
  std::vector<std::string> OwedTo(const std::string& account) const;

 private:
  const BackendLink& link_;
};

}  // namespace torchward
