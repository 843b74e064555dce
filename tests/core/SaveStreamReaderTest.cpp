// The direct reader of the save file's usual layout against the general reader: what it
// takes, it must read exactly as the general way does; what it leaves, the general way words.
#include "core/SaveStreamReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/SaveFileFormat.h"
#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"

namespace vantrel {
namespace {

std::string corpusFile(const char* name) {
  // The tests' data folder is tests/data; the fuzz target's seed files are in fuzz/corpus.
  std::string tests(VANTREL_TEST_DATA);
  tests.resize(tests.rfind('/'));
  std::ifstream f(tests + "/../fuzz/corpus/" + name, std::ios::binary);
  EXPECT_TRUE(f) << name;
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

GameData withEmptySlots() {
  GameData d;
  d.m_PlayerData.PlayerCoins = 1 << 30;
  d.m_WeaponData.m_Weapons[0]->Weapon[2].reset();
  d.m_WeaponData.m_Weapons[1]->Weapon[4]->Name = "Spade \xc3\xa9, a name longer than sixteen bytes";
  for (size_t i = 3; i < 9; ++i) d.m_EpisodeData[0]->m_LevelData[i].reset();
  d.m_EpisodeData.push_back(std::make_shared<EpisodeData>(300, true));  // a run of 300 empty slots
  d.m_EpisodeData.push_back(nullptr);
  return d;
}

GameData withSharedRecords() {
  GameData d;
  d.m_EpisodeData[0]->m_LevelData[5] = d.m_EpisodeData[0]->m_LevelData[0];
  return d;
}

// Whether the direct reader takes the stream; when it does, the general way must give the
// same records (and so the same bytes written again) and decodeSaveFile the same answer.
bool directMatchesGeneral(const std::string& bytes, const std::string& what) {
  GameData direct, general;
  std::string error;
  const bool taken = readSaveStream(bytes, direct);
  const bool read = decodeSaveFileByGraph(bytes, general, &error);
  if (taken) {
    EXPECT_TRUE(read) << what << ": the direct reader took a stream the general one refuses: " << error;
    if (read) {
      EXPECT_EQ(direct, general) << what;
      EXPECT_EQ(encodeSaveFile(direct), encodeSaveFile(general)) << what;
    }
  }
  GameData viaDecode;
  std::string decodeError;
  EXPECT_EQ(decodeSaveFile(bytes, viaDecode, &decodeError), read) << what;
  EXPECT_EQ(decodeError, error) << what;
  return taken;
}

TEST(SaveStreamReader, TakesTheUsualLayoutOfBothWritersAndLeavesTheRest) {
  struct Case {
    const char* name;
    std::string bytes;
    bool direct;
  } cases[] = {
      {"new game", encodeSaveFile(GameData()), true},
      {"no weapons, no episodes", encodeSaveFile(GameData(GameData::Empty{})), true},
      {"empty slots and null runs", encodeSaveFile(withEmptySlots()), true},
      {"reference writer, changed game", corpusFile("reference-changed-game.nrbf"), true},
      {"reference writer, null slots", corpusFile("reference-null-slots.nrbf"), true},
      // A record in two slots: one object referred to twice, left to the general reader.
      {"shared records", encodeSaveFile(withSharedRecords()), false},
      {"reference writer, shared objects", corpusFile("reference-shared-objects.nrbf"), false},
      {"other writers' record forms", corpusFile("other-writer-forms.nrbf"), false},
      {"not a stream", "not a save file", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(directMatchesGeneral(c.bytes, c.name), c.direct) << c.name;

  GameData d;
  ASSERT_TRUE(readSaveStream(encodeSaveFile(withEmptySlots()), d));
  EXPECT_EQ(d, withEmptySlots());
}

TEST(SaveStreamReader, DamagedStreamsGetTheGeneralReadersAnswer) {
  // Every cut, and every byte of two files set to values that matter to a reader (zero,
  // record kinds, a sign bit, all ones) or moved by one.
  for (const std::string& file : {encodeSaveFile(GameData()), encodeSaveFile(withEmptySlots())}) {
    for (size_t cut = 0; cut < file.size(); cut += 1)
      EXPECT_FALSE(directMatchesGeneral(file.substr(0, cut), "cut at " + std::to_string(cut)));
    EXPECT_FALSE(directMatchesGeneral(file + '\0', "a byte after the end"));
    for (size_t at = 0; at < file.size(); ++at) {
      const auto old = static_cast<uint8_t>(file[at]);
      for (int value : {0, 1, 6, 9, 10, 13, 14, 0x7f, 0x80, 0xff, old + 1, old - 1}) {
        std::string bytes = file;
        bytes[at] = static_cast<char>(value);
        directMatchesGeneral(bytes, "byte " + std::to_string(at) + " set to " + std::to_string(value & 0xff));
      }
    }
  }
}

TEST(SaveStreamReader, KeepsTheGeneralReadersBudgets) {
  // An episode of many null level slots in a few bytes: within the reader's budget but past
  // the decoder's, which the direct reader must refuse as well.
  nrbf::Graph g;
  ASSERT_TRUE(nrbf::readGraph(encodeSaveFile(GameData()), g));
  for (nrbf::Object& o : g.objects)
    if (o.kind == nrbf::Object::Kind::Array && o.elementType.className == "LevelData") o.values.assign(2500, nrbf::Value::null());
  std::string bytes;
  ASSERT_TRUE(nrbf::writeGraph(g, bytes));
  GameData d;
  std::string error;
  EXPECT_FALSE(directMatchesGeneral(bytes, "a long run of nulls"));
  EXPECT_FALSE(decodeSaveFile(bytes, d, &error));
  EXPECT_NE(error.find("shares its objects too widely"), std::string::npos) << error;
}

}  // namespace
}  // namespace vantrel
