// The first case played in a child process that is killed (SIGKILL, no chance to flush) at a
// frame after one of the steps the game has acknowledged: a word it shows in the inventory or
// a word it shows in a blank. The child reports every acknowledged step over a pipe as it
// shows; the game started again on the data folder must hold every one of them, and the
// preference file must pass SQLite's integrity check.
//
// The trials are a fixed list: first one kill on the frame after each acknowledged step of the
// case (the earliest moment, when nothing else has been stored since), then kills at a random
// step and a random frame within a quarter second after it (seeded by the trial's number, so
// a failing trial is played the same way again). 50 trials in all, 500 with QV_LONG_TESTS=1.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/dynamictext/DTDropinLabel.h"
#include "host/scene/Component.h"
#include "host/scene/World.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"
#include "tests/host/platform/IntegrityCheck.h"

namespace e2e {
namespace {

constexpr const char* CASE = "chapter_01_scenario_01";
constexpr int TRIALS = 50;
constexpr int LONG_TRIALS = 500;
constexpr int MAX_FRAMES_AFTER = 15;  // a quarter second
constexpr std::size_t CHILDREN_AT_ONCE = 4;

// Kills the process in the Update of the first frame numbered `frame` or later.
class KillAtFrame : public host::Component {
 public:
  std::int64_t frame = -1;

 protected:
  void Update() override {
    if (frame >= 0 && host::World::Current().time().frameCount >= frame) kill(getpid(), SIGKILL);
  }
};

struct Trial {
  int number;
  int step;         // the acknowledged step after which the kill comes (0 = the first)
  int framesAfter;  // 1 = the next frame
};

std::string Describe(const Trial& t) {
  return "trial " + std::to_string(t.number) + " (kill " + std::to_string(t.framesAfter) +
         " frame(s) after acknowledged step " + std::to_string(t.step) + ")";
}

void WriteLine(int fd, const std::string& text) {
  const std::string line = text + "\n";
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = write(fd, line.data() + done, line.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::vector<std::string> ReadLines(int fd) {
  std::string all;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) all.append(buffer, static_cast<std::size_t>(n));
  std::vector<std::string> lines;
  std::istringstream in(all);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The child's whole life: play until the kill. Reports acknowledged steps and faults.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& folder, const std::vector<ScriptPlayer::Step>& steps,
                                  const Trial& trial, host::sdl2::SdlSpriteLoader& pictures, int fd) {
  GameSession game(folder, QV_CONTENT_DIR, &pictures);
  host::GameObject* holder = host::GameObject::Create("Kill");
  host::DontDestroyOnLoad(holder);
  auto* killer = holder->AddComponent<KillAtFrame>();
  ScriptPlayer player(game);
  int acknowledged = 0;
  player.onAcknowledged = [&](const std::string& what) {
    WriteLine(fd, what);
    if (acknowledged++ == trial.step) killer->frame = game.driver().world().time().frameCount + trial.framesAfter;
  };
  player.onFault = [fd](const std::string& what) { WriteLine(fd, "fault " + what); };
  player.Play(steps);
  // The case ended before the frame came: the kill lands now.
  kill(getpid(), SIGKILL);
  _exit(1);
}

class PlayThroughKilled : public ::testing::Test {
 protected:
  void SetUp() override {
    steps = ScriptPlayer::Read(ScriptPlayer::SolutionFile(CASE), [](const std::string& what) { ADD_FAILURE() << what; });
    ASSERT_FALSE(steps.empty());
    // How many steps the case acknowledges, played once to the end in this process (which
    // also reads every picture once, for all the games that follow).
    TempFolder folder;
    GameSession game(folder.path(), QV_CONTENT_DIR, &pictures);
    ScriptPlayer player(game);
    player.onAcknowledged = [this](const std::string&) { ++acknowledgedSteps; };
    ASSERT_TRUE(player.Play(steps));
    ASSERT_GT(acknowledgedSteps, 0);
  }

  std::vector<Trial> Trials() const {
    const char* longRun = std::getenv("QV_LONG_TESTS");
    const int count = longRun != nullptr && std::string(longRun) == "1" ? LONG_TRIALS : TRIALS;
    std::vector<Trial> trials;
    for (int i = 0; i < count; ++i) {
      if (i < acknowledgedSteps) {
        trials.push_back({i, i, 1});
        continue;
      }
      std::mt19937 random(static_cast<unsigned>(i));
      trials.push_back({i, std::uniform_int_distribution<int>(0, acknowledgedSteps - 1)(random),
                        std::uniform_int_distribution<int>(1, MAX_FRAMES_AFTER)(random)});
    }
    return trials;
  }

  // A trial being played by a child process.
  struct Child {
    Trial trial;
    std::unique_ptr<TempFolder> folder = std::make_unique<TempFolder>();
    pid_t pid = -1;
    int fd = -1;  // the read end of its pipe
  };

  Child Begin(const Trial& trial) {
    Child child{trial};
    int fds[2];
    if (pipe(fds) != 0) {
      ADD_FAILURE() << "no pipe";
      return child;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    child.pid = fork();
    if (child.pid < 0) {
      close(fds[0]);
      close(fds[1]);
      ADD_FAILURE() << "fork failed";
      return child;
    }
    if (child.pid == 0) {
      close(fds[0]);
      PlayUntilKilled(child.folder->path(), steps, trial, pictures, fds[1]);
    }
    close(fds[1]);
    child.fd = fds[0];
    return child;
  }

  // Waits for the child's end; returns the steps it acknowledged before it was killed.
  std::vector<std::string> End(Child& child) {
    if (child.pid < 0) return {};
    std::vector<std::string> lines = ReadLines(child.fd);
    close(child.fd);
    int status = 0;
    waitpid(child.pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << Describe(child.trial) << ": status " << status;
    return lines;
  }

  // The game started again on the child's data folder holds what it acknowledged.
  void Check(const Child& child, const std::vector<std::string>& acknowledged) {
    const Trial& trial = child.trial;
    const std::filesystem::path& folder = child.folder->path();
    std::string story;
    for (const std::string& line : acknowledged) story += "\n  " + line;
    for (const std::string& line : acknowledged) {
      if (line.rfind("fault ", 0) == 0) ADD_FAILURE() << Describe(trial) << ": the child's play failed: " << line;
    }
    ASSERT_EQ(qvtest::IntegrityCheck(PreferenceFile(folder)), "ok") << Describe(trial);

    GameSession again(folder, QV_CONTENT_DIR, &pictures);
    ASSERT_TRUE(again.Open(CASE)) << Describe(trial);
    again.driver().Frames(10);
    for (const std::string& line : acknowledged) {
      std::istringstream words(line);
      std::string kind, a, b, c;
      words >> kind >> a >> b >> c;
      if (kind == "word") {
        EXPECT_TRUE(ScriptPlayer::InSlots(a)) << Describe(trial) << ": " << a << " was lost; acknowledged:" << story;
      } else if (kind == "place") {
        const game::DTDropinLabel* blank = ScriptPlayer::Blank(a, b);
        ASSERT_NE(blank, nullptr) << Describe(trial) << ": no blank " << a << "/" << b;
        EXPECT_EQ(blank->textKey, c) << Describe(trial) << ": the placement " << line << " was lost; acknowledged:"
                                     << story;
      }
    }
  }

  host::sdl2::SdlSpriteLoader pictures;
  std::vector<ScriptPlayer::Step> steps;
  int acknowledgedSteps = 0;
};

TEST_F(PlayThroughKilled, EveryAcknowledgedStepSurvivesTheKill) {
  const std::vector<Trial> trials = Trials();
  // A few children play at once, and the next few play while this process checks the last:
  // a child is forked only while no game runs here, so it starts from a clean process.
  struct Played {
    std::vector<Child> children;
    std::vector<std::vector<std::string>> acknowledged;
  };
  const auto play = [&](std::size_t first) {
    Played batch;
    for (std::size_t i = first; i < trials.size() && i < first + CHILDREN_AT_ONCE; ++i) {
      batch.children.push_back(Begin(trials[i]));
    }
    return batch;
  };
  const auto finish = [&](Played& batch) {
    for (Child& child : batch.children) batch.acknowledged.push_back(End(child));
  };
  Played current = play(0);
  finish(current);
  for (std::size_t first = 0; first < trials.size(); first += CHILDREN_AT_ONCE) {
    Played next = play(first + CHILDREN_AT_ONCE);
    for (std::size_t i = 0; i < current.children.size() && !HasFailure(); ++i) {
      Check(current.children[i], current.acknowledged[i]);
    }
    finish(next);
    if (HasFailure()) return;  // one broken trial tells the story; the rest would repeat it
    current = std::move(next);
  }
}

}  // namespace
}  // namespace e2e
