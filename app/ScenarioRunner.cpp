#include "app/ScenarioRunner.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>

#include "app/ScenarioScreenshot.h"
#include "app/ScenarioSession.h"
#include "app/ScratchDir.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Scene.h"

namespace vantrel {

namespace {

// Control bytes in a message (from a scenario's own text) become '?', so that every message
// stays one line and prints nothing raw to the terminal.
std::string oneLine(std::string s) {
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return s;
}

}  // namespace

namespace scenario {

bool Session::run(std::istream& in) {
  // Without --data-dir each file gets a data folder of its own; when none can be made the
  // file does not run at all, since an engine without one would use the player's.
  std::optional<ScratchDir> temp;
  if (options_.dataDir.empty()) {
    temp.emplace("vantrel-scenario");
    if (!temp->ok()) {
      out_ << label_ << ": error: " << temp->error() << "\n";
      ++totals_->errored;
      return false;
    }
  }
  EngineConfig config;
  config.dataDir = temp ? temp->path() : options_.dataDir;
  config.contentRoot = options_.contentRoot;
  config.bundle = options_.bundle;
  config.echoLog = options_.echoLog;
  config.syncData = !temp;  // a folder of its own is removed when the file ends
  Engine engine(config);
  engine_ = &engine;
  engine.time().frameStep = dt_;
  ScenarioDisplay display;
  display_ = &display;
  if (std::string why; !display.open(engine, options_.window, options_.watch, &why)) {
    error(why);
    engine_ = nullptr;
    display_ = nullptr;
    return true;
  }

  std::string line;
  int commands = 0;
  bool stopped = false;
  while (std::getline(in, line)) {
    ++lineNo_;
    std::vector<Token> tokens;
    std::string why;
    if (!tokenize(line, &tokens, &why)) {
      error(why);
      stopped = true;
      break;
    }
    if (tokens.empty()) continue;
    ++commands;
    if (!execute(tokens)) {
      error(error_);
      stopped = true;
      break;
    }
  }
  // An empty file (or one of comments only) tests nothing: passing it would hide a scenario
  // that was truncated or never written.
  if (!stopped && commands == 0) {
    out_ << label_ << ": error: holds no command\n";
    ++totals_->errored;
  }
  finishRecording();
  staging_.reset();
  totals_->playedSeconds += engine.time().unscaledTime;
  engine_ = nullptr;
  display_ = nullptr;
  return true;
}

std::string Session::where() const { return label_ + ":" + std::to_string(lineNo_) + ": "; }

void Session::error(const std::string& why) {
  out_ << where() << "error: " << oneLine(why) << "\n";
  ++totals_->errored;
}

// Always returns false, so a command can end with `return fail(...)`; run() then prints error_
// with the line number.
bool Session::fail(std::string why) {
  error_ = std::move(why);
  return false;
}

// Rebuilt from tokens: "(1, 2, 3)" comes out as "(1,2,3)".
std::string Session::restOfLine(const std::vector<Token>& t, size_t skip) const {
  std::string s;
  for (size_t i = skip; i < t.size(); ++i) {
    if (!s.empty()) s += ' ';
    s += t[i].quoted ? "\"" + t[i].text + "\"" : t[i].text;
  }
  return s;
}

void Session::check(bool ok, const std::vector<Token>& t, const std::string& actual) {
  if (ok) {
    ++totals_->passed;
    return;
  }
  ++totals_->failed;
  out_ << where() << "expected " << oneLine(restOfLine(t, 1)) << ", got " << oneLine(actual) << "\n";
}

void Session::print(const std::vector<Token>& t, const std::string& actual) {
  out_ << where() << oneLine(restOfLine(t, 1)) << " = " << oneLine(actual) << "\n";
}

// Both bounds count the command word, so a command with exactly one argument passes 2, 2.
bool Session::want(const std::vector<Token>& t, size_t min, size_t max, const char* usage) {
  if (t.size() < min || t.size() > max) return fail(std::string("usage: ") + usage);
  return true;
}

}  // namespace scenario

ScenarioRunner::ScenarioRunner(ScenarioOptions options, std::ostream& out) : options_(std::move(options)), out_(out) {}

bool ScenarioRunner::runFile(const std::string& file, ScenarioTotals* totals) {
  const std::string label = oneLine(file);
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    out_ << label << ": error: is a folder, not a scenario file\n";
    ++totals->errored;
    return true;
  }
  std::ifstream in(file);
  if (!in) {
    out_ << label << ": error: cannot be read\n";
    ++totals->errored;
    return true;
  }
  // A path the file system refuses (a name too long, a loop of links) ends this file with
  // one line; the run goes on with the next file.
  try {
    scenario::Session session(options_, out_, label, totals);
    return session.run(in);
  } catch (const std::filesystem::filesystem_error& e) {
    out_ << label << ": error: " << oneLine(e.path1().string()) << ": " << e.code().message() << "\n";
    ++totals->errored;
    return true;
  }
}

ScenarioTotals ScenarioRunner::runFiles(const std::vector<std::string>& files) {
  ScenarioTotals totals;
  for (auto& f : files)
    if (!runFile(f, &totals)) break;  // no data folder can be made: no later file could run
  out_ << totals.passed << " passed, " << totals.failed << " failed\n";
  return totals;
}

}  // namespace vantrel
