// The vantrel executable: `vantrel play` runs the game, `vantrel run` runs scenario files.
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/BundleCheck.h"
#include "app/GameTypes.h"
#include "app/PageProbe.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioSyntax.h"
#include "app/SceneReload.h"
#include "app/SessionRecorder.h"
#include "platform/services/AppServices.h"
#include "platform/audio/AudioOutput.h"
#include "platform/content/SceneManager.h"
#include "platform/runtime/Engine.h"
#include "platform/window/GameWindow.h"

namespace {

// Set by SIGINT or SIGTERM while the window plays: the game then ends as if the window were
// closed, so the preferences and a --record recording are still written.
volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int) { stopRequested = 1; }

const char* kUsage =
    "usage: vantrel [play] [--bundle missions|driving] [--data-dir DIR] [--touch] [--headless] [--record FILE.scn]\n"
    "                     [--scene NAME]\n"
    "       vantrel run [--bundle B] [--data-dir DIR] [--quiet] [--window|--watch] [--record FILE.scn] SCENARIO...\n"
    "       vantrel check [--bundle B]\n"
    "every command also takes --content DIR: the folder the bundles come from\n";

struct Args {
  std::string command = "play";
  vantrel::ScenarioOptions options;
  std::vector<std::string> files;
  bool touch = false;
  bool headless = false;
  std::string scene;  // play: the scene the window starts in (default: the demo's first)
};

bool parseArgs(int argc, char** argv, Args* a) {
  int i = 1;
  if (i < argc && argv[i][0] != '-') a->command = argv[i++];
  for (; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--bundle" || arg == "--data-dir" || arg == "--content" || arg == "--record" || arg == "--scene") {
      if (i + 1 >= argc) {
        std::cerr << "vantrel: option " << arg << " needs a value\n" << kUsage;
        return false;
      }
      std::string v = argv[++i];
      if (arg == "--bundle") a->options.bundle = v;
      else if (arg == "--scene") a->scene = v;
      else if (arg == "--record") a->options.recordTo = v;
      else if (arg == "--content") a->options.contentRoot = v;
      else a->options.dataDir = v;
    } else if (arg == "--quiet") {
      a->options.echoLog = false;
    } else if (arg == "--window") {
      a->options.window = true;
    } else if (arg == "--watch") {
      a->options.window = a->options.watch = true;
    } else if (arg == "--touch") {
      a->touch = true;
    } else if (arg == "--headless") {
      a->headless = true;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else if (!arg.empty() && arg[0] == '-') {
      std::cerr << "vantrel: unknown option " << arg << "\n" << kUsage;
      return false;
    } else {
      a->files.push_back(arg);
    }
  }
  // The bundle is a folder inside the content folder, never a path out of it.
  if (std::string why; !vantrel::plainBundleName(a->options.bundle, &why)) {
    std::cerr << "vantrel: --bundle: " << why << "\n";
    return false;
  }
  return true;
}

// The scene a bundle starts with: the first scene its demo loads, else "Splash".
std::string firstScene(const std::filesystem::path& demo) {
  std::ifstream in(demo);
  for (std::string line; std::getline(in, line);) {
    // Read as the scenario language reads it, so a quoted name ("Main Menu") comes out whole.
    std::vector<vantrel::Token> words;
    std::string why;
    if (vantrel::tokenize(line, &words, &why) && words.size() == 2 && words[0].text == "load") return words[1].text;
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
  vantrel::Engine engine(config);
  engine.app().setOpener("xdg-open");
  // With touch emulation the game believes it runs on a phone and shows the phone controls.
  engine.app().setPlatform(a.touch ? vantrel::PlatformKind::Device : vantrel::PlatformKind::Editor);
  // Every window session is recorded from its start, so that F9 can write it at any point
  // (a replay must start from the same state the session did). The recorder starts once the
  // window has its size.
  std::unique_ptr<vantrel::SessionRecorder> recorder;
  bool f9Recording = false;
  vantrel::WindowOptions options;
  options.touchEmulation = a.touch;
  vantrel::SceneReload reload;
  options.beforeFrame = [&](float dt) {
    if (stopRequested) engine.app().quit();
    if (reload.settling() && recorder) {
      std::vector<std::string> replay;
      reload.settle(engine, &replay);
      for (const auto& line : replay) recorder->command(line);
    }
    if (recorder) recorder->frame(dt);
  };
  options.resized = [&](int w, int h) {
    if (recorder) recorder->screen(w, h);
  };
  options.functionKey = [&](int number) {
    if (!recorder) return false;
    if (number == 5) {
      std::vector<std::string> replay;
      std::string error;
      if (!reload.reload(engine, &replay, &error)) engine.log().error("F5: " + error);
      for (const auto& line : replay) recorder->command(line);
      return true;
    }
    if (number == 9) {
      if (!f9Recording) {
        engine.log().log("Recording: F9 again writes the session to the data directory");
      } else {
        std::filesystem::path file =
            engine.app().dataDir() / vantrel::SessionRecorder::timestampedName(static_cast<long long>(std::time(nullptr)));
        std::string error;
        if (recorder->write(file, &error)) engine.log().log("Recorded the session to " + file.string());
        else engine.log().error(error);
      }
      f9Recording = !f9Recording;
      return true;
    }
    return false;
  };
  // From here a stop waits for the first frame, even while the window and the scene load.
  std::signal(SIGINT, requestStop);
  std::signal(SIGTERM, requestStop);
  std::string why;
  std::unique_ptr<vantrel::GameWindow> window = vantrel::GameWindow::open(engine, options, &why);
  if (!window) {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::cout << "Cannot open the window (" << why << "): playing the " << a.options.bundle << " demo headless.\n";
    return false;
  }
  vantrel::AudioOutput::open(engine);
  // A level designer can start in the scene being worked on.
  std::string scene = a.scene.empty() ? firstScene(demo) : a.scene;
  vantrel::SessionStart start;
  start.bundle = a.options.bundle;
  start.device = a.touch;
  start.screenWidth = engine.app().screenWidth();
  start.screenHeight = engine.app().screenHeight();
  start.firstScene = scene;
  recorder = std::make_unique<vantrel::SessionRecorder>(engine, start);

  if (!engine.scenes().loadSceneNow(scene, vantrel::LoadMode::Single, &why)) {
    std::cerr << "vantrel: " << why << "\n";
    *status = 1;
    return true;
  }
#ifdef __EMSCRIPTEN__
  // The page's tests ask the game where it draws its controls (Module.vantrelProbe).
  vantrel::PageProbe probe(engine);
  probe.install();
#endif
  window->run();
  *status = 0;
  if (!a.options.recordTo.empty()) {
    std::string error;
    if (recorder->write(a.options.recordTo, &error)) {
      std::cout << "Recorded " << recorder->frameCount() << " frames to " << a.options.recordTo.string() << "\n";
    } else {
      std::cerr << "vantrel: " << error << "\n";
      *status = 1;
    }
  }
  // Leaving the scope closes the window, then the engine, which writes the preferences.
  vantrel::AudioOutput::close(engine);
  return true;
}

// Plays in a window when there is a display, else the bundle's demo scenario headless.
int play(Args& a) {
  std::filesystem::path content = a.options.contentRoot.empty() ? std::filesystem::path(VANTREL_CONTENT_DIR)
                                                                 : a.options.contentRoot;
  std::filesystem::path demo = content / a.options.bundle / "demo.scn";
  std::error_code ec;
  if (!std::filesystem::is_directory(content / a.options.bundle, ec)) {
    std::cerr << "vantrel: no bundle '" << a.options.bundle << "' in " << content.string();
    if (ec && ec != std::errc::no_such_file_or_directory) std::cerr << " (" << ec.message() << ")";
    std::cerr << "\n";
    return 1;
  }
  int status = 0;
  if (!a.headless && vantrel::GameWindow::displayAvailable()) {
    if (playInWindow(a, demo, &status)) return status;
  } else if (a.headless) {
    std::cout << "Playing the " << a.options.bundle << " demo headless.\n";
  } else {
    std::cout << "No display found: playing the " << a.options.bundle << " demo headless.\n";
  }
  if (!std::filesystem::exists(demo, ec)) {
    std::cerr << "vantrel: bundle '" << a.options.bundle << "' has no demo (" << demo.string() << ")\n";
    return 1;
  }
  // The game keeps its preferences and save file where the player's data lives.
  if (a.options.dataDir.empty()) a.options.dataDir = vantrel::AppServices::defaultDataDir();
  std::filesystem::path shown = std::filesystem::relative(demo, ec);
  if (ec || shown.empty()) shown = demo;
  vantrel::ScenarioRunner runner(a.options, std::cout);
  return vantrel::ScenarioRunner::exitStatus(runner.runFiles({shown.string()}));
}

int runCommand(Args& a) {
  if (a.command == "run") {
    if (a.files.empty()) {
      std::cerr << kUsage;
      return 2;
    }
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
    return problems == 0 ? 0 : 1;
  }
  std::cerr << "vantrel: unknown command " << a.command << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (!parseArgs(argc, argv, &a)) return 2;
  vantrel::registerGameTypes();
  // A path the file system refuses (a name too long, a loop of links, a folder that is a
  // file) is one line naming it, never an abort.
  try {
    return runCommand(a);
  } catch (const std::filesystem::filesystem_error& e) {
    std::cerr << "vantrel: " << e.path1().string() << ": " << e.code().message() << "\n";
    return 1;
  }
}
