/*
 * Drives a preference store through open, set, flush and reopen, and checks both what it returns
 * and what it leaves on disk. Most tests follow one path: put a file or obstacle in a temporary
 * folder, open a store on it, change a value, flush, then open a second store on the same path to
 * prove what was really saved. Reading only through the first store would prove nothing about the
 * file, since it answers from memory. The log is part of the contract too: tests compare whole
 * messages and count lines, so rewording a message or logging twice fails here.
 */
#include "platform/prefs/PrefStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/DebugLog.h"

#include "support/FilePermissions.h"
#include "support/TestFiles.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

using vantrel::testing::TempDir;

using vantrel::testing::readAll;

// Replaces the file's whole content. The stream is a temporary, so it is flushed and closed by the
// end of the statement and the next line can already open the file. It creates no parent folder;
// callers do that first.
void writeAll(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// Sorted because directory_iterator gives no fixed order, and the callers compare with a literal
// list.
std::vector<std::string> dirEntries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Follows links, and gives 0 for a missing file because the struct starts zeroed.
ino_t inodeOf(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_ino;
}

// GoogleTest builds a new fixture for each test, so each starts with an empty folder and an empty
// log. The file itself does not exist until a test writes it or a store flushes.
class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { log.setEcho(false); }
  TempDir dir;
  DebugLog log;
  fs::path file() const { return dir.path / "prefs.json"; }
};

TEST_F(PrefStoreTest, ValuesSurviveARestartWithTheirTypes) {
  // Holds characters that JSON must escape, plus a two-byte and a three-byte UTF-8 sequence.
  const std::string awkward = "quote \" backslash \\ newline \n tab \t unicode \xc3\xa9\xe2\x82\xac";
  {
    PrefStore store(&log);
    store.open(file());
    store.setInt("Coins", 1250);
    store.setInt("coins", -7);  // keys are case-sensitive
    store.setInt("Min", INT_MIN);
    store.setInt("Max", INT_MAX);
    store.setFloat("Rotatespeed", 0.1f);
    // The smallest normal float. Like 0.1f, it comes back bit for bit only if enough decimal
    // digits are written; nine significant digits are enough for any 32-bit float.
    store.setFloat("Tiny", 1.17549435e-38f);
    store.setString("Controls", awkward);
    store.setString("", "empty key");
    store.setString("Gone", "deleted before the flush");
    store.deleteKey("Gone");
    ASSERT_TRUE(store.flush());
  }
  EXPECT_EQ(dirEntries(dir.path), std::vector<std::string>{"prefs.json"}) << "no .tmp may stay behind";

  PrefStore again(&log);
  again.open(file());
  // Four ints, two floats and two strings, the empty key among them; "Gone" was deleted before the
  // flush.
  EXPECT_EQ(again.size(), 8u);
  EXPECT_EQ(again.getInt("Coins"), 1250);
  EXPECT_EQ(again.getInt("coins"), -7);
  EXPECT_EQ(again.getInt("Min"), INT_MIN);
  EXPECT_EQ(again.getInt("Max"), INT_MAX);
  EXPECT_EQ(again.getFloat("Rotatespeed"), 0.1f);  // bit-exact, not approximately
  EXPECT_EQ(again.getFloat("Tiny"), 1.17549435e-38f);
  EXPECT_EQ(again.getString("Controls"), awkward);
  EXPECT_EQ(again.getString(""), "empty key");
  EXPECT_FALSE(again.hasKey("Gone"));
  EXPECT_EQ(again.getInt("Rotatespeed", 99), 99) << "a float key read as int gives the default";
  EXPECT_FALSE(again.dirty());
  // Both stores share this log, so it also shows that opening a path with no file yet is no cause
  // for a warning.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefStoreTest, ReadsWithAnotherTypeOrAbsentKeyGiveTheDefault) {
  PrefStore store(&log);
  store.setInt("i", 5);
  store.setFloat("f", 2.5f);
  store.setString("s", "text");

  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
  };
  // The defaults asked for below are -1, -1.0f and "def", so a row differs from them only in the
  // column of its stored type. There is no conversion: "i" holds 5, yet getFloat gives -1.0f.
  const Case cases[] = {
      {"i", 5, -1.0f, "def"},
      {"f", -1, 2.5f, "def"},
      {"s", -1, -1.0f, "text"},
      {"absent", -1, -1.0f, "def"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.getInt(c.key, -1), c.asInt);
    EXPECT_EQ(store.getFloat(c.key, -1.0f), c.asFloat);
    EXPECT_EQ(store.getString(c.key, "def"), c.asString);
  }
  EXPECT_EQ(store.getInt("absent"), 0);
  EXPECT_EQ(store.getFloat("absent"), 0.0f);
  EXPECT_EQ(store.getString("absent"), "");

  // Writing a key with another type replaces the value and its type.
  store.setFloat("i", 7.5f);
  EXPECT_EQ(store.getInt("i", -1), -1);
  EXPECT_EQ(store.getFloat("i"), 7.5f);
  // Still i, f and s: the float took the place of the int under "i", and reading "absent" added no
  // entry.
  EXPECT_EQ(store.size(), 3u);
}

TEST_F(PrefStoreTest, FlushWritesOnlyAfterARealChange) {
  PrefStore store(&log);
  store.open(file());
  // Having nothing to save counts as success, not failure.
  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(fs::exists(file())) << "nothing changed: nothing written";

  store.setInt("Level", 3);
  store.setString("Name", "Ana");
  ASSERT_TRUE(store.flush());
  // Two changes before one flush cost one write.
  ASSERT_EQ(store.writeCount(), 1u);
  const ino_t written = inodeOf(file());

  // Same values again, deleting what is absent, and a plain second flush: no rewrite.
  store.setInt("Level", 3);
  store.setString("Name", "Ana");
  store.deleteKey("never-there");
  // Checked before the flush: setting an equal value or deleting an absent key must not mark the
  // store as changed in the first place.
  EXPECT_FALSE(store.dirty());
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(store.writeCount(), 1u);
  EXPECT_EQ(inodeOf(file()), written) << "each write renames a new file in, so the inode shows a rewrite";

  store.setInt("Level", 4);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(store.writeCount(), 2u);
  // The old file still exists while its replacement is being written, so the two cannot share an
  // inode and the numbers must differ.
  EXPECT_NE(inodeOf(file()), written);

  store.deleteAll();
  ASSERT_TRUE(store.flush());
  PrefStore again(&log);
  again.open(file());
  EXPECT_EQ(again.size(), 0u) << "deleteAll persists";
}

TEST_F(PrefStoreTest, DamagedFileIsMovedAsideByteForByteAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    std::string content;
    std::string reason;
  };
  // The reason is compared word for word within the log line. The number cases sit just past a
  // limit or well beyond it: 2147483648 is INT_MAX + 1, and 1e300 fits a double but not a float,
  // whose largest value is about 3.4e38. One bad entry condemns the whole file; no sound part of
  // it is loaded.
  const Case cases[] = {
      {"garbage", "\x01\x02not json at all", "not valid JSON at byte 1"},
      {"empty file", "", "empty file"},
      {"truncated", R"({"version":1,"ints":{"Coins":12)", "JSON ends early"},
      {"array root", R"([1,2,3])", "root is not an object"},
      {"no version", R"({"ints":{}})", "no version"},
      {"newer version", R"({"version":2,"ints":{}})", "unsupported version 2"},
      {"section not an object", R"({"version":1,"ints":[1]})", "\"ints\" is not an object"},
      {"string in ints", R"({"version":1,"ints":{"Coins":"12"}})", "int \"Coins\" is not a 32-bit integer"},
      {"fraction in ints", R"({"version":1,"ints":{"Coins":1.5}})", "int \"Coins\" is not a 32-bit integer"},
      {"int too large", R"({"version":1,"ints":{"Coins":2147483648}})", "int \"Coins\" is not a 32-bit integer"},
      {"null float", R"({"version":1,"floats":{"x":null}})", "float \"x\" is not a finite 32-bit number"},
      {"float beyond float range", R"({"version":1,"floats":{"x":1e300}})",
       "float \"x\" is not a finite 32-bit number"},
      {"number in strings", R"({"version":1,"strings":{"Controls":3}})", "string \"Controls\" is not a string"},
      {"key in two sections", R"({"version":1,"ints":{"k":1},"strings":{"k":"a"}})",
       "key \"k\" appears in more than one section"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder per case keeps the name ending in ".damaged" free; in a shared one the second case
    // would get a numbered name and the expected message would not match.
    TempDir d;
    const fs::path f = d.path / "prefs.json";
    writeAll(f, c.content);
    DebugLog caseLog;
    caseLog.setEcho(false);

    PrefStore store(&caseLog);
    store.open(f);

    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(store.getInt("Coins"), 0);
    // The move happens during open, before anything is set or flushed.
    EXPECT_FALSE(fs::exists(f));
    EXPECT_EQ(readAll(d.path / "prefs.json.damaged"), c.content);
    // ASSERT rather than EXPECT, because the next check indexes the first line.
    ASSERT_EQ(caseLog.lines().size(), 1u);
    EXPECT_EQ(caseLog.lines()[0], "Warning: Preferences file " + f.string() + " is damaged (" + c.reason +
                                      "); moved aside to " + f.string() + ".damaged");
    // The store works normally afterwards and writes a fresh file.
    store.setInt("Coins", 3);
    ASSERT_TRUE(store.flush());
    PrefStore again(&caseLog);
    again.open(f);
    EXPECT_EQ(again.getInt("Coins"), 3);
    // Still the one warning: neither the flush nor the second open added a line.
    EXPECT_EQ(caseLog.lines().size(), 1u);
  }
}

TEST_F(PrefStoreTest, LaterDamageNeverOverwritesAnEarlierDamagedFile) {
  const std::string contents[] = {"first", "second", "third"};
  // Each round moves its file away and sets nothing, so the original name is free again for the
  // next content.
  for (const std::string& content : contents) {
    writeAll(file(), content);
    PrefStore store(&log);
    store.open(file());
  }
  // The first damaged file takes the bare suffix; later ones count from 2, and the warning names
  // the file really used.
  EXPECT_EQ(readAll(dir.path / "prefs.json.damaged"), "first");
  EXPECT_EQ(readAll(dir.path / "prefs.json.damaged-2"), "second");
  EXPECT_EQ(readAll(dir.path / "prefs.json.damaged-3"), "third");
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_NE(log.lines()[2].find("moved aside to " + file().string() + ".damaged-3"), std::string::npos);
}

TEST_F(PrefStoreTest, WhatIsNoFileOfOursIsMovedAsideWithoutReadingIt) {
  // None of these may hang the store (a FIFO has no writer), feed it without end (a link to
  // /dev/zero) or be read in whole (a file of gigabytes); each is moved aside as it is.
  struct Case {
    const char* name;
    // A plain function pointer, so the makers can capture nothing. They return void, which
    // ASSERT_EQ needs of the function it is used in.
    void (*make)(const fs::path& f);
    std::string reason;
  };
  const Case cases[] = {
      {"a directory",
       [](const fs::path& f) {
         fs::create_directory(f);
         writeAll(f / "inside", "kept");
       },
       "is not a regular file (a directory)"},
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "is not a regular file (a FIFO)"},
      {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
       "is not a regular file (a character device)"},
      {"a symlink loop", [](const fs::path& f) { fs::create_symlink(f, f); }, "is not a regular file (a symlink loop)"},
      {"a file of 4 GiB (sparse)",
       [](const fs::path& f) {
         writeAll(f, "{");
         // 4 << 30 is 4294967296 bytes, too much for a 32-bit int, hence the wide type before the
         // shift. Growing the file this way writes no data where the file system supports sparse
         // files.
         fs::resize_file(f, std::uintmax_t{4} << 30);
       },
       "is too large (larger than 8 MiB)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    const fs::path f = d.path / "prefs.json";
    c.make(f);
    // Taken before open moves the entry, and with symlink_status, which looks at the link itself.
    // Plain status would follow it and report the device, or fail on the loop.
    const auto kind = fs::symlink_status(f).type();
    DebugLog caseLog;
    caseLog.setEcho(false);
    PrefStore store(&caseLog);
    store.open(f);
    EXPECT_EQ(store.size(), 0u);
    ASSERT_EQ(caseLog.lines().size(), 1u);
    EXPECT_EQ(caseLog.lines()[0],
              "Warning: Preferences file " + f.string() + " " + c.reason + "; moved aside to " + f.string() + ".damaged");
    EXPECT_EQ(fs::symlink_status(d.path / "prefs.json.damaged").type(), kind) << "moved as it was";
    store.setInt("Coins", 3);
    ASSERT_TRUE(store.flush());
    PrefStore again(&caseLog);
    again.open(f);
    EXPECT_EQ(again.getInt("Coins"), 3);
  }
  // The loop compares only the kind of entry; this repeats the directory case to show that its
  // contents moved along.
  TempDir d;
  fs::create_directory(d.path / "prefs.json");
  writeAll(d.path / "prefs.json" / "inside", "kept");
  PrefStore store(&log);
  store.open(d.path / "prefs.json");
  EXPECT_EQ(readAll(d.path / "prefs.json.damaged" / "inside"), "kept");
}

TEST_F(PrefStoreTest, AFileThatCannotBeReadIsLeftAndNeverSavedOver) {
  writeAll(file(), R"({"version":1,"ints":{"Coins":1250}})");
  fs::permissions(file(), fs::perms::none);
  testing::withFilePermissions([&] {
    PrefStore store(&log);
    store.open(file());
    EXPECT_EQ(store.size(), 0u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "Error: Preferences file " + file().string() +
                                  " cannot be read (Permission denied); left as it is, and preferences are not saved "
                                  "over it");
    // The session's changes stay in memory; flushing writes nothing while the file is there.
    store.setInt("Coins", 5);
    // Refusing to save is reported by the return value alone: the log still holds only the line
    // from open, and the change stays pending for a later flush.
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(dirEntries(dir.path), std::vector<std::string>{"prefs.json"}) << "not moved aside";
    // Readable again only so that the test can compare the bytes.
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readAll(file()), R"({"version":1,"ints":{"Coins":1250}})");
    // Once the player takes the file away, the store saves again.
    fs::rename(file(), dir.path / "mine.json");
    EXPECT_TRUE(store.flush());
    PrefStore again(&log);
    again.open(file());
    // 5 is the value set while saving was refused, so the pending change survived until the path
    // was free; the moved file held 1250.
    EXPECT_EQ(again.getInt("Coins"), 5);
  });

  // A data folder that is a file: said as such, not as a damaged preferences file.
  writeAll(dir.path / "folder", "a file");
  // Drops the earlier error so that the count below covers this open alone.
  log.clear();
  PrefStore store(&log);
  store.open(dir.path / "folder" / "prefs.json");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "Error: Preferences file " + (dir.path / "folder" / "prefs.json").string() +
                                " cannot be read: " + (dir.path / "folder").string() + " is not a folder");
  EXPECT_EQ(readAll(dir.path / "folder"), "a file");
}

TEST_F(PrefStoreTest, ALinkPlantedAtTheTemporaryNameIsNeverFollowed) {
  const fs::path victim = dir.path / "outside.txt";
  writeAll(victim, "not yours");
  fs::create_directory(dir.path / "data");
  const fs::path f = dir.path / "data" / "prefs.json";
  // The link sits at the name the store writes to before renaming. Opening it for writing in the
  // usual way would follow it and overwrite the file outside the data folder.
  fs::create_symlink(victim, f.string() + ".tmp");
  PrefStore store(&log);
  store.open(f);
  store.setInt("Coins", 7);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(readAll(victim), "not yours");
  // symlink_status again, so a link left behind would be seen even if its target were gone. The
  // next check uses it to tell a real file from a link renamed into place.
  EXPECT_FALSE(fs::exists(fs::symlink_status(f.string() + ".tmp")));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f)));
  PrefStore again(&log);
  again.open(f);
  EXPECT_EQ(again.getInt("Coins"), 7);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefStoreTest, KeysGivenTwiceWarnOnceAndKeepTheLastValue) {
  // A repeat within one section is tolerated and the last value wins, so "Coins" is 3 and not 1.
  // The same key in two different sections is treated as damage instead, as the table of damaged
  // files shows.
  writeAll(file(), R"({"version":1,"ints":{"Coins":1,"Level":2,"Coins":3},)"
                   R"("strings":{"Name":"a","Name":"b"},"floats":{"x":1.5}})");
  PrefStore store(&log);
  store.open(file());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "Warning: Preferences file " + file().string() +
                                R"( holds keys more than once ("Coins" in "ints", "Name" in "strings"); the last )"
                                "value of each is kept");
  EXPECT_EQ(store.getInt("Coins"), 3);
  EXPECT_EQ(store.getInt("Level"), 2);
  EXPECT_EQ(store.getString("Name"), "b");
  EXPECT_EQ(store.getFloat("x"), 1.5f);
  EXPECT_TRUE(fs::exists(file())) << "not a damaged file";
}

TEST_F(PrefStoreTest, FailedFlushLogsOnceKeepsTheValuesAndRetries) {
  struct Case {
    const char* name;
    // Relative; joined to each case's own folder below.
    fs::path target;
    void (*block)(const fs::path& target);    // makes writing `target` fail
    void (*unblock)(const fs::path& target);  // removes the obstacle again
  };
  const Case cases[] = {
      {"parent is a regular file", "blocker/prefs.json",
       [](const fs::path& t) { writeAll(t.parent_path(), "x"); },
       [](const fs::path& t) { fs::remove(t.parent_path()); }},
      {"target is a directory", "prefs.json",
       [](const fs::path& t) {
         fs::create_directory(t);
         writeAll(t / "inside", "x");
       },
       [](const fs::path& t) { fs::remove_all(t); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    const fs::path target = d.path / c.target;
    DebugLog caseLog;
    caseLog.setEcho(false);
    PrefStore store(&caseLog);
    store.open(target);
    store.setInt("Coins", 42);
    // Blocked only after open, so open meets no obstacle and the failure belongs to flush.
    c.block(target);

    EXPECT_FALSE(store.flush());
    ASSERT_EQ(caseLog.lines().size(), 1u);
    // rfind from position 0 tests for a prefix. The cause after the colon depends on the system,
    // so it is only printed on failure.
    EXPECT_EQ(caseLog.lines()[0].rfind("Error: Could not save preferences to " + target.string() + ": ", 0), 0u)
        << caseLog.lines()[0];
    EXPECT_FALSE(fs::exists(fs::path(target.string() + ".tmp")));
    EXPECT_EQ(store.getInt("Coins"), 42);
    EXPECT_TRUE(store.dirty());

    c.unblock(target);
    // No value is set again: the change still pending from the failed flush is what gets written.
    // In the first case the "blocker" file is gone and no folder replaces it, so the flush also
    // has to create the parent folder.
    EXPECT_TRUE(store.flush());
    PrefStore again(&caseLog);
    again.open(target);
    EXPECT_EQ(again.getInt("Coins"), 42);
  }
}

TEST_F(PrefStoreTest, ValuesJsonCannotHoldNeverBreakTheFile) {
  PrefStore store(&log);
  store.open(file());
  store.setFloat("x", 1.5f);
  store.setFloat("x", std::numeric_limits<float>::quiet_NaN());
  store.setFloat("y", std::numeric_limits<float>::infinity());
  // A refused value leaves the key as it was: "x" keeps 1.5 and "y" never comes to exist. Each
  // refusal logs one line, hence two.
  EXPECT_EQ(store.getFloat("x"), 1.5f);
  EXPECT_FALSE(store.hasKey("y"));
  EXPECT_EQ(log.lines().size(), 2u);

  store.setString("bytes", "ok \xff\xfe end");  // not UTF-8
  ASSERT_TRUE(store.flush());
  log.clear();
  PrefStore again(&log);
  again.open(file());
  EXPECT_TRUE(log.lines().empty()) << "the written file must read back cleanly";
  EXPECT_EQ(again.getFloat("x"), 1.5f);
  // Only the key is checked; what the invalid bytes read back as is not fixed here.
  EXPECT_TRUE(again.hasKey("bytes"));
}

TEST_F(PrefStoreTest, OpenReplacesTheValuesAndAStoreWithoutFileStaysInMemory) {
  PrefStore store(&log);
  store.setInt("before", 1);
  // No path was opened, so flush reports success and writes nothing.
  EXPECT_TRUE(store.flush());
  EXPECT_TRUE(dirEntries(dir.path).empty());

  writeAll(file(), R"({"version":1,"ints":{"Coins":9},"floats":{"f":2},"strings":{}})");
  store.open(file());
  // Open discards what was in memory rather than merging it with the file.
  EXPECT_FALSE(store.hasKey("before"));
  EXPECT_EQ(store.getInt("Coins"), 9);
  EXPECT_EQ(store.getFloat("f"), 2.0f) << "an integer literal is a valid float";
  // Values that came from the file do not count as changes.
  EXPECT_FALSE(store.dirty());
}

}  // namespace
}  // namespace vantrel
