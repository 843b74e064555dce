#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vantrel {

class DebugLog;

// What the platform reports itself as: a phone or tablet, or the desktop editor.
enum class PlatformKind { Device, Editor };

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait, PortraitUpsideDown, AutoRotation };

// The app's services towards the operating system: data directory, platform identity, screen
// state, pointer lock, opening links, vibration and quitting. Mostly plain state that the
// window (when there is one) honours and headless runs only keep.
//
// Messages go to the DebugLog given at construction, or to stderr when there is none.
class AppServices {
 public:
  // Values of sleepTimeout(): never dim the screen / use the system setting.
  static constexpr int kSleepNever = -1;
  static constexpr int kSleepSystem = -2;

  explicit AppServices(DebugLog* log = nullptr);
  // Reaps opener processes that have finished; never waits for running ones.
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  // $XDG_DATA_HOME/vantrel when XDG_DATA_HOME is set to an absolute path, else
  // $HOME/.local/share/vantrel (the password database's home when HOME is unset).
  static std::filesystem::path defaultDataDir();
  // Sets the data directory and creates it (with parents). Returns false and logs one line
  // when it cannot be created; the path is kept anyway. Empty until set.
  bool setDataDir(std::filesystem::path dir);
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // Whether files written to the data directory are synced to disk (EngineConfig::syncData).
  bool dataSynced() const { return dataSynced_; }
  void setDataSynced(bool on) { dataSynced_ = on; }

  PlatformKind platform() const { return platform_; }
  void setPlatform(PlatformKind kind) { platform_ = kind; }

  // Screen size in pixels, 1920x1080 until set. Sizes below 1 are ignored (one log line).
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void setScreenSize(int width, int height);

  ScreenOrientation orientation() const { return orientation_; }
  void setOrientation(ScreenOrientation o) { orientation_ = o; }

  // Seconds until the screen dims, or kSleepNever / kSleepSystem (the default).
  int sleepTimeout() const { return sleepTimeout_; }
  void setSleepTimeout(int value) { sleepTimeout_ = value; }

  bool pointerLocked() const { return pointerLocked_; }
  void setPointerLocked(bool locked) { pointerLocked_ = locked; }
  // Whether the pointer is drawn (the window hides the system cursor when it is not).
  bool pointerVisible() const { return pointerVisible_; }
  void setPointerVisible(bool visible) { pointerVisible_ = visible; }

  // Records the link, logs "Open link: <url>" and, when an opener program is set, starts it
  // as `program url` (searched on PATH, no shell, stdin and stdout on /dev/null) without
  // waiting for it. Finished openers are reaped here and in the destructor. An empty url does
  // nothing. A program that cannot be started is logged; the link stays recorded.
  void openLink(const std::string& url);
  const std::vector<std::string>& openedLinks() const { return openedLinks_; }
  // Program that opens links ("xdg-open" in the window build); empty = record only.
  void setOpener(std::string program) { opener_ = std::move(program); }
  const std::string& opener() const { return opener_; }
  // Reaps finished openers and returns how many are still running.
  std::size_t runningOpeners();

  void vibrate() { ++vibrateCount_; }
  int vibrateCount() const { return vibrateCount_; }

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  enum class Severity { Info, Warning, Error };
  void report(Severity severity, const std::string& line) const;

  DebugLog* log_;
  std::filesystem::path dataDir_;
  bool dataSynced_ = true;
  PlatformKind platform_ = PlatformKind::Editor;
  int screenWidth_ = 1920;
  int screenHeight_ = 1080;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
  int sleepTimeout_ = kSleepSystem;
  bool pointerLocked_ = false;
  bool pointerVisible_ = true;
  std::vector<std::string> openedLinks_;
  std::string opener_;
  std::vector<int> openerPids_;  // started and not yet reaped
  int vibrateCount_ = 0;
  bool quitRequested_ = false;
};

}  // namespace vantrel
