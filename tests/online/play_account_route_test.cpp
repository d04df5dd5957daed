// Which account a currency move or a statistic post belongs to, and when it may go: only to
// the account signed in whose copy is reconciled; the calls made before the profile met any
// account go to the first one it meets.
#include "online/play_account_route.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "online/backend_link.h"
#include "online/playfab_profile_mirror.h"
#include "online/profile_lineage.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::GameFixture;

struct RouteCase {
  const char* name;
  bool signedIn;
  const char* reconciled;      // the account reconciled in this start
  const char* profileAccount;  // the account the profile was last reconciled with
  const char* call;            // the account a call was made for
  bool canSend;
  const char* playAccount;
  std::vector<std::string> owedTo;  // whose owed calls go to the call's account
};

void PrintTo(const RouteCase& c, std::ostream* os) {
  *os << c.name;
}

class PlayAccountRouteTest : public ::testing::TestWithParam<RouteCase> {
 protected:
  ~PlayAccountRouteTest() override { PlayFabProfileMirror::reconciledPlayFabId.clear(); }

  GameFixture game;
};

TEST_P(PlayAccountRouteTest, SendsOnlyToTheReconciledAccountSignedIn) {
  const RouteCase& c = GetParam();
  game.api->loggedIn = c.signedIn;
  PlayFabProfileMirror::reconciledPlayFabId = c.reconciled;
  ProfileLineage lineage;
  lineage.account = c.profileAccount;
  StoreProfileLineage(game.dataDir.Path(), lineage);
  const engine::Component& owner =
      game.runtime.ActiveScene().CreateNode("owner").AddComponent<engine::Component>();
  const BackendLink link(owner);
  const PlayAccountRoute route(link);

  EXPECT_EQ(route.CanSendFor(c.call), c.canSend);
  EXPECT_EQ(route.PlayAccount(), c.playAccount);
  EXPECT_EQ(route.OwedTo(c.call), c.owedTo);
}

INSTANTIATE_TEST_SUITE_P(
    Situations, PlayAccountRouteTest,
    ::testing::Values(
        RouteCase{"Offline", false, "A", "A", "A", false, "A", {"A", ""}},
        RouteCase{"SignedInBeforeTheReconciliation", true, "", "A", "A", false, "A", {"A", ""}},
        RouteCase{"SignedInAndReconciled", true, "A", "A", "A", true, "A", {"A", ""}},
        RouteCase{"MadeForAnotherAccount", true, "B", "B", "A", false, "B", {"A"}},
        RouteCase{"BeforeAnyAccount", true, "", "", "A", false, "", {"A", ""}}),
    [](const ::testing::TestParamInfo<RouteCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace torchward
