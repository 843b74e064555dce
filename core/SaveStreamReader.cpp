#include "core/SaveStreamReader.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/SaveFileFormat.h"
#include "core/SaveStreamLayout.h"
#include "platform/serial/NrbfRecord.h"

namespace vantrel {

namespace {

using nrbf::RecordType;

// What a stream id stands for: a record or array still to come (with where it goes), a
// string read already, or an object defined.
enum Want : uint8_t {
  kFree,
  // Class objects, in the order of saveClasses().
  kGame, kPlayer, kCharacter, kWeapons, kCategory, kWeapon, kEpisode, kLevel,
  // Arrays of the records above.
  kEpisodes, kCategories, kWeaponSlots, kLevels,
  kText,
  kDefined,
};
constexpr int classOf(Want w) { return w - kGame; }

// The element classes of the arrays, by Want - kEpisodes.
constexpr std::string_view kElements[] = {"EpisodeData", "WeaponCategoriesData", "WeaponSelectionData", "LevelData"};

class StreamReader {
 public:
  StreamReader(std::string_view bytes, GameData& out) : in_(bytes), out_(out), layout_(saveStreamLayout()) {
    // The general reader's and decoder's value budgets (NrbfReader, decodeSaveFile).
    readerBudget_ = 2 * bytes.size() + 1024;
    decoderBudget_ = bytes.size() + 64;
  }

  bool run() {
    uint8_t type = 0;
    int32_t root = 0, headerId = 0, major = 0, minor = 0;
    if (!u8(type) || type != static_cast<uint8_t>(RecordType::SerializedStreamHeader) || !i32(root) ||
        !i32(headerId) || !i32(major) || !i32(minor) || major != 1 || minor != 0)
      return false;
    out_ = GameData(GameData::Empty{});
    if (!expect(root, kGame, &out_)) return false;
    for (;;) {
      if (!u8(type)) return false;
      switch (static_cast<RecordType>(type)) {
        case RecordType::MessageEnd: return pos_ == in_.size() && pending_ == 0;
        case RecordType::BinaryLibrary:
          if (!library()) return false;
          break;
        case RecordType::ClassWithMembersAndTypes:
          if (!classRecord()) return false;
          break;
        case RecordType::ClassWithId:
          if (!classWithId()) return false;
          break;
        case RecordType::BinaryArray:
          if (!array()) return false;
          break;
        default: return false;
      }
    }
  }

 private:
  // One stream id: what it stands for, where its record goes, and for a class record's
  // id, the class it describes (1 + index; 0 for none).
  struct Id {
    void* target = nullptr;   // the record or vector to fill; a string's first byte
    uint32_t length = 0;      // a string's length
    Want want = kFree;
    uint8_t classPlusOne = 0;
  };
  // Writers number objects from 1 up; a file of the usual size stays far below this.
  static constexpr int32_t kMaxId = 256;

  // ---- raw reads, all bounded by the bytes left
  size_t left() const { return in_.size() - pos_; }
  bool u8(uint8_t& v) {
    if (pos_ >= in_.size()) return false;
    v = static_cast<uint8_t>(in_[pos_++]);
    return true;
  }
  bool i32(int32_t& v) {
    if (left() < 4) return false;
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(in_[pos_ + static_cast<size_t>(i)])) << (8 * i);
    v = static_cast<int32_t>(u);
    pos_ += 4;
    return true;
  }
  // A length-prefixed string, as the general reader takes it (7 bits a byte, at most 5 bytes).
  bool lps(std::string_view& s) {
    uint32_t n = 0;
    for (int i = 0;; ++i) {
      uint8_t b = 0;
      if (!u8(b)) return false;
      if (i == 4 && (b & 0xf8)) return false;
      n |= static_cast<uint32_t>(b & 0x7f) << (7 * i);
      if (!(b & 0x80)) break;
    }
    if (n > left()) return false;
    s = in_.substr(pos_, n);
    pos_ += n;
    return true;
  }
  bool boolean(bool& v) {
    uint8_t b = 0;
    if (!u8(b)) return false;
    v = b != 0;
    return true;
  }
  static bool spend(size_t& budget, size_t n) {
    if (n > budget) return false;
    budget -= n;
    return true;
  }

  // ---- ids
  Id* at(int32_t id) { return id > 0 && id < kMaxId ? &ids_[static_cast<size_t>(id)] : nullptr; }
  // A reference to `id`, met for the first time, for a record or array of kind `want`.
  bool expect(int32_t id, Want want, void* target) {
    Id* s = at(id);
    if (!s || s->want != kFree) return false;
    s->want = want;
    s->target = target;
    ++pending_;
    return true;
  }
  // The record or array with id `id` is here: what it was expected as.
  Id* arriving(int32_t id) {
    Id* s = at(id);
    if (!s || s->want == kFree || s->want >= kText) return nullptr;
    --pending_;
    return s;
  }

  // ---- records
  bool library() {
    int32_t id = 0;
    std::string_view name;
    if (library_ || !i32(id) || id != kSaveLibraryStreamId || !lps(name) || name != kSaveLibraryName) return false;
    library_ = true;
    return true;
  }

  bool classRecord() {
    int32_t id = 0;
    if (!library_ || !i32(id)) return false;
    Id* s = arriving(id);
    if (!s || s->want > kLevel) return false;
    const int cls = classOf(s->want);
    const std::string& record = layout_.classRecords[static_cast<size_t>(cls)];
    if (in_.substr(pos_, record.size()) != record) return false;
    pos_ += record.size();
    s->classPlusOne = static_cast<uint8_t>(cls + 1);
    return object(*s);
  }

  bool classWithId() {
    int32_t id = 0, meta = 0;
    if (!i32(id) || !i32(meta)) return false;
    const Id* m = at(meta);
    if (!m || m->classPlusOne == 0) return false;
    Id* s = arriving(id);
    if (!s || s->want > kLevel || classOf(s->want) + 1 != m->classPlusOne) return false;
    return object(*s);
  }

  // The members of a class object, in the order of its class record.
  bool object(Id& s) {
    const Want want = s.want;
    s.want = kDefined;
    if (!spend(readerBudget_, layout_.memberCounts[static_cast<size_t>(classOf(want))]) || !spend(decoderBudget_, 1))
      return false;
    switch (want) {
      case kGame: {
        auto& d = *static_cast<GameData*>(s.target);
        return reference(kPlayer, &d.m_PlayerData) && reference(kCharacter, &d.m_CharacterData) &&
               reference(kWeapons, &d.m_WeaponData) && i32(d.CurrentEpisode) && i32(d.CurrentLevel) &&
               reference(kEpisodes, &d.m_EpisodeData);
      }
      case kPlayer: return i32(static_cast<PlayerData*>(s.target)->PlayerCoins);
      case kCharacter: return i32(static_cast<CharacterData*>(s.target)->CurrentCharacter);
      case kWeapons: {
        auto& w = *static_cast<WeaponData*>(s.target);
        return i32(w.CurrentLightWeapon) && i32(w.CurrentHeavyWeapon) && i32(w.CurrentRangedWeapon) &&
               reference(kCategories, &w.m_Weapons);
      }
      case kCategory: return reference(kWeaponSlots, &static_cast<WeaponCategoriesData*>(s.target)->Weapon);
      case kWeapon: {
        auto& w = *static_cast<WeaponSelectionData*>(s.target);
        return text(w.Name) && boolean(w.unlock);
      }
      case kEpisode: {
        auto& e = *static_cast<EpisodeData*>(s.target);
        return i32(e.EpisodeTotalLevel) && boolean(e.Unlock) && reference(kLevels, &e.m_LevelData);
      }
      case kLevel: {
        auto& l = *static_cast<LevelData*>(s.target);
        return text(l.LevelSceneName) && boolean(l.Unlock);
      }
      default: return false;
    }
  }

  // A member that refers to a record or array that comes later.
  bool reference(Want want, void* target) {
    uint8_t b = 0;
    int32_t id = 0;
    return u8(b) && b == static_cast<uint8_t>(RecordType::MemberReference) && i32(id) && expect(id, want, target);
  }

  // A string member: the string in place, or a reference to one met before.
  bool text(std::string& out) {
    uint8_t b = 0;
    int32_t id = 0;
    if (!u8(b) || !i32(id)) return false;
    Id* s = at(id);
    if (!s) return false;
    if (b == static_cast<uint8_t>(RecordType::BinaryObjectString)) {
      std::string_view t;
      if (s->want != kFree || !lps(t)) return false;
      s->want = kText;
      s->target = const_cast<char*>(t.data());
      s->length = static_cast<uint32_t>(t.size());
    } else if (b != static_cast<uint8_t>(RecordType::MemberReference) || s->want != kText) {
      return false;
    }
    if (!spend(decoderBudget_, 1 + s->length / 16)) return false;
    out.assign(static_cast<const char*>(s->target), s->length);
    return true;
  }

  bool array() {
    int32_t id = 0, rank = 0, length = 0, lib = 0;
    uint8_t shape = 0, kind = 0;
    std::string_view element;
    if (!i32(id) || !u8(shape) || shape != static_cast<uint8_t>(nrbf::ArrayShape::Single) || !i32(rank) || rank != 1 ||
        !i32(length) || length < 0 || !u8(kind) || kind != static_cast<uint8_t>(nrbf::BinaryType::Class) ||
        !lps(element) || !i32(lib) || lib != kSaveLibraryStreamId)
      return false;
    Id* s = arriving(id);
    if (!s || s->want < kEpisodes || s->want > kLevels) return false;
    const Want want = s->want;
    s->want = kDefined;
    if (element != kElements[want - kEpisodes]) return false;
    const auto n = static_cast<size_t>(length);
    if (!spend(readerBudget_, n) || !spend(decoderBudget_, 1 + n)) return false;
    switch (want) {
      case kEpisodes: return slots(*static_cast<std::vector<std::shared_ptr<EpisodeData>>*>(s->target), n, kEpisode);
      case kCategories:
        return slots(*static_cast<std::vector<std::shared_ptr<WeaponCategoriesData>>*>(s->target), n, kCategory);
      case kWeaponSlots:
        return slots(*static_cast<std::vector<std::shared_ptr<WeaponSelectionData>>*>(s->target), n, kWeapon);
      case kLevels: return slots(*static_cast<std::vector<std::shared_ptr<LevelData>>*>(s->target), n, kLevel);
      default: return false;
    }
  }

  // The elements of an array of records: references to records that come later, and nulls.
  template <class T>
  bool slots(std::vector<std::shared_ptr<T>>& out, size_t n, Want want) {
    out.assign(n, nullptr);
    for (size_t i = 0; i < n;) {
      uint8_t b = 0;
      if (!u8(b)) return false;
      switch (static_cast<RecordType>(b)) {
        case RecordType::ObjectNull: ++i; break;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          int32_t run = 0;
          if (b == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)) {
            uint8_t r = 0;
            if (!u8(r)) return false;
            run = r;
          } else if (!i32(run)) {
            return false;
          }
          if (run <= 0 || static_cast<size_t>(run) > n - i) return false;
          i += static_cast<size_t>(run);
          break;
        }
        case RecordType::MemberReference: {
          int32_t id = 0;
          if (!i32(id)) return false;
          auto record = std::make_shared<T>();
          if (!expect(id, want, record.get())) return false;
          out[i++] = std::move(record);
          break;
        }
        default: return false;
      }
    }
    return true;
  }

  std::string_view in_;
  GameData& out_;
  const SaveStreamLayout& layout_;
  size_t pos_ = 0;
  size_t readerBudget_ = 0;
  size_t decoderBudget_ = 0;
  int pending_ = 0;  // ids referred to whose record has not come yet
  bool library_ = false;
  std::array<Id, kMaxId> ids_{};
};

}  // namespace

bool readSaveStream(std::string_view bytes, GameData& out) {
  StreamReader r(bytes, out);
  return r.run();
}

}  // namespace vantrel
