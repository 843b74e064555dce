// The vantrel executable: `vantrel play` runs the game, `vantrel run` runs scenario files.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/BundleCheck.h"
#include "app/GameTypes.h"
#include "app/ScenarioRunner.h"
#include "platform/services/AppServices.h"

namespace {

const char* kUsage =
    "usage: vantrel [play] [--bundle missions|driving] [--data-dir DIR]\n"
    "       vantrel run [--bundle B] [--data-dir DIR] [--quiet] SCENARIO...\n"
    "       vantrel check [--bundle B] [--content DIR]\n";

struct Args {
  std::string command = "play";
  vantrel::ScenarioOptions options;
  std::vector<std::string> files;
};

bool parseArgs(int argc, char** argv, Args* a) {
  int i = 1;
  if (i < argc && argv[i][0] != '-') a->command = argv[i++];
  for (; i < argc; ++i) {
    std::string arg = argv[i];
    if ((arg == "--bundle" || arg == "--data-dir" || arg == "--content") && i + 1 < argc) {
      std::string v = argv[++i];
      if (arg == "--bundle") a->options.bundle = v;
      else if (arg == "--content") a->options.contentRoot = v;
      else a->options.dataDir = v;
    } else if (arg == "--quiet") {
      a->options.echoLog = false;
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
  return true;
}

bool hasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// Until the window exists, playing runs the bundle's demo scenario headless.
int play(Args& a) {
  std::filesystem::path content = a.options.contentRoot.empty() ? std::filesystem::path(VANTREL_CONTENT_DIR)
                                                                 : a.options.contentRoot;
  std::filesystem::path demo = content / a.options.bundle / "demo.scn";
  if (hasDisplay())
    std::cout << "The window is not built yet: playing the " << a.options.bundle << " demo headless.\n";
  else
    std::cout << "No display found: playing the " << a.options.bundle << " demo headless.\n";
  if (!std::filesystem::exists(demo)) {
    std::cerr << "vantrel: bundle '" << a.options.bundle << "' has no demo (" << demo.string() << ")\n";
    return 1;
  }
  // The game keeps its preferences and save file where the player's data lives.
  if (a.options.dataDir.empty()) a.options.dataDir = vantrel::AppServices::defaultDataDir();
  std::error_code ec;
  std::filesystem::path shown = std::filesystem::relative(demo, ec);
  if (ec || shown.empty()) shown = demo;
  vantrel::ScenarioRunner runner(a.options, std::cout);
  return vantrel::ScenarioRunner::exitStatus(runner.runFiles({shown.string()}));
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (!parseArgs(argc, argv, &a)) return 2;
  vantrel::registerGameTypes();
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
