// The vantrel executable: `vantrel play` runs the game, `vantrel run` runs scenario files.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/BundleCheck.h"
#include "app/GameTypes.h"
#include "app/ScenarioRunner.h"
#include "platform/services/AppServices.h"
#include "platform/audio/AudioOutput.h"
#include "platform/content/SceneManager.h"
#include "platform/runtime/Engine.h"
#include "platform/window/GameWindow.h"

namespace {

const char* kUsage =
    "usage: vantrel [play] [--bundle missions|driving] [--data-dir DIR] [--touch] [--headless]\n"
    "       vantrel run [--bundle B] [--data-dir DIR] [--quiet] [--window] SCENARIO...\n"
    "       vantrel check [--bundle B]\n"
    "every command also takes --content DIR: the folder the bundles come from\n";

// The parsed command line, with "play" as the command when none is named. `options` goes to the
// scenario runner as a whole, and play() and the check command also take the bundle and content
// folder from it. `touch` and `headless` matter to play() alone, `files` to the run command alone.
struct Args {
  std::string command = "play";
  vantrel::ScenarioOptions options;
  std::vector<std::string> files;
  bool touch = false;
  bool headless = false;
};

// Fills *a from left to right, so a repeated option keeps its last value. Options are not matched
// against the command: "check --touch" parses, and the flag has no effect. False means a message
// has already been printed.
bool parseArgs(int argc, char** argv, Args* a) {
  int i = 1;
  // Only the first argument can be the command, and only when it does not start with a dash.
  // "vantrel a.scn" therefore names a command "a.scn", which main() rejects.
  if (i < argc && argv[i][0] != '-') a->command = argv[i++];
  for (; i < argc; ++i) {
    std::string arg = argv[i];
    // An option that needs a value but stands last fails the i + 1 test and falls through to the
    // unknown option branch. The value is taken as it is, even when it starts with a dash.
    if ((arg == "--bundle" || arg == "--data-dir" || arg == "--content") && i + 1 < argc) {
      std::string v = argv[++i];
      if (arg == "--bundle") a->options.bundle = v;
      else if (arg == "--content") a->options.contentRoot = v;
      else a->options.dataDir = v;
    } else if (arg == "--quiet") {
      a->options.echoLog = false;
    } else if (arg == "--window") {
      a->options.window = true;
    } else if (arg == "--touch") {
      a->touch = true;
    } else if (arg == "--headless") {
      a->headless = true;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      // Ends the process here, so --help wins over whatever follows it, but not over a bad option
      // before it.
      std::exit(0);
    } else if (!arg.empty() && arg[0] == '-') {
      std::cerr << "vantrel: unknown option " << arg << "\n" << kUsage;
      return false;
    } else {
      a->files.push_back(arg);
    }
  }
  return true;
}

// The scene a bundle starts with: the first scene its demo loads, else "Splash".
std::string firstScene(const std::filesystem::path& demo) {
  // A demo that is missing or unreadable makes the first getline fail, which leads to "Splash" as
  // well.
  std::ifstream in(demo);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string cmd, name;
    // Matches `load` as the first word only, so indented lines count while "# load X" does not. A
    // `load` without a name is passed over and the search goes on.
    if (words >> cmd && cmd == "load" && words >> name) return name;
  }
  return "Splash";
}

// The game in a window; false when no window could be opened (the caller plays headless).
bool playInWindow(const Args& a, const std::filesystem::path& demo, int* status) {
  vantrel::EngineConfig config;
  config.dataDir = a.options.dataDir.empty() ? vantrel::AppServices::defaultDataDir() : a.options.dataDir;
  config.contentRoot = a.options.contentRoot;
  config.bundle = a.options.bundle;
  config.echoLog = a.options.echoLog;
  // Local to this function, so when no window opens the engine is gone before play() starts the
  // scenario runner on the same data directory.
  vantrel::Engine engine(config);
  engine.app().setOpener("xdg-open");
  // With touch emulation the game believes it runs on a phone and shows the phone controls.
  engine.app().setPlatform(a.touch ? vantrel::PlatformKind::Device : vantrel::PlatformKind::Editor);
  vantrel::WindowOptions options;
  options.touchEmulation = a.touch;
  std::string why;
  std::unique_ptr<vantrel::GameWindow> window = vantrel::GameWindow::open(engine, options, &why);
  if (!window) {
    std::cout << "Cannot open the window (" << why << "): playing the " << a.options.bundle << " demo headless.\n";
    return false;
  }
  vantrel::AudioOutput::open(engine);
  std::string scene = firstScene(demo);
  if (!engine.scenes().loadSceneNow(scene, vantrel::LoadMode::Single, &why)) {
    std::cerr << "vantrel: " << why << "\n";
    *status = 1;
    // True although the load failed: the window did open, so play() must return status 1 and not
    // go on to the headless demo.
    return true;
  }
  window->run();
  // Leaving the scope closes the window, then the engine, which writes the preferences.
  vantrel::AudioOutput::close(engine);
  *status = 0;
  return true;
}

// Plays in a window when there is a display, else the bundle's demo scenario headless.
int play(Args& a) {
  // The folder given with --content wins over the one set at build time. With the bundle
  // "missions" the demo is then missions/demo.scn inside it.
  std::filesystem::path content = a.options.contentRoot.empty() ? std::filesystem::path(VANTREL_CONTENT_DIR)
                                                                 : a.options.contentRoot;
  std::filesystem::path demo = content / a.options.bundle / "demo.scn";
  if (!std::filesystem::is_directory(content / a.options.bundle)) {
    std::cerr << "vantrel: no bundle '" << a.options.bundle << "' in " << content.string() << "\n";
    return 1;
  }
  int status = 0;
  if (!a.headless && vantrel::GameWindow::displayAvailable()) {
    // On false the reason has been printed, and control goes on to the headless demo below, the
    // same path that --headless and a missing display take.
    if (playInWindow(a, demo, &status)) return status;
  } else if (a.headless) {
    std::cout << "Playing the " << a.options.bundle << " demo headless.\n";
  } else {
    std::cout << "No display found: playing the " << a.options.bundle << " demo headless.\n";
  }
  // Checked only here because the headless game needs the demo; in a window a missing one just
  // means starting at "Splash".
  if (!std::filesystem::exists(demo)) {
    std::cerr << "vantrel: bundle '" << a.options.bundle << "' has no demo (" << demo.string() << ")\n";
    return 1;
  }
  // The game keeps its preferences and save file where the player's data lives.
  if (a.options.dataDir.empty()) a.options.dataDir = vantrel::AppServices::defaultDataDir();
  std::error_code ec;
  // Relative to the current directory, which keeps the path short in the output: from /work,
  // /work/content/missions/demo.scn becomes content/missions/demo.scn. The error_code overload
  // does not throw on a file system error, and the full path is used then.
  std::filesystem::path shown = std::filesystem::relative(demo, ec);
  if (ec || shown.empty()) shown = demo;
  vantrel::ScenarioRunner runner(a.options, std::cout);
  return vantrel::ScenarioRunner::exitStatus(runner.runFiles({shown.string()}));
}

}  // namespace

// Exit status 2 means the command line was wrong, and 1 that a check found problems or play could
// not start. For scenario files the runner's exitStatus decides.
int main(int argc, char** argv) {
  Args a;
  if (!parseArgs(argc, argv, &a)) return 2;
  // Done once, before any command builds an engine or checks a bundle.
  vantrel::registerGameTypes();
  if (a.command == "run") {
    if (a.files.empty()) {
      std::cerr << kUsage;
      return 2;
    }
    // The options go on unchanged, so an empty data directory stays empty here, whereas play()
    // fills in the player's own.
    vantrel::ScenarioRunner runner(a.options, std::cout);
    return vantrel::ScenarioRunner::exitStatus(runner.runFiles(a.files));
  }
  if (a.command == "play") return play(a);
  if (a.command == "check") {
    vantrel::BundleCheckOptions check;
    check.bundle = a.options.bundle;
    check.contentRoot = a.options.contentRoot;
    int problems = vantrel::checkBundle(check, std::cout);
    std::cout << "checked bundle " << check.bundle << ": " << problems << (problems == 1 ? " problem\n" : " problems\n");
    // The count is not returned itself, since POSIX systems keep only the low 8 bits of an exit
    // status: 256 problems would read as 0.
    return problems == 0 ? 0 : 1;
  }
  std::cerr << "vantrel: unknown command " << a.command << "\n" << kUsage;
  return 2;
}
