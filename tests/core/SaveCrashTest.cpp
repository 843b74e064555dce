// A crash during a save loses nothing: a child process saves the game and flushes the
// preference store round after round, reporting each finished round through a pipe, and is
// killed with SIGKILL at a random moment. Afterwards both files must load undamaged and
// hold the last finished round or the one that was under way, never anything older, mixed
// or damaged. Runs: VANTREL_CRASH_RUNS (default 120); the seed is fixed, so a failure
// repeats.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <thread>

#include "core/CoreTypes.h"
#include "core/GameData.h"
#include "core/SaveLoadData.h"
#include "platform/prefs/PrefStore.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kKey = "Coins";

// The state of round n: the coins, a level unlocked per round and a text that grows, so that
// a file mixing two rounds could not pass for either.
GameData gameOfRound(int n) {
  GameData d;
  d.m_PlayerData.PlayerCoins = n;
  d.CurrentLevel = n % 10;
  d.m_EpisodeData[0]->m_LevelData[static_cast<size_t>(n % 10)]->Unlock = true;
  d.m_WeaponData.m_Weapons[1]->Weapon[4] = nullptr;  // an empty slot, as players' files have
  return d;
}

// One round: the save file, then the preference store.
void saveRound(Engine& engine, int n) {
  SaveLoadData::SaveData(gameOfRound(n));
  engine.prefs().setInt(kKey, n);
  engine.prefs().setString("Note", std::string(static_cast<size_t>(n % 97) + 1, 'x'));
  engine.prefs().flush();
}

// In the child: rounds 1, 2, ... until killed, each reported when finished.
[[noreturn]] void saveForever(Engine& engine, int report) {
  for (int n = 1;; ++n) {
    saveRound(engine, n);
    if (::write(report, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(3);
  }
}

int lastReported(int pipe, int last) {
  int n = 0;
  while (::read(pipe, &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
  return last;
}

TEST(SaveCrash, AKillDuringASaveLosesNothing) {
  registerCoreTypes();
  testing::TempDir dir;
  auto engine = std::make_unique<Engine>(testing::configIn(dir));
  saveRound(*engine, 0);
  const fs::path saveFile = SaveLoadData::FilePath();
  const fs::path prefsFile = engine->prefs().file();
  ASSERT_FALSE(prefsFile.empty());

  // How long a round takes here: kills are spread over a few rounds from the child's start
  // (at most 20 ms, so that a slow disk keeps the test quick; kills then land in round 1).
  const auto t0 = Clock::now();
  for (int i = 0; i < 5; ++i) saveRound(*engine, 0);
  const auto round = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0) / 5;
  const long window = std::clamp<long>(4 * round.count(), 200, 20000);

  const char* env = std::getenv("VANTREL_CRASH_RUNS");
  const int runs = env ? std::max(1, std::atoi(env)) : 120;
  std::mt19937 random(20261223);
  std::uniform_int_distribution<long> delay(0, window);
  int midWrite = 0, losses = 0, finishedRounds = 0;
  for (int run = 0; run < runs; ++run) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::cout.flush();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      saveForever(*engine, fds[1]);
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own: " << status;
    // Each child starts from round 0 on disk; 0 when it finished no round.
    const int finished = lastReported(fds[0], 0);
    ::close(fds[0]);
    finishedRounds += finished;
    std::error_code ec;
    midWrite += fs::exists(saveFile.string() + ".tmp", ec) || fs::exists(prefsFile.string() + ".tmp", ec);

    // The next start of the game: the save file and the preferences as a new run reads them.
    engine->log().clear();
    std::string damage;
    const auto loaded = SaveLoadData::LoadData(&damage);
    PrefStore prefs(&engine->log());
    prefs.open(prefsFile);
    const int coins = loaded ? loaded->m_PlayerData.PlayerCoins : -1;
    const int pref = prefs.getInt(kKey, -1);
    // The round under way may have finished writing before the kill, but not reported it.
    auto kept = [&](int v) { return v == finished || v == finished + 1; };
    const bool ok = loaded && damage.empty() && *loaded == gameOfRound(coins) && kept(coins) && kept(pref) &&
                    prefs.getString("Note") == std::string(static_cast<size_t>(pref % 97) + 1, 'x') &&
                    engine->log().lines().empty();
    if (!ok) {
      ++losses;
      ADD_FAILURE() << "run " << run << ": finished round " << finished << ", save file holds "
                    << (loaded ? std::to_string(coins) : "nothing (" + damage + ")") << ", preferences hold " << pref;
    }
    // The next child starts from round 0 again (the store first reads what the child left,
    // so that writing 0 is a change it flushes).
    engine->prefs().open(prefsFile);
    saveRound(*engine, 0);
  }
  std::cout << "crash during save: " << runs << " runs (kills within " << window << " us of the start), " << midWrite
            << " killed with a file half written, " << finishedRounds << " rounds finished, " << losses << " losses\n";
  EXPECT_EQ(losses, 0);
  EXPECT_GT(midWrite, 0) << "no kill landed inside a write: the window of " << window << " us is wrong";
}

}  // namespace
}  // namespace vantrel
