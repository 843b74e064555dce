#include "core/SaveStreamWriter.h"

#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "core/SaveFileFormat.h"
#include "core/SaveStreamLayout.h"
#include "platform/serial/NrbfRecord.h"

namespace vantrel {

namespace {

using nrbf::RecordType;

// encodeSaveFile's graph gives a text the string object of an equal text among the last
// this many it made, else a new one.
constexpr size_t kStringWindow = 8;

template <class T>
bool singleOwners(const std::vector<std::shared_ptr<T>>& slots) {
  for (const std::shared_ptr<T>& r : slots)
    if (r && r.use_count() != 1) return false;
  return true;
}

class StreamWriter {
  friend void nrbf::writeNullRun<StreamWriter>(StreamWriter&, int32_t&);
  friend void nrbf::writeLengthPrefix<StreamWriter>(StreamWriter&, uint32_t);

 public:
  StreamWriter(const GameData& d, std::string& out) : d_(d), out_(out), layout_(saveStreamLayout()) {}

  bool run() {
    if (!texts()) return false;
    // Room for every byte, so that the cursor needs no checks: the header, the library, the
    // root and its three records (1 KiB), the class records, and per array slot at most 69
    // bytes (its reference, the record's head and members, and the head of the record's own
    // array), plus the texts.
    size_t bound = 1024 + kSaveLibraryNameLength + 96 * slots_ + textBytes_;
    for (const std::string& r : layout_.classRecords) bound += r.size() + 16;
    out_.resize(bound);
    at_ = out_.data();
    write();
    out_.resize(static_cast<size_t>(at_ - out_.data()));
    return true;
  }

 private:
  static constexpr size_t kSaveLibraryNameLength = std::char_traits<char>::length(kSaveLibraryName);

  // The string objects of the graph, in the order the graph makes them (weapon names by
  // category, then level names by episode), and which one each name uses. Also checks that
  // every record has one owner.
  bool texts() {
    const WeaponData& w = d_.m_WeaponData;
    if (!singleOwners(w.m_Weapons) || !singleOwners(d_.m_EpisodeData)) return false;
    slots_ = w.m_Weapons.size() + d_.m_EpisodeData.size();
    for (const auto& c : w.m_Weapons) {
      if (!c) continue;
      if (!singleOwners(c->Weapon)) return false;
      slots_ += c->Weapon.size();
      for (const auto& s : c->Weapon)
        if (s) weaponTexts_.push_back(text(s->Name));
    }
    for (const auto& e : d_.m_EpisodeData) {
      if (!e) continue;
      if (!singleOwners(e->m_LevelData)) return false;
      slots_ += e->m_LevelData.size();
      for (const auto& l : e->m_LevelData)
        if (l) levelTexts_.push_back(text(l->LevelSceneName));
    }
    textIds_.assign(strings_.size(), 0);
    return true;
  }
  int32_t text(const std::string& s) {
    const size_t from = strings_.size() > kStringWindow ? strings_.size() - kStringWindow : 0;
    for (size_t i = strings_.size(); i-- > from;)
      if (*strings_[i] == s) return static_cast<int32_t>(i);
    strings_.push_back(&s);
    textBytes_ += s.size();
    return static_cast<int32_t>(strings_.size() - 1);
  }

  // ---- bytes at the cursor (run() made room for all of them)
  void u8(uint8_t v) { *at_++ = static_cast<char>(v); }
  void record(RecordType t) { u8(static_cast<uint8_t>(t)); }
  void i32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(u >> (8 * i)));
  }
  void boolean(bool b) { u8(b ? 1 : 0); }
  void bytes(const char* p, size_t n) {
    if (n) std::memcpy(at_, p, n);
    at_ += n;
  }
  void lps(std::string_view s) {
    nrbf::writeLengthPrefix(*this, static_cast<uint32_t>(s.size()));
    bytes(s.data(), s.size());
  }

  // ---- ids, handed out as the general writer does: in order of first reference, and one
  // spent on each reference to an object met before unless it was the one just before
  // (only texts are met twice here).
  // A reference to a record or array met for the first time; it is written later, in the
  // order of these references (breadth first).
  void reference() {
    const int32_t id = nextId_++;
    queue_.push_back(id);
    previous_ = -1;
    record(RecordType::MemberReference);
    i32(id);
  }
  int32_t next() { return queue_[head_++]; }
  void textRef(int32_t object) {
    int32_t& id = textIds_[static_cast<size_t>(object)];
    if (id == 0) {
      id = nextId_++;
      record(RecordType::BinaryObjectString);
      i32(id);
      lps(*strings_[static_cast<size_t>(object)]);
    } else {
      if (object != previous_) ++nextId_;
      record(RecordType::MemberReference);
      i32(id);
    }
    previous_ = object;
  }
  // The head of a class object: its class record the first time, then ClassWithId.
  void classObject(SaveClass c, int32_t id) {
    int32_t& metadata = metadata_[c];
    if (metadata != 0) {
      record(RecordType::ClassWithId);
      i32(id);
      i32(metadata);
      return;
    }
    metadata = id;
    record(RecordType::ClassWithMembersAndTypes);
    i32(id);
    const std::string& r = layout_.classRecords[c];
    bytes(r.data(), r.size());
  }
  // An array of records: its head, then a reference per record and null runs.
  template <class T>
  void slots(std::string_view element, const std::vector<std::shared_ptr<T>>& from) {
    record(RecordType::BinaryArray);
    i32(next());
    u8(static_cast<uint8_t>(nrbf::ArrayShape::Single));
    i32(1);  // rank
    i32(static_cast<int32_t>(from.size()));
    u8(static_cast<uint8_t>(nrbf::BinaryType::Class));
    lps(element);
    i32(kSaveLibraryStreamId);
    int32_t nulls = 0;
    for (const std::shared_ptr<T>& r : from) {
      if (!r) {
        ++nulls;
        continue;
      }
      flushNulls(nulls);
      reference();
    }
    flushNulls(nulls);
  }
  void flushNulls(int32_t& nulls) { nrbf::writeNullRun(*this, nulls); }

  // The objects breadth first from the root: each depth's objects in the order they were
  // referred to at the depth before.
  void write() {
    const GameData& d = d_;
    const WeaponData& w = d.m_WeaponData;
    queue_.reserve(slots_ + 8);
    record(RecordType::SerializedStreamHeader);
    i32(1);   // the root's id
    i32(-1);  // header id
    i32(1);   // major version
    i32(0);   // minor version
    nextId_ = 2;
    // The library goes out just before the first record that names it: the root's.
    record(RecordType::BinaryLibrary);
    i32(nextId_++);
    lps(kSaveLibraryName);
    classObject(kGameClass, 1);
    for (int i = 0; i < 3; ++i) reference();  // player, character, weapons
    i32(d.CurrentEpisode);
    i32(d.CurrentLevel);
    reference();  // the episodes
    // Depth 1.
    classObject(kPlayerClass, next());
    i32(d.m_PlayerData.PlayerCoins);
    classObject(kCharacterClass, next());
    i32(d.m_CharacterData.CurrentCharacter);
    classObject(kWeaponsClass, next());
    i32(w.CurrentLightWeapon);
    i32(w.CurrentHeavyWeapon);
    i32(w.CurrentRangedWeapon);
    reference();  // the categories
    slots("EpisodeData", d.m_EpisodeData);
    // Depth 2: the categories' array, the episodes.
    slots("WeaponCategoriesData", w.m_Weapons);
    for (const auto& e : d.m_EpisodeData) {
      if (!e) continue;
      classObject(kEpisodeClass, next());
      i32(e->EpisodeTotalLevel);
      boolean(e->Unlock);
      reference();  // its levels
    }
    // Depth 3: the categories, the episodes' level arrays.
    for (const auto& c : w.m_Weapons) {
      if (!c) continue;
      classObject(kCategoryClass, next());
      reference();  // its weapons
    }
    for (const auto& e : d.m_EpisodeData)
      if (e) slots("LevelData", e->m_LevelData);
    // Depth 4: the categories' weapon arrays, the levels.
    for (const auto& c : w.m_Weapons)
      if (c) slots("WeaponSelectionData", c->Weapon);
    size_t t = 0;
    for (const auto& e : d.m_EpisodeData) {
      if (!e) continue;
      for (const auto& l : e->m_LevelData) {
        if (!l) continue;
        classObject(kLevelClass, next());
        textRef(levelTexts_[t++]);
        boolean(l->Unlock);
      }
    }
    // Depth 5: the weapons.
    t = 0;
    for (const auto& c : w.m_Weapons) {
      if (!c) continue;
      for (const auto& s : c->Weapon) {
        if (!s) continue;
        classObject(kWeaponClass, next());
        textRef(weaponTexts_[t++]);
        boolean(s->unlock);
      }
    }
    record(RecordType::MessageEnd);
  }

  const GameData& d_;
  std::string& out_;
  const SaveStreamLayout& layout_;
  char* at_ = nullptr;
  size_t slots_ = 0;      // array slots of the graph
  size_t textBytes_ = 0;  // bytes of the string objects' texts
  std::vector<const std::string*> strings_;  // the string objects' texts
  std::vector<int32_t> weaponTexts_, levelTexts_;  // the string object of each name
  std::vector<int32_t> textIds_;                   // per string object, 0 until written
  std::vector<int32_t> queue_;  // ids of the records and arrays referred to, in order
  size_t head_ = 0;             // the next of them to write
  std::array<int32_t, kSaveClassCount> metadata_{};  // per class, the id that carried its record
  int32_t nextId_ = 1;
  int32_t previous_ = -1;  // the string object of the last reference, -1 for a record
};

}  // namespace

bool writeSaveStream(const GameData& data, std::string& out) {
  StreamWriter w(data, out);
  return w.run();
}

}  // namespace vantrel
