// Kills around wins, seen from outside: the real app is killed with SIGKILL at a random moment
// around a real lock pick win and started again on the same file. After every start no win the
// app had answered for is missing, none is counted twice, and the play count still matches the
// counters. tools/scripts/kill_wins.sh runs many more rounds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "shell/game_data.h"
#include "tests/e2e/automation_client.h"
#include "tests/e2e/lock_pick_player.h"
#include "tests/e2e/monkey.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kRoundsInSuite = 4;

// The lock pick's counters and the play count, as a dump shows them.
struct Wins {
  int playCount = 0;
  int counts[3] = {0, 0, 0};  // in the order of kDifficulties: Relax, Hard, Impossible
};

Wins WinsIn(const json& dump) {
  Wins wins;
  wins.playCount = dump["prefs"]["ints"].value("playCount", 0);
  const json counts = SavedCounts(dump, "LockPick");
  int i = 0;
  for (DifficultyType d : kDifficulties)
    wins.counts[i++] = counts.value(DifficultyCountKey(d), 0);
  return wins;
}

// What the app has answered for: the counts of the last dump, which came after the command that
// won had answered, and the winning taps sent since, whose wins may or may not have been saved.
struct Tally {
  Wins answered;
  int unconfirmed = 0;

  bool Observe(AutomationClient& app, json& dump) {
    dump = app.Send("dump");
    if (!dump.value("ok", false))
      return false;
    const Wins now = WinsIn(dump);
    unconfirmed = std::max(0, unconfirmed - (now.playCount - answered.playCount));
    answered = now;
    return true;
  }
};

bool Sent(AutomationClient& app, const std::string& command) {
  return app.Send(command).value("ok", false);
}

// One lock pick win from the menu, the pins read from the dump and solved row by row.
// `beforeWinningTap` runs just before the tap that opens the lock. False once the app stops
// answering.
bool PlayLockPickWin(AutomationClient& app, const char* difficulty, Tally& tally,
                     const std::function<void()>& beforeWinningTap) {
  json dump;
  if (!Sent(app, "tap-on LockPick") || !Sent(app, std::string("tap-on ") + difficulty) ||
      !Sent(app, "wait 0.7") || !tally.Observe(app, dump))
    return false;
  const Lock lock = ReadLock(dump);
  if (lock.pins < LockPickLevels::kMinPins) {
    ADD_FAILURE() << "no lock pick game after choosing " << difficulty;
    return false;
  }
  std::vector<std::pair<int, int>> plan;  // row, pin
  for (int row = 0; row < 2; ++row) {
    const auto solution = lockpick::ShortestSolution(lock.pins, lock.down[row]);
    if (!solution) {
      ADD_FAILURE() << "row " << row + 1 << " cannot be opened";
      return false;
    }
    for (int index : *solution)
      plan.emplace_back(row, index);
  }
  for (size_t i = 0; i < plan.size(); ++i) {
    // A pin moves as it goes up or down, so each tap aims from a fresh dump.
    const json* pin = FindObject(dump, PinName(plan[i].first, plan[i].second));
    if (!pin) {
      ADD_FAILURE() << "no pin " << PinName(plan[i].first, plan[i].second);
      return false;
    }
    const auto [x, y] = ScreenCentre(*pin);
    if (i + 1 == plan.size()) {
      beforeWinningTap();
      ++tally.unconfirmed;
    }
    if (!Sent(app, "tap " + std::to_string(x) + " " + std::to_string(y)) ||
        !Sent(app, "wait 0.6") || !tally.Observe(app, dump))
      return false;
  }
  EXPECT_EQ(tally.unconfirmed, 0) << "the win answered but the dump does not count it";
  return Sent(app, "wait 1.5") && Sent(app, "tap-on WinContinue") && Sent(app, "frames 2");
}

// Kills the app once its delay has passed; the app is not reaped before Join, so its pid cannot
// have gone to another process.
class Killer {
 public:
  void Arm(pid_t pid, Clock::duration delay) {
    if (thread_.joinable())
      return;
    thread_ = std::thread([pid, delay] {
      std::this_thread::sleep_for(delay);
      ::kill(pid, SIGKILL);
    });
  }
  void Join() {
    if (thread_.joinable())
      thread_.join();
  }
  ~Killer() { Join(); }

 private:
  std::thread thread_;
};

// A returning player: every counted game won once at Relax and two wins more in the play count
// than the counters hold (an older file's count, kept as it was).
void WriteReturningPlayer(const std::filesystem::path& folder) {
  WritePrefs(folder,
             {{"playCount", GameData::kGameTypeCount + 1},
              {"fistStartPrefs", 1},
              {"storyEnd", 1},
              {"Story", 1}},
             EveryCountedGameWonOnce());
}

int EnvInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : fallback;
}

TEST(KillWinsE2E, NoAnsweredWinIsLostWhenTheAppIsKilledAroundWins) {
  const char* seedText = std::getenv("TB_KILL_SEED");
  const uint64_t seed = seedText ? std::strtoull(seedText, nullptr, 10) : std::random_device{}();
  const int rounds = EnvInt("TB_KILL_ROUNDS", kRoundsInSuite);
  SCOPED_TRACE(testing::Message() << "replay: TB_KILL_SEED=" << seed << " TB_KILL_ROUNDS=" << rounds
                                  << " build/asan/tb_tests --gtest_filter=KillWinsE2E.*");
  Random rng(seed);
  TempFolder prefs;
  WriteReturningPlayer(prefs.Path());

  auto app = std::make_unique<AutomationClient>(prefs.Path());
  json dump = app->Send("dump");
  ASSERT_TRUE(dump.value("ok", false)) << dump.dump();
  const int slack = PlayCountSlack(dump["prefs"]);
  ASSERT_EQ(slack, 2);
  Tally tally;
  tally.answered = WinsIn(dump);

  // One win unkilled sets the window: kills fall from the winning tap to twice as long as it took
  // from there to the dump that counted the win, so before, during and after its save.
  Clock::time_point winningTap;
  ASSERT_TRUE(PlayLockPickWin(*app, "Relax", tally, [&] { winningTap = Clock::now(); }));
  const Clock::duration window = 2 * (Clock::now() - winningTap);
  ASSERT_EQ(tally.answered.playCount, GameData::kGameTypeCount + 2);

  int kills = 0;
  int inFlight = 0;  // kills that landed between a winning tap and the dump that showed it
  int inFlightSaved = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const char* difficulty = DifficultyName(kDifficulties[rng.Range(0, 3)]);
    const auto delay = std::chrono::duration_cast<Clock::duration>(window * rng.Value());
    Killer killer;
    const pid_t pid = app->Pid();
    // Win after win until the kill lands (a long delay falls in the next game).
    while (PlayLockPickWin(*app, difficulty, tally, [&] { killer.Arm(pid, delay); })) {
    }
    killer.Arm(pid, Clock::duration::zero());  // stopped before its winning tap: a failure above
    killer.Join();
    const int status = app->WaitForExit();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the app ended on its own, status " << status;
    ++kills;

    app = std::make_unique<AutomationClient>(prefs.Path());
    dump = app->Send("dump");
    ASSERT_EQ(CheckInvariants(dump, prefs.Path(), slack), "");
    const Wins stored = WinsIn(dump);
    ASSERT_GE(stored.playCount, tally.answered.playCount) << "an answered win was lost";
    for (int d = 0; d < 3; ++d)
      ASSERT_GE(stored.counts[d], tally.answered.counts[d])
          << "lost at " << DifficultyName(kDifficulties[d]);
    ASSERT_LE(stored.playCount, tally.answered.playCount + tally.unconfirmed)
        << "more wins than were played";
    if (tally.unconfirmed > 0) {
      ++inFlight;
      inFlightSaved += stored.playCount > tally.answered.playCount;
    }
    tally.answered = stored;
    tally.unconfirmed = 0;
  }
  EXPECT_EQ(kills, rounds);
  EXPECT_EQ(app->Quit(), 0);
  RecordProperty("kills", kills);
  RecordProperty("killsWithAWinInFlight", inFlight);
  RecordProperty("ofThoseSaved", inFlightSaved);
  RecordProperty("wins", tally.answered.playCount - (GameData::kGameTypeCount + 1));
}

}  // namespace
}  // namespace tb::e2e
