/*
 * Checks how the log turns messages into stored lines and passes them to stderr, a file and a
 * listener. A message is flattened to one line and given its prefix first, and the tests expect
 * that finished text in each destination. Echo starts switched on, so tests that are not about it
 * turn it off before logging.
 */
#include "platform/services/DebugLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TestFiles.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

using vantrel::testing::TempDir;

using vantrel::testing::readAll;

TEST(DebugLogTest, EachMessageIsOneLineWithItsPrefix) {
  DebugLog log;
  log.setEcho(false);
  log.log("plain");
  log.log("two\nlines");
  log.warning("careful\r\nnow");
  log.error("No File Found");
  log.log("");
  // Each line break character becomes its own space, so "\r\n" leaves two. An empty message still
  // takes a line.
  EXPECT_EQ(log.lines(), (Lines{"plain", "two lines", "Warning: careful  now", "Error: No File Found", ""}));
}

TEST(DebugLogTest, CountAndContainsMatchWholeLines) {
  DebugLog log;
  log.setEcho(false);
  log.log("Swiming");
  log.log("Swiming");
  log.log("Swiming pool");
  log.warning("Swiming");
  EXPECT_EQ(log.count("Swiming"), 2u);
  EXPECT_EQ(log.count("Swim"), 0u);
  // The prefix is part of the line compared, so the warning is not among the two plain matches.
  EXPECT_EQ(log.count("Warning: Swiming"), 1u);
  EXPECT_TRUE(log.contains("Swiming pool"));
  EXPECT_FALSE(log.contains("pool"));

  log.clear();
  EXPECT_FALSE(log.contains("Swiming"));
  EXPECT_TRUE(log.lines().empty());
}

TEST(DebugLogTest, EchoGoesToStderrOnlyWhenOn) {
  DebugLog log;
  ::testing::internal::CaptureStderr();
  log.log("echoed");
  log.setEcho(false);
  log.log("quiet");
  log.setEcho(true);
  log.error("multi\nline");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "echoed\nError: multi line\n");
  // Echo does not affect storage: "quiet" is kept too.
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST(DebugLogTest, FileAppendsEveryLineAtOnce) {
  TempDir dir;
  const fs::path file = dir.path / "vantrel.log";
  // Existing content must survive, so the file has to be opened for appending.
  std::ofstream(file) << "earlier run\n";

  DebugLog log;
  log.setEcho(false);
  log.log("before the file");
  log.setFile(file);
  log.log("first\nline");
  log.warning("second");
  // Read while the log is still open: lines must not wait in a buffer.
  EXPECT_EQ(readAll(file), "earlier run\nfirst line\nWarning: second\n");

  // Clearing empties the list in memory; the file keeps its content and stays attached until
  // setFile gets an empty path.
  log.clear();
  log.log("after clear");
  log.setFile({});
  log.log("after close");
  EXPECT_EQ(readAll(file), "earlier run\nfirst line\nWarning: second\nafter clear\n");
}

TEST(DebugLogTest, UnopenableFileIsReportedOnceAndIgnored) {
  TempDir dir;
  DebugLog log;
  log.setEcho(false);
  ::testing::internal::CaptureStderr();
  log.setFile(dir.path / "missing-dir" / "vantrel.log");
  log.log("one");
  log.log("two");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.rfind("Could not open log file ", 0), 0u) << err;
  // One newline in total shows that the two later log calls did not repeat the complaint.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  EXPECT_EQ(log.lines(), (Lines{"one", "two"}));
}

TEST(DebugLogTest, ListenerSeesEachStoredLineAndMayLogOrDetachItself) {
  DebugLog log;
  log.setEcho(false);
  Lines heard;
  // The listener gets the prefixed text, hence the comparison with "Warning: again". The nested
  // "reply" matches neither test, so the recursion ends after one level.
  log.setListener([&](const std::string& line) {
    heard.push_back(line);
    if (line == "Warning: again") log.log("reply");  // re-entrant: grows lines() while we hold a line
    if (line == "stop") log.setListener({});         // replaces the function that is running
  });
  log.log("a\nb");
  log.warning("again");
  log.log("stop");
  log.log("unheard");
  // "stop" is heard because it is recorded before the listener detaches itself; "unheard" is then
  // just stored.
  EXPECT_EQ(heard, (Lines{"a b", "Warning: again", "reply", "stop"}));
  EXPECT_EQ(log.lines(), (Lines{"a b", "Warning: again", "reply", "stop", "unheard"}));
}

}  // namespace
}  // namespace vantrel
