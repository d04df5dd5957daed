// The game killed in the middle of a run, as a phone kills it in the background: the real
// program plays a script fed through a pipe, is killed with SIGKILL in the middle of a turn,
// and the run it saved at the end of the turn before is continued in a fresh game on its data
// directory. (The menu's continue button is not there yet: the fresh game is this test's own,
// and continues through ContinueSavedRun as that button will.)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "driver/headless_driver.h"
#include "driver/run_resume_support.h"
#include "driver/script_command.h"
#include "screens/game_over_scene.h"
#include "screens/game_scene.h"
#include "screens/menu_scene.h"
#include "screens/run_keeper.h"
#include "support/game_fixture.h"

extern char** environ;

namespace torchward {
namespace {

using Json = nlohmann::json;

// The game as a separate process whose standard input and output are pipes of this test.
class PipedGame {
 public:
  PipedGame(const std::filesystem::path& data, const std::filesystem::path& errors) {
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "no pipes";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::vector<std::string> command = {TORCHWARD_BINARY, "--headless", "--data-dir",
                                              data.string(),    "--seed",     "4",
                                              "--script",       "-"};
    std::vector<char*> argv;
    for (const std::string& argument : command) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
      ADD_FAILURE() << "cannot start " << argv[0];
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    toGame_ = in[1];
    fromGame_ = out[0];
  }
  ~PipedGame() {
    Kill();
    close(toGame_);
    close(fromGame_);
  }
  PipedGame(const PipedGame&) = delete;
  PipedGame& operator=(const PipedGame&) = delete;

  void Send(const std::string& line) {
    const std::string text = line + "\n";
    ASSERT_EQ(write(toGame_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // The next line the game prints; empty after half a minute of silence or at its end.
  std::string ReadLine() {
    while (buffered_.find('\n') == std::string::npos) {
      pollfd ready{.fd = fromGame_, .events = POLLIN, .revents = 0};
      if (poll(&ready, 1, 30'000) <= 0) {
        return {};
      }
      char chunk[4096];
      const ssize_t got = read(fromGame_, chunk, sizeof chunk);
      if (got <= 0) {
        return {};
      }
      buffered_.append(chunk, static_cast<std::size_t>(got));
    }
    const std::size_t end = buffered_.find('\n');
    std::string line = buffered_.substr(0, end);
    buffered_.erase(0, end + 1);
    return line;
  }
  Json State() {
    Send("state");
    const std::string line = ReadLine();
    EXPECT_FALSE(line.empty()) << "the game answered no state";
    return line.empty() ? Json() : Json::parse(line);
  }
  // Kills the game at once and returns how it ended.
  int Kill() {
    if (pid_ <= 0) {
      return -1;
    }
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int toGame_ = -1;
  int fromGame_ = -1;
  std::string buffered_;
};

TEST(KilledGame, ContinuesTheRunSavedAtTheEndOfTheLastTurn) {
  // A write to the game after it died must fail, not end this test.
  signal(SIGPIPE, SIG_IGN);
  testing::TemporaryDirectory folder;
  const std::filesystem::path data = folder.Path() / "data";
  Json saved;
  {
    PipedGame game(data, folder.Path() / "stderr.txt");
    for (const char* line : {"profile tutorialDone true", "scene Game", "frames 3"}) {
      game.Send(line);
    }
    for (const std::string& line : testing::SomeTurns()) {
      game.Send(line);
    }
    saved = game.State();
    ASSERT_FALSE(saved.is_null()) << testing::ReadBytes(folder.Path() / "stderr.txt").value_or("");
    ASSERT_FALSE(saved["busy"].get<bool>());
    ASSERT_EQ(saved["screen"]["runTurns"], 5);
    // The next turn is under way when the game is killed: a walk, its card sliding in.
    const auto [row, column] = testing::NeighbourOfHero(saved);
    const std::string place = std::to_string(row) + " " + std::to_string(column);
    game.Send("deal " + place + " empty");
    game.Send("tap " + place);
    game.Send("frames 20");
    const Json midTurn = game.State();
    ASSERT_TRUE(midTurn["busy"].get<bool>());
    ASSERT_NE(testing::RunOf(midTurn)["cards"], testing::RunOf(saved)["cards"]);
    const int status = game.Kill();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }
  ASSERT_TRUE(std::filesystem::exists(data / "run.json"));

  testing::GameFixture fresh;
  for (const auto& file : std::filesystem::directory_iterator(data)) {
    std::filesystem::copy(file.path(), fresh.dataDir.Path() / file.path().filename());
  }
  fresh.runtime.Scenes().Register("Menu", BuildMenuScene);
  fresh.runtime.Scenes().Register("Game", BuildGameScene);
  fresh.runtime.Scenes().Register("GameOver", BuildGameOverScene);
  ASSERT_TRUE(SavedRunExists());
  ContinueSavedRun(fresh.runtime);
  fresh.runtime.StepFrames(3);
  std::ostringstream out;
  HeadlessDriver(fresh.runtime, out).Run(PrintState{});
  const Json restored = Json::parse(out.str());
  EXPECT_EQ(testing::RunOf(restored), testing::RunOf(saved));
}

}  // namespace
}  // namespace torchward
