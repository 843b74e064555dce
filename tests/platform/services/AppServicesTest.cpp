/*
 * Checks AppServices against the real system: environment variables, folders on disk and child
 * processes, with a DebugLog catching each message it writes. A test builds its own AppServices on
 * the fixture's log, calls it, then compares both the returned state and the exact log lines. The
 * link tests go further and let it start a program, either a small script written into the
 * temporary folder or a name that does not exist. Those that start one must wait for it to finish
 * before reading what it wrote.
 */
#include "platform/services/AppServices.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/DebugLog.h"

#include "support/TestFiles.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

using vantrel::testing::TempDir;

using vantrel::testing::readAll;

// Sets (or unsets, for nullopt) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied before apply() runs, because setenv may invalidate the pointer
    // getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    apply(value);
  }
  // A variable that was not set before is unset again rather than left as an empty string.
  ~ScopedEnv() { apply(old_); }

 private:
  void apply(const std::optional<std::string>& v) {
    if (v) {
      ::setenv(name_, v->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // Only the pointer is kept, so the name must outlive this object; the callers pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Waits for the started openers to finish (they are tiny scripts).
bool openersFinish(AppServices& app) {
  // The steady clock keeps the limit at 20 seconds even if the system time is changed meanwhile.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (app.runningOpeners() != 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class AppServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { log.setEcho(false); }
  TempDir dir;
  DebugLog log;
};

TEST_F(AppServicesTest, DefaultDataDirFollowsXdgThenHome) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg;
    std::string expected;
  };
  // An empty or relative XDG value counts as unset, so the path falls back to .local/share under
  // HOME.
  const Case cases[] = {
      {"xdg set", "/data/xdg", "/data/xdg/vantrel"},
      {"xdg unset", std::nullopt, "/home/ana/.local/share/vantrel"},
      {"xdg empty", "", "/home/ana/.local/share/vantrel"},
      {"xdg relative is ignored", "rel/dir", "/home/ana/.local/share/vantrel"},
  };
  ScopedEnv home("HOME", "/home/ana");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(AppServices::defaultDataDir(), fs::path(c.expected));
  }
}

TEST_F(AppServicesTest, SetDataDirCreatesItOrLogsWhyNot) {
  AppServices app(&log);
  EXPECT_TRUE(app.dataDir().empty());
  const fs::path nested = dir.path / "a" / "b" / "vantrel";
  EXPECT_TRUE(app.setDataDir(nested));
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_EQ(app.dataDir(), nested);
  EXPECT_TRUE(log.lines().empty());

  // The temporary stream closes at the end of this statement, so the file exists before it is used
  // as a parent folder. A plain file in the path makes creation fail whatever the user's
  // permissions.
  std::ofstream(dir.path / "file") << "x";
  const fs::path blocked = dir.path / "file" / "vantrel";
  EXPECT_FALSE(app.setDataDir(blocked));
  // The path is taken over even though creating it failed.
  EXPECT_EQ(app.dataDir(), blocked);
  ASSERT_EQ(log.lines().size(), 1u);
  // rfind with position 0 tests for a prefix; the system's own reason after the colon is left
  // open.
  EXPECT_EQ(log.lines()[0].rfind("Error: Could not create data directory " + blocked.string() + ": ", 0), 0u);

  // The data directory itself is a file: said as such.
  log.clear();
  EXPECT_FALSE(app.setDataDir(dir.path / "file"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "Error: Could not create data directory " + (dir.path / "file").string() +
                                ": it exists and is not a folder");
}

TEST_F(AppServicesTest, DesktopDefaultsAndPlainState) {
  AppServices app(&log);
  EXPECT_EQ(app.platform(), PlatformKind::Editor);
  EXPECT_EQ(app.screenWidth(), 1920);
  EXPECT_EQ(app.screenHeight(), 1080);
  EXPECT_EQ(app.sleepTimeout(), AppServices::kSleepSystem);
  EXPECT_FALSE(app.pointerLocked());
  EXPECT_FALSE(app.quitRequested());

  app.setScreenSize(0, 600);  // ignored, logged
  EXPECT_EQ(app.screenWidth(), 1920);
  EXPECT_EQ(log.lines().size(), 1u);
  app.setScreenSize(800, 600);
  EXPECT_EQ(app.screenWidth(), 800);
  EXPECT_EQ(app.screenHeight(), 600);

  app.vibrate();
  app.vibrate();
  app.quit();
  EXPECT_EQ(app.vibrateCount(), 2);
  EXPECT_TRUE(app.quitRequested());
}

TEST_F(AppServicesTest, HeadlessOpenLinkRecordsAndLogsOnly) {
  AppServices app(&log);
  app.openLink("https://play.example/app?id=1");
  // An empty link is neither recorded nor logged, so both lists below hold one entry.
  app.openLink("");
  EXPECT_EQ(app.openedLinks(), std::vector<std::string>{"https://play.example/app?id=1"});
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Open link: https://play.example/app?id=1"});
  EXPECT_EQ(app.runningOpeners(), 0u);
}

TEST_F(AppServicesTest, OpenerGetsTheUrlAsOneUntouchedArgumentAndIsReaped) {
  const fs::path out = dir.path / "argv.txt";
  const fs::path pwned = dir.path / "pwned";
  const fs::path script = dir.path / "opener.sh";
  {
    // The inner scope closes the script before it is started; Linux refuses to execute a file
    // still open for writing.
    std::ofstream s(script);
    s << "#!/bin/sh\n"
      << "{ echo \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '" << out.string() << "'\n";
  }
  fs::permissions(script, fs::perms::owner_all);

  // Split at its spaces, the url would give a count above 1; run by a shell, its touch commands
  // would create the pwned file.
  const std::string url = "https://x.example/a b;touch " + pwned.string() + " $(touch " + pwned.string() +
                          ") `touch " + pwned.string() + "` 'q' \"dq\" *";
  AppServices app(&log);
  app.setOpener(script.string());
  app.openLink(url);
  ASSERT_TRUE(openersFinish(app));

  EXPECT_EQ(readAll(out), "1\n[" + url + "]\n");
  EXPECT_FALSE(fs::exists(pwned)) << "a shell interpreted the url";
  EXPECT_EQ(app.openedLinks(), std::vector<std::string>{url});
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Open link: " + url});
  // Reaped: no zombie child is left behind.
  errno = 0;
  // With WNOHANG, a child still running would give 0 and a finished one its pid. Only a process
  // with no children left gets -1 with ECHILD.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(AppServicesTest, MissingOpenerProgramIsLoggedAndTheLinkStaysRecorded) {
  AppServices app(&log);
  app.setOpener("vantrel-no-such-opener-program");
  app.openLink("https://x.example");
  EXPECT_EQ(app.openedLinks().size(), 1u);
  // The link line comes first and the error second; the assert guards the index below.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[1], "Error: Could not start link opener vantrel-no-such-opener-program: No such file or directory");
  EXPECT_EQ(app.runningOpeners(), 0u);
}

}  // namespace
}  // namespace vantrel
