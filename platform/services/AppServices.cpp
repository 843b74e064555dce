#include "platform/services/AppServices.h"

#include <fcntl.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/services/DebugLog.h"

extern char** environ;

namespace vantrel {

namespace fs = std::filesystem;

AppServices::AppServices(DebugLog* log) : log_(log) {}

AppServices::~AppServices() { runningOpeners(); }

void AppServices::report(Severity severity, const std::string& line) const {
  if (log_) {
    switch (severity) {
      case Severity::Info: log_->log(line); break;
      case Severity::Warning: log_->warning(line); break;
      case Severity::Error: log_->error(line); break;
    }
    return;
  }
  // The same prefixes DebugLog adds, so a line reads alike on both routes.
  const char* prefix = severity == Severity::Warning ? "Warning: " : severity == Severity::Error ? "Error: " : "";
  std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
}

fs::path AppServices::defaultDataDir() {
  // Relative values of XDG_DATA_HOME are invalid by the XDG rules and are ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    return fs::path(xdg) / "vantrel";
  }
  std::string home;
  // An empty HOME counts as unset.
  if (const char* h = std::getenv("HOME"); h && h[0] != '\0') {
    home = h;
  } else {
    char buffer[4096];
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r() also returns 0 when the user has no entry, so found must be tested too. pw_dir
    // points into buffer and is copied before that goes away.
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir) {
      home = found->pw_dir;
    }
  }
  return fs::path(home) / ".local" / "share" / "vantrel";
}

bool AppServices::setDataDir(fs::path dir) {
  dataDir_ = std::move(dir);
  std::error_code ec;
  fs::create_directories(dataDir_, ec);
  if (ec || !fs::is_directory(dataDir_, ec)) {
    // A file (or anything else) in the folder's place is said as such, not as the error of
    // the first file the game then fails to read there.
    std::error_code statEc;
    const auto kind = fs::status(dataDir_, statEc).type();
    const bool taken = kind != fs::file_type::not_found && kind != fs::file_type::directory && !statEc;
    report(Severity::Error, "Could not create data directory " + dataDir_.string() + ": " +
                                (taken ? std::string("it exists and is not a folder")
                                 : ec  ? ec.message()
                                       : std::string("not a directory")));
    return false;
  }
  return true;
}

void AppServices::setScreenSize(int width, int height) {
  // One bad dimension rejects both: 0x1080 leaves the old size whole.
  if (width < 1 || height < 1) {
    report(Severity::Warning,
           "Screen size " + std::to_string(width) + "x" + std::to_string(height) + " ignored");
    return;
  }
  screenWidth_ = width;
  screenHeight_ = height;
}

std::size_t AppServices::runningOpeners() {
  std::erase_if(openerPids_, [](int pid) {
    int status = 0;
    // WNOHANG gives 0 for a running opener, which stays listed. Asking for each pid separately
    // leaves the process's other children alone.
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    // r == pid: it finished and is reaped now; r == -1: it is no child of ours any more.
    return r == pid || (r == -1 && errno != EINTR);
  });
  return openerPids_.size();
}

void AppServices::openLink(const std::string& url) {
  if (url.empty()) return;
  runningOpeners();
  openedLinks_.push_back(url);
  report(Severity::Info, "Open link: " + url);
  if (opener_.empty()) return;
#ifdef __EMSCRIPTEN__
  // In the browser the page opens the link in a new tab, web addresses only (a javascript:
  // or data: link must not run in the page).
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    report(Severity::Error, "Not opened (not a web address): " + url);
    return;
  }
  EM_ASM({
    if (typeof window !== 'undefined') window.open(UTF8ToString($0), '_blank', 'noopener');
  }, url.c_str());
  return;
#endif

  // The url goes to the program as one argument, untouched: no shell ever sees it.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = opener_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    report(Severity::Error, "Could not start link opener " + opener_ + ": " + std::strerror(rc));
    return;
  }
  openerPids_.push_back(pid);
}

}  // namespace vantrel
