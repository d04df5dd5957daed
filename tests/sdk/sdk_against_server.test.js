// The official PlayFab Node.js SDK, unchanged, plays the game's Client API calls against our
// torchward-server over TLS: logins, the session ticket it carries, user data, currencies,
// statistics and the board around a player, display names, title data and recovery mail.
// Each check reads the SDK's own callback (error, result), so a reply the SDK would misjudge
// fails here. run_sdk_tests.sh starts the server and sets the variables read below.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const childProcess = require("node:child_process");
const fs = require("node:fs");
const { PlayFab, PlayFabClient } = require("playfab-sdk");

const serverUrl = requiredEnv("TORCHWARD_SERVER_URL");
const titleId = requiredEnv("TORCHWARD_TITLE_ID");
const titleData = JSON.parse(process.env.TORCHWARD_TITLE_DATA || "null");
const outbox = process.env.TORCHWARD_OUTBOX || "";

// A productionUrl that starts with "http" is taken whole instead of https://<titleId> +
// ".playfabapi.com", so no name needs resolving and the SDK's files stay as shipped.
PlayFab.settings.titleId = titleId;
PlayFab.settings.productionUrl = serverUrl;

const isoMillis = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/;

function requiredEnv(name) {
  const value = process.env[name];
  if (!value) {
    throw new Error(`${name} is not set: run this through run_sdk_tests.sh`);
  }
  return value;
}

// Calls one SDK operation and settles with what its callback got. The request is copied first
// because the SDK writes TitleId into the object it is given.
function call(operation, request) {
  const sent = { ...request };
  return new Promise((resolve) => {
    PlayFabClient[operation](sent, (error, result) => resolve({ operation, sent, error, result }));
  });
}

// The same, through the SDK's transport with the headers chosen here, for what its typed
// calls refuse to send (no ticket, a ticket of our own).
function rawCall(operation, request, ticket) {
  return new Promise((resolve) => {
    PlayFab.MakeRequest(
      `${PlayFab.GetServerUrl()}/Client/${operation}`,
      request,
      ticket === undefined ? null : "X-Authorization",
      ticket === undefined ? null : ticket,
      (error, result) => resolve({ operation, sent: request, error, result }),
    );
  });
}

function describeCall(outcome) {
  return (
    `${outcome.operation} sent ${JSON.stringify(outcome.sent)}; ` +
    `SDK error ${JSON.stringify(outcome.error)}; SDK result ${JSON.stringify(outcome.result)}`
  );
}

// The SDK's success: no error, an envelope with code 200 and a data member. Returns data.
function expectOk(outcome) {
  assert.equal(outcome.error, null, `expected success: ${describeCall(outcome)}`);
  assert.equal(outcome.result.code, 200, describeCall(outcome));
  assert.equal(outcome.result.status, "OK", describeCall(outcome));
  assert.equal(typeof outcome.result.data, "object", describeCall(outcome));
  return outcome.result.data;
}

// The SDK's failure: no result, and its error object carries the service's code and name.
function expectError(outcome, httpCode, errorCode, errorName) {
  assert.equal(outcome.result, null, `expected ${errorName}: ${describeCall(outcome)}`);
  assert.ok(outcome.error, describeCall(outcome));
  assert.equal(outcome.error.code, httpCode, describeCall(outcome));
  assert.equal(outcome.error.errorCode, errorCode, describeCall(outcome));
  assert.equal(outcome.error.error, errorName, describeCall(outcome));
  assert.equal(typeof outcome.error.errorMessage, "string", describeCall(outcome));
  return outcome.error;
}

async function loginDevice(deviceId) {
  return expectOk(
    await call("LoginWithAndroidDeviceID", { AndroidDeviceId: deviceId, CreateAccount: true }),
  );
}

const heroDevice = "sdk-device-hero";
const rivalDevice = "sdk-device-rival";
const heroName = "sdk_hero";
const heroPassword = "correct horse 42";
const heroEmail = "sdk.hero@example.com";
const players = {};

test("a call before any login is refused by the SDK and by the server", async () => {
  assert.equal(PlayFabClient.IsClientLoggedIn(), false);
  assert.throws(() => PlayFabClient.GetUserData({}, () => {}), /Must be logged in/);

  expectError(await rawCall("GetUserData", {}), 401, 1074, "NotAuthenticated");
  expectError(await rawCall("GetUserData", {}, "not-a-ticket"), 401, 1100, "InvalidSessionTicket");
});

test("LoginWithAndroidDeviceID creates the account once, then finds it", async () => {
  const first = await loginDevice(heroDevice);
  assert.equal(first.NewlyCreated, true);
  assert.match(first.PlayFabId, /\S/);
  assert.match(first.SessionTicket, /\S/);
  assert.equal(first.LastLoginTime, undefined, "a first login has no previous login");
  assert.match(first.EntityToken.EntityToken, /\S/);
  assert.match(first.EntityToken.TokenExpiration, isoMillis);
  assert.equal(first.EntityToken.Entity.Type, "title_player_account");
  assert.match(first.EntityToken.Entity.Id, /\S/);
  assert.equal(PlayFabClient.IsClientLoggedIn(), true);

  const again = await loginDevice(heroDevice);
  assert.equal(again.NewlyCreated, false);
  assert.equal(again.PlayFabId, first.PlayFabId);
  assert.match(again.LastLoginTime, isoMillis);
  players.hero = first.PlayFabId;

  expectError(
    await call("LoginWithAndroidDeviceID", { AndroidDeviceId: "sdk-nobody", CreateAccount: false }),
    400,
    1001,
    "AccountNotFound",
  );
});

test("a login for another title is refused", async () => {
  PlayFab.settings.titleId = `${titleId}X`;
  try {
    const outcome = await call("LoginWithAndroidDeviceID", {
      AndroidDeviceId: heroDevice,
      CreateAccount: true,
    });
    expectError(outcome, 400, 1004, "InvalidTitleId");
  } finally {
    PlayFab.settings.titleId = titleId;
  }
});

test("the SDK carries the ticket: user data writes add up and DataVersion grows", async () => {
  await loginDevice(heroDevice);
  const empty = expectOk(await call("GetUserData", {}));
  assert.deepEqual(empty.Data, {});
  assert.equal(empty.DataVersion, 0);

  assert.equal(expectOk(await call("UpdateUserData", { Data: { A: "1", B: "2" } })).DataVersion, 1);
  assert.equal(expectOk(await call("UpdateUserData", { Data: { B: "3", C: "4" } })).DataVersion, 2);
  const removed = expectOk(
    await call("UpdateUserData", { Data: { A: null }, KeysToRemove: ["C"] }),
  );
  assert.equal(removed.DataVersion, 3);

  const mine = expectOk(await call("GetUserData", { PlayFabId: players.hero }));
  assert.deepEqual(Object.keys(mine.Data), ["B"]);
  assert.equal(mine.Data.B.Value, "3");
  assert.equal(mine.Data.B.Permission, "Private");
  assert.match(mine.Data.B.LastUpdated, isoMillis);
  assert.equal(mine.DataVersion, 3);

  const picked = expectOk(await call("GetUserData", { Keys: ["B", "A"] }));
  assert.deepEqual(Object.keys(picked.Data), ["B"]);

  expectOk(await call("UpdateUserData", { Data: { Shown: "yes" }, Permission: "Public" }));
});

test("currencies: the starting balances, Add and Subtract with their balance changes", async () => {
  await loginDevice(heroDevice);
  const start = expectOk(await call("GetUserInventory", {}));
  assert.deepEqual(start.Inventory, []);
  assert.deepEqual(start.VirtualCurrency, { GM: 0, DV: 3 });

  const added = expectOk(
    await call("AddUserVirtualCurrency", { VirtualCurrency: "GM", Amount: 50 }),
  );
  const { PlayFabId, VirtualCurrency, BalanceChange, Balance } = added;
  assert.deepEqual(
    { PlayFabId, VirtualCurrency, BalanceChange, Balance },
    { PlayFabId: players.hero, VirtualCurrency: "GM", BalanceChange: 50, Balance: 50 },
  );
  const spent = expectOk(
    await call("SubtractUserVirtualCurrency", { VirtualCurrency: "GM", Amount: 20 }),
  );
  assert.equal(spent.BalanceChange, -20);
  assert.equal(spent.Balance, 30);
  const watched = expectOk(
    await call("SubtractUserVirtualCurrency", { VirtualCurrency: "DV", Amount: 1 }),
  );
  assert.equal(watched.Balance, 2);

  const after = expectOk(await call("GetUserInventory", {}));
  assert.deepEqual(after.VirtualCurrency, { GM: 30, DV: 2 });
  const refill = after.VirtualCurrencyRechargeTimes.DV;
  assert.equal(refill.RechargeMax, 3);
  assert.ok(refill.SecondsToRecharge > 0, JSON.stringify(refill));
  assert.match(refill.RechargeTime, isoMillis);

  expectError(
    await call("AddUserVirtualCurrency", { VirtualCurrency: "XX", Amount: 1 }),
    400,
    1051,
    "InvalidVirtualCurrency",
  );
  expectError(
    await call("AddUserVirtualCurrency", { VirtualCurrency: "GM", Amount: 0 }),
    400,
    1000,
    "InvalidParams",
  );
});

test("AddUsernamePassword, then LoginWithPlayFab reaches the same account", async () => {
  await loginDevice(heroDevice);
  const linked = expectOk(
    await call("AddUsernamePassword", {
      Username: heroName,
      Password: heroPassword,
      Email: heroEmail,
    }),
  );
  assert.equal(linked.Username, heroName);

  const login = expectOk(
    await call("LoginWithPlayFab", { Username: heroName, Password: heroPassword }),
  );
  assert.equal(login.PlayFabId, players.hero);
  assert.equal(login.NewlyCreated, false);
  assert.match(login.SessionTicket, /\S/);
  assert.equal(login.EntityToken.Entity.Type, "title_player_account");
  // The password login's ticket is the one the SDK now sends.
  const data = expectOk(await call("GetUserData", {}));
  assert.equal(data.Data.B.Value, "3");

  expectError(
    await call("LoginWithPlayFab", { Username: heroName, Password: "wrong password" }),
    400,
    1003,
    "InvalidUsernameOrPassword",
  );
  expectError(
    await call("LoginWithPlayFab", { Username: "sdk_nobody", Password: heroPassword }),
    400,
    1001,
    "AccountNotFound",
  );
});

test("another player sees only the public keys", async () => {
  players.rival = (await loginDevice(rivalDevice)).PlayFabId;
  assert.notEqual(players.rival, players.hero);
  const theirs = expectOk(await call("GetUserData", { PlayFabId: players.hero }));
  assert.deepEqual(Object.keys(theirs.Data), ["Shown"]);
  assert.equal(theirs.Data.Shown.Value, "yes");
  assert.equal(theirs.Data.Shown.Permission, "Public");
});

test("UpdateUserTitleDisplayName: a name is held once, whatever its case", async () => {
  await loginDevice(heroDevice);
  const named = expectOk(await call("UpdateUserTitleDisplayName", { DisplayName: "Torchbearer" }));
  assert.equal(named.DisplayName, "Torchbearer");

  await loginDevice(rivalDevice);
  expectError(
    await call("UpdateUserTitleDisplayName", { DisplayName: "TORCHBEARER" }),
    400,
    1058,
    "NameNotAvailable",
  );
  expectError(
    await call("UpdateUserTitleDisplayName", { DisplayName: "ab" }),
    400,
    1000,
    "InvalidParams",
  );
  expectOk(await call("UpdateUserTitleDisplayName", { DisplayName: "Rival" }));
});

test("GetLeaderboardAroundPlayer ranks two players from 0, highest first", async () => {
  const post = (name, value) =>
    call("UpdatePlayerStatistics", { Statistics: [{ StatisticName: name, Value: value }] });
  const board = async (name) =>
    expectOk(
      await call("GetLeaderboardAroundPlayer", { StatisticName: name, MaxResultsCount: 100 }),
    );
  const ranks = (data) => data.Leaderboard.map((e) => [e.Position, e.PlayFabId, e.StatValue]);

  await loginDevice(heroDevice);
  assert.deepEqual(expectOk(await post("RecordCoinsInMatch", 100)), {});
  await loginDevice(rivalDevice);
  expectOk(await post("RecordCoinsInMatch", 250));
  // RecordCoinsInMatch keeps the best value: a lower post changes nothing.
  expectOk(await post("RecordCoinsInMatch", 40));

  const seenByRival = await board("RecordCoinsInMatch");
  assert.deepEqual(ranks(seenByRival), [
    [0, players.rival, 250],
    [1, players.hero, 100],
  ]);
  assert.deepEqual(
    seenByRival.Leaderboard.map((e) => e.DisplayName),
    ["Rival", "Torchbearer"],
  );
  assert.equal(typeof seenByRival.Version, "number");

  await loginDevice(heroDevice);
  assert.deepEqual(ranks(await board("RecordCoinsInMatch")), ranks(seenByRival));
  assert.equal(seenByRival.NextReset ?? null, null, "RecordCoinsInMatch never resets");
  // Nobody has posted to the weekly board yet; it resets, so it says when.
  const weekly = await board("WeeklyCoins");
  assert.deepEqual(weekly.Leaderboard, []);
  assert.match(weekly.NextReset, isoMillis);

  // A tie goes to whoever reached the value first. The server keeps that time to the second,
  // so the tying post waits for the next one.
  await new Promise((resolve) => setTimeout(resolve, 1100));
  expectOk(await post("RecordCoinsInMatch", 250));
  assert.deepEqual(ranks(await board("RecordCoinsInMatch")), [
    [0, players.rival, 250],
    [1, players.hero, 250],
  ]);

  assert.deepEqual((await board("NoSuchStatistic")).Leaderboard, []);
});

test("GetTitleData returns the title's entries, all or by key", async () => {
  await loginDevice(heroDevice);
  const all = expectOk(await call("GetTitleData", {}));
  // The runner's config file sets the entries; without one the server has the game's own.
  if (titleData) {
    assert.deepEqual(all.Data, titleData);
  }
  assert.equal(typeof all.Data.VersionAnd, "string");
  const keys = Object.keys(all.Data);
  if (keys.length > 0) {
    const one = expectOk(await call("GetTitleData", { Keys: [keys[0], "NoSuchKey"] }));
    assert.deepEqual(one.Data, { [keys[0]]: all.Data[keys[0]] });
  }
});

test("SendAccountRecoveryEmail answers success for a known and an unknown address", async () => {
  const before = outbox ? listOutbox() : [];
  const recover = (email) => call("SendAccountRecoveryEmail", { TitleId: titleId, Email: email });
  assert.deepEqual(expectOk(await recover(heroEmail)), {});
  assert.deepEqual(expectOk(await recover("nobody@example.com")), {});
  expectError(await recover("not-an-address"), 400, 1005, "InvalidEmailAddress");
  if (outbox) {
    assert.equal(listOutbox().length, before.length + 1, "one mail, for the known address only");
  }
});

function listOutbox() {
  return fs.existsSync(outbox) ? fs.readdirSync(outbox) : [];
}

test("without our CA the SDK refuses the server's certificate", () => {
  const env = { ...process.env };
  delete env.NODE_EXTRA_CA_CERTS;
  const probe = `
    const { PlayFab, PlayFabClient } = require("playfab-sdk");
    PlayFab.settings.titleId = ${JSON.stringify(titleId)};
    PlayFab.settings.productionUrl = ${JSON.stringify(serverUrl)};
    PlayFabClient.LoginWithAndroidDeviceID({ AndroidDeviceId: "sdk-probe", CreateAccount: true },
      (error, result) => console.log(JSON.stringify({ error, result })));`;
  const run = childProcess.spawnSync(process.execPath, ["-e", probe], {
    cwd: __dirname,
    env,
    encoding: "utf8",
  });
  assert.equal(run.status, 0, run.stderr);
  const { error, result } = JSON.parse(run.stdout);
  assert.equal(result, null);
  assert.equal(error.errorCode, 2, JSON.stringify(error));
  assert.match(error.errorMessage, /certificate/i);
});
