/*
 * Turns a running engine's input and frame steps into scenario text, held in three parts: header_,
 * filled at construction; body_, which grows as frames pass; and pendingInput_, the lines waiting
 * for the next frame. Input events arrive through the engine's listener, while commands and screen
 * changes come from the caller; they share one queue, so their order is kept. frame() moves that
 * queue into body_ and counts equal frames into a run. write() joins the parts, and the run still
 * open, without changing them.
 */
#include "app/SessionRecorder.h"

#include <ctime>
#include <fstream>
#include <iterator>

#include "app/ScenarioText.h"
#include "driving/DriveScript.h"
#include "platform/prefs/PrefStore.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace vantrel {

namespace {

using scenario_text::number;
using scenario_text::token;
using scenario_text::vector;

const char* phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Canceled: return "canceled";
  }
  // Reached only by a value outside the phases listed above.
  return "moved";
}

std::filesystem::path saveFileOf(Engine& engine) { return engine.app().dataDir() / "Vantrel.Data"; }

// The stored values that say how far a player got, in either mode.
constexpr const char* kProgressInts[] = {"Coins", "UnlockLevel", "Activity", "TotalEarning", "UnlockedLevel", "Level"};

}  // namespace

SessionRecorder::SessionRecorder(Engine& engine, SessionStart start) : engine_(engine), start_(std::move(start)) {
  header_.push_back("# A play session recorded by vantrel: replay it with `vantrel run FILE`.");
  header_.push_back("bundle " + token(start_.bundle));
  // The mask drops the top bit, so the written seed is at most 2147483647: 0x80000005 is written
  // as 5.
  header_.push_back("seed " + std::to_string(start_.seed & 0x7fffffffu));
  header_.push_back(std::string("platform ") + (start_.device ? "device" : "editor"));
  header_.push_back("screen " + std::to_string(start_.screenWidth) + " " + std::to_string(start_.screenHeight));
  engine_.prefs().forEach([&](const std::string& key, const PrefStore::Value& v) {
    // The last branch takes whatever is neither int nor float as a string, and std::get throws if
    // it is not one, so a new kind of stored value needs a branch of its own.
    if (auto* i = std::get_if<int>(&v)) header_.push_back("pref int " + token(key) + " " + std::to_string(*i));
    else if (auto* f = std::get_if<float>(&v)) header_.push_back("pref float " + token(key) + " " + number(*f));
    else header_.push_back("pref string " + token(key) + " " + token(std::get<std::string>(v)));
  });
  // The bytes are kept in memory from the start, because the session may change the file on disk
  // before write() is called. hadSaveFile_ is separate from the bytes so that an empty save file
  // still counts as one.
  std::ifstream save(saveFileOf(engine_), std::ios::binary);
  if (save) {
    saveFile_.assign(std::istreambuf_iterator<char>(save), std::istreambuf_iterator<char>());
    hadSaveFile_ = true;
  }
  engine_.input().setListener([this](const InputEvent& e) { onInput(e); });
}

// The listener captured `this`, so it must be removed before the recorder goes. The engine is held
// by reference and has to outlive the recorder.
SessionRecorder::~SessionRecorder() { engine_.input().setListener({}); }

void SessionRecorder::onInput(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  switch (e.kind) {
    case Kind::Key: pendingInput_.push_back("key " + token(e.name) + (e.down ? " down" : " up")); break;
    case Kind::Button: pendingInput_.push_back("button " + token(e.name) + (e.down ? " down" : " up")); break;
    case Kind::Axis: {
      // The window sets every axis every frame; an axis keeps its value, so only changes count.
      auto [it, added] = lastAxis_.try_emplace(e.name, e.value);
      // try_emplace has already stored the value when the axis is new, so equality alone would
      // drop the first line. Values 0, 0, 0.5 on a new axis give two lines: 0, then 0.5.
      if (!added && it->second == e.value) break;
      it->second = e.value;
      pendingInput_.push_back("axis " + token(e.name) + " " + number(e.value));
      break;
    }
    case Kind::Pointer:
      // The flag lets the first position through even when it equals the initial lastPointer_.
      if (wrotePointer_ && lastPointer_.x == e.position.x && lastPointer_.y == e.position.y) break;
      wrotePointer_ = true;
      lastPointer_ = e.position;
      pendingInput_.push_back("pointer " + number(e.position.x) + " " + number(e.position.y));
      break;
    case Kind::PointerButton: {
      // The button goes down where the pointer was last put (injected this frame or before).
      Vector2 p = wrotePointer_ ? lastPointer_ : engine_.input().pointerPosition();
      wrotePointer_ = true;
      // Remembered because the button line carries the position too: a pointer event at the same
      // spot straight after it adds no line.
      lastPointer_ = p;
      pendingInput_.push_back("pointer " + number(p.x) + " " + number(p.y) + (e.down ? " down" : " up"));
      break;
    }
    case Kind::Touch:
      pendingInput_.push_back("touch " + std::to_string(e.id) + " " + phaseName(e.phase) + " " + number(e.position.x) +
                              " " + number(e.position.y));
      break;
    case Kind::Acceleration:
      if (wroteAccel_ && lastAccel_.x == e.acceleration.x && lastAccel_.y == e.acceleration.y &&
          lastAccel_.z == e.acceleration.z)
        break;
      wroteAccel_ = true;
      lastAccel_ = e.acceleration;
      pendingInput_.push_back("accel " + number(e.acceleration.x) + " " + number(e.acceleration.y) + " " +
                              number(e.acceleration.z));
      break;
  }
}

void SessionRecorder::command(const std::string& line) { pendingInput_.push_back(line); }

void SessionRecorder::screen(int width, int height) {
  pendingInput_.push_back("screen " + std::to_string(width) + " " + std::to_string(height));
}

void SessionRecorder::flushRun() {
  if (run_ > 0) body_.push_back("frames " + std::to_string(run_));
  run_ = 0;
}

// Equal frames are run-length encoded. Queued lines or a changed step close the current run first,
// so they land between the frames before and after them. Three frames with a step of 0.02 and a
// key pressed before the third give a dt line, "frames 2", the key line and an open run of 1.
// lastDt_ starts at -1, so the first real step is written as a change.
void SessionRecorder::frame(float dt) {
  if (frames_ == 0 && !start_.firstScene.empty()) body_.push_back("load " + token(start_.firstScene));
  if (!pendingInput_.empty() || dt != lastDt_) {
    flushRun();
    for (auto& line : pendingInput_) body_.push_back(std::move(line));
    pendingInput_.clear();
    if (dt != lastDt_) body_.push_back("dt " + number(dt));
    lastDt_ = dt;
  }
  ++run_;
  ++frames_;
}

// Reads the engine at the moment of the call, so each write() describes the state then. Keys and
// objects that are absent get no line, and the replay is not checked for them.
std::string SessionRecorder::closingExpectations() const {
  std::string out = "# The state the session ended in.\n";
  if (Scene* s = engine_.activeScene()) out += "expect scene " + token(s->name()) + "\n";
  const PrefStore& prefs = engine_.prefs();
  for (const char* key : kProgressInts)
    if (prefs.hasKey(key)) out += std::string("expect pref int ") + key + " " + std::to_string(prefs.getInt(key)) + "\n";
  if (prefs.hasKey("GameOver")) out += "expect pref string GameOver " + token(prefs.getString("GameOver")) + "\n";
  if (GameObject* player = engine_.findWithTag("Player"))
    out += "expect field #Player Transform.position " + vector(player->transform().position()) + "\n";
  if (auto* drive = engine_.findObjectOfType<DriveScript>())
    out += "expect field @DriveScript Transform.position " + vector(drive->transform().position()) + "\n";
  return out;
}

bool SessionRecorder::write(const std::filesystem::path& file, std::string* error) const {
  std::ofstream out(file, std::ios::trunc);
  if (!out) {
    *error = "cannot write " + file.string();
    return false;
  }
  for (const auto& line : header_) out << line << "\n";
  if (hadSaveFile_) {
    std::filesystem::path copy = file;
    // Appends to the name without a separator: "a.scn" gets "a.scn.save" beside it.
    copy += ".save";
    std::ofstream save(copy, std::ios::binary | std::ios::trunc);
    save.write(saveFile_.data(), static_cast<std::streamsize>(saveFile_.size()));
    if (!save) {
      *error = "cannot write " + copy.string();
      return false;
    }
    out << "savefile " << token(copy.filename().string()) << "\n";
  }
  for (const auto& line : body_) out << line << "\n";
  // The open run and the queued lines are written straight from the members instead of through
  // flushRun(), so recording can go on after this and a later write() does not repeat them.
  if (run_ > 0) out << "frames " << run_ << "\n";
  for (const auto& line : pendingInput_) out << line << "\n";
  out << closingExpectations();
  // Pushes out buffered text first, so that an error in writing it shows in the check below.
  out.flush();
  if (!out) {
    *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

std::string SessionRecorder::timestampedName(long long when) {
  std::time_t t = static_cast<std::time_t>(when);
  std::tm local{};
  localtime_r(&t, &local);
  // The name takes 29 characters with a four-digit year, well within the buffer.
  char buf[64];
  std::strftime(buf, sizeof buf, "recording-%Y%m%d-%H%M%S.scn", &local);
  return buf;
}

}  // namespace vantrel
