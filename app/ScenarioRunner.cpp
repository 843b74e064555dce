/*
 * Plays scenario files one after another and adds their results to one set of totals. Each file
 * gets its own Session, whose run() builds an engine and a display, then feeds the lines through
 * tokenize() and execute() until the input ends or one of them fails. Messages pass through
 * where(), which adds file and line. The engine and display live on run()'s stack, so the
 * session's pointers to them hold only during that call.
 */
#include "app/ScenarioRunner.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <unistd.h>

#include "app/ScenarioScreenshot.h"
#include "app/ScenarioSession.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Scene.h"

namespace vantrel {

namespace {

// A fresh directory under the system's temporary folder, removed when the file is done.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-scenario-XXXXXX").string();
    // mkdtemp() fills in the X's in place, hence the writable string. On failure path_ stays empty
    // and the destructor removes nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

namespace scenario {

void Session::run(std::istream& in) {
  // Declared before the engine so that it is destroyed after it: the directory outlasts everything
  // the engine does in it.
  TempDir temp;
  EngineConfig config;
  config.dataDir = options_.dataDir.empty() ? temp.path() : options_.dataDir;
  config.contentRoot = options_.contentRoot;
  config.bundle = options_.bundle;
  config.echoLog = options_.echoLog;
  Engine engine(config);
  engine_ = &engine;
  engine.time().frameStep = dt_;
  ScenarioDisplay display;
  display_ = &display;
  if (std::string why; !display.open(engine, options_.window, options_.watch, &why)) {
    error(why);
    engine_ = nullptr;
    display_ = nullptr;
    return;
  }

  std::string line;
  while (std::getline(in, line)) {
    ++lineNo_;
    std::vector<Token> tokens;
    std::string why;
    if (!tokenize(line, &tokens, &why)) {
      error(why);
      break;
    }
    if (tokens.empty()) continue;
    if (!execute(tokens)) {
      error(error_);
      break;
    }
  }
  finishRecording();
  // The session outlives this engine, so the staged scene must be released here, while the engine
  // still exists.
  staging_.reset();
  totals_->playedSeconds += engine.time().unscaledTime;
  engine_ = nullptr;
  display_ = nullptr;
}

std::string Session::where() const { return label_ + ":" + std::to_string(lineNo_) + ": "; }

void Session::error(const std::string& why) {
  out_ << where() << "error: " << why << "\n";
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
  out_ << where() << "expected " << restOfLine(t, 1) << ", got " << actual << "\n";
}

void Session::print(const std::vector<Token>& t, const std::string& actual) {
  out_ << where() << restOfLine(t, 1) << " = " << actual << "\n";
}

// Both bounds count the command word, so a command with exactly one argument passes 2, 2.
bool Session::want(const std::vector<Token>& t, size_t min, size_t max, const char* usage) {
  if (t.size() < min || t.size() > max) return fail(std::string("usage: ") + usage);
  return true;
}

}  // namespace scenario

ScenarioRunner::ScenarioRunner(ScenarioOptions options, std::ostream& out) : options_(std::move(options)), out_(out) {}

void ScenarioRunner::runFile(const std::string& file, ScenarioTotals* totals) {
  std::ifstream in(file);
  if (!in) {
    out_ << file << ": error: cannot be read\n";
    ++totals->errored;
    return;
  }
  scenario::Session session(options_, out_, file, totals);
  session.run(in);
}

ScenarioTotals ScenarioRunner::runFiles(const std::vector<std::string>& files) {
  ScenarioTotals totals;
  for (auto& f : files) runFile(f, &totals);
  out_ << totals.passed << " passed, " << totals.failed << " failed\n";
  return totals;
}

}  // namespace vantrel
