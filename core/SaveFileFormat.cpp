/*
 * Converts GameData to MS-NRBF bytes and back. encodeSaveFile and decodeSaveFile first try the
 * direct stream code and, when that returns false, go through an nrbf::Graph. For writing, Encoder
 * adds child objects to the graph before their parents, because a parent holds references to
 * objects that already exist, and writeGraph then produces the bytes. For reading, readGraph
 * builds the graph and Decoder walks it down from the root, checking classes, member counts and
 * value types while it fills the records.
 */
#include "core/SaveFileFormat.h"

#include <cstring>
#include <memory>
#include <unordered_map>

#include "core/SaveStreamReader.h"
#include "core/SaveStreamWriter.h"
#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"

namespace vantrel {

namespace {

using nrbf::Graph;
using nrbf::MemberType;
using nrbf::PrimitiveType;
using nrbf::Value;

MemberType int32Type() { return MemberType::primitiveOf(PrimitiveType::Int32); }
MemberType boolType() { return MemberType::primitiveOf(PrimitiveType::Boolean); }
// The save classes' library is the graph's first (and only) library.
constexpr int32_t kSaveLibrary = 0;
MemberType classType(const char* name) { return MemberType::classOf(name, kSaveLibrary); }

// Encoder passes these values to addObject as positions in saveClasses(), so the two orders must
// change together: kWeapon is 5, and entry 5 of the list is WeaponSelectionData.
enum ClassId { kGame, kPlayer, kCharacter, kWeapons, kCategory, kWeapon, kEpisode, kLevel, kClassCount };

// The classes in the order of ClassId; members in file order.
std::vector<nrbf::ClassInfo> makeSaveClasses() {
  // The members come in by value so that their types can be moved out. Name and type are appended
  // in pairs, which keeps the two vectors the same length and in step.
  auto cls = [](const char* name, std::vector<std::pair<const char*, MemberType>> members) {
    nrbf::ClassInfo c;
    c.name = name;
    c.library = kSaveLibrary;
    for (auto& [n, t] : members) {
      c.memberNames.emplace_back(n);
      c.memberTypes.push_back(std::move(t));
    }
    return c;
  };
  return {
      cls("GameData", {{"m_PlayerData", classType("PlayerData")},
                       {"m_CharacterData", classType("CharacterData")},
                       {"m_WeaponData", classType("WeaponData")},
                       {"CurrentEpisode", int32Type()},
                       {"CurrentLevel", int32Type()},
                       {"m_EpisodeData", classType("EpisodeData[]")}}),
      cls("PlayerData", {{"PlayerCoins", int32Type()}}),
      cls("CharacterData", {{"CurrentCharacter", int32Type()}}),
      cls("WeaponData", {{"CurrentLightWeapon", int32Type()},
                         {"CurrentHeavyWeapon", int32Type()},
                         {"CurrentRangedWeapon", int32Type()},
                         {"m_Weapons", classType("WeaponCategoriesData[]")}}),
      cls("WeaponCategoriesData", {{"Weapon", classType("WeaponSelectionData[]")}}),
      cls("WeaponSelectionData", {{"Name", MemberType::string()}, {"unlock", boolType()}}),
      cls("EpisodeData", {{"EpisodeTotalLevel", int32Type()},
                          {"Unlock", boolType()},
                          {"m_LevelData", classType("LevelData[]")}}),
      cls("LevelData", {{"LevelSceneName", MemberType::string()}, {"Unlock", boolType()}}),
  };
}

// ---- writing

class Encoder {
 public:
  explicit Encoder(Graph& g) : g_(g) {}

  // Values are matched to members by position only, in the order makeSaveClasses lists them.
  // Swapping CurrentEpisode and CurrentLevel here would still give a well-typed file, but with the
  // two numbers exchanged. The root object is added last, once the references it holds exist.
  Value game(const GameData& d) {
    const Value player = object(kPlayer, {Value::int32(d.m_PlayerData.PlayerCoins)});
    const Value character = object(kCharacter, {Value::int32(d.m_CharacterData.CurrentCharacter)});
    const Value weapons = weaponData(d.m_WeaponData);
    const Value episodeArray = slots("EpisodeData", d.m_EpisodeData, [this](const EpisodeData& e) { return episode(e); });
    return object(kGame, {player, character, weapons, Value::int32(d.CurrentEpisode), Value::int32(d.CurrentLevel),
                          episodeArray});
  }

 private:
  Value object(ClassId c, std::initializer_list<Value> members) { return Value::reference(g_.addObject(c, members)); }
  // An array of slots: an empty slot is a null entry, and a record held by several slots is
  // one object that they all refer to.
  template <class T, class Make>
  Value slots(const char* element, const std::vector<std::shared_ptr<T>>& from, Make make) {
    std::vector<Value> values;
    values.reserve(from.size());
    for (const std::shared_ptr<T>& r : from) {
      if (!r) {
        values.push_back(Value::null());
        continue;
      }
      // A record with one owner sits in this slot only: no need to look for it elsewhere.
      if (r.use_count() == 1) {
        values.push_back(make(*r));
        continue;
      }
      auto [it, fresh] = written_.try_emplace(r.get(), Value());
      if (fresh) it->second = make(*r);
      values.push_back(it->second);
    }
    return array(element, values);
  }
  // The elements must already be in the graph; the array holds only references and nulls. Its
  // declared element type names the save library, which is why that library has to sit at index 0.
  Value array(const char* element, const std::vector<Value>& elements) {
    return Value::reference(g_.addArray(classType(element), elements));
  }
  // Equal texts share one string object, as literals do in the reference writer. The
  // last few strings are searched: repeats in this graph are neighbours.
  Value string(const std::string& s) {
    // With 10 strings made so far, from is 2 and the loop tries indices 9 down to 2, the newest
    // first. A text last added further back than that gets a second string object, which still
    // reads back as the same text.
    const size_t from = strings_.size() > 8 ? strings_.size() - 8 : 0;
    for (size_t i = strings_.size(); i-- > from;)
      if (g_.objects[static_cast<size_t>(strings_[i])].text == s) return Value::reference(strings_[i]);
    // Only a miss adds an entry, so a repeated text does not push others out of the window.
    strings_.push_back(g_.addString(s));
    return Value::reference(strings_.back());
  }
  Value weaponData(const WeaponData& w) {
    const Value categories = slots("WeaponCategoriesData", w.m_Weapons, [this](const WeaponCategoriesData& c) {
      // The inner slots call runs before object is entered, so a category's weapon array and its
      // weapons are in the graph before the category that refers to them.
      return object(kCategory, {slots("WeaponSelectionData", c.Weapon, [this](const WeaponSelectionData& s) {
                       return object(kWeapon, {string(s.Name), Value::boolean(s.unlock)});
                     })});
    });
    return object(kWeapons, {Value::int32(w.CurrentLightWeapon), Value::int32(w.CurrentHeavyWeapon),
                             Value::int32(w.CurrentRangedWeapon), categories});
  }
  Value episode(const EpisodeData& e) {
    const Value levels = slots("LevelData", e.m_LevelData, [this](const LevelData& l) {
      return object(kLevel, {string(l.LevelSceneName), Value::boolean(l.Unlock)});
    });
    return object(kEpisode, {Value::int32(e.EpisodeTotalLevel), Value::boolean(e.Unlock), levels});
  }

  Graph& g_;
  std::vector<int32_t> strings_;                     // string objects made so far
  std::unordered_map<const void*, Value> written_;  // records written so far, by address
};

// ---- reading

class Decoder {
 public:
  // The budget grows with the input: a 1000-byte stream may cost 1064 units. records_ gets one
  // empty entry per graph object, so an object's index can be used on it directly, and it is not
  // resized afterwards.
  Decoder(const Graph& g, size_t streamSize) : g_(g), budget_(streamSize + 64), records_(g.objects.size()) {
    // Stops at the first library with the save name, so that ourLibrary can usually settle a check
    // by comparing two integers instead of two strings.
    for (size_t i = 0; i < g.libraries.size() && saveLibrary_ < 0; ++i)
      if (g.libraries[i] == kSaveLibraryName) saveLibrary_ = static_cast<int32_t>(i);
  }

  // Checks the shape of GameData itself first, then fills player, character, weapons and episodes
  // in that order. A failure part way leaves d with whatever was read up to then.
  bool game(GameData& d) {
    // The root index is wrapped in a reference so that it passes through the same class check as
    // any member.
    const nrbf::Object* o = classObject(Value::reference(g_.root), "GameData", "the root");
    if (!o || !members(*o, "GameData", 6)) return false;
    const nrbf::Object *player = nullptr, *character = nullptr, *weapons = nullptr;
    if (!(player = classObject(member(*o, "m_PlayerData"), "PlayerData", "GameData.m_PlayerData")) ||
        !(character = classObject(member(*o, "m_CharacterData"), "CharacterData", "GameData.m_CharacterData")) ||
        !(weapons = classObject(member(*o, "m_WeaponData"), "WeaponData", "GameData.m_WeaponData")) ||
        !int32(*o, "GameData.CurrentEpisode", d.CurrentEpisode) || !int32(*o, "GameData.CurrentLevel", d.CurrentLevel))
      return false;
    if (!members(*player, "PlayerData", 1) || !int32(*player, "PlayerData.PlayerCoins", d.m_PlayerData.PlayerCoins))
      return false;
    if (!members(*character, "CharacterData", 1) ||
        !int32(*character, "CharacterData.CurrentCharacter", d.m_CharacterData.CurrentCharacter))
      return false;
    if (!weaponData(*weapons, d.m_WeaponData)) return false;
    return array(member(*o, "m_EpisodeData"), "EpisodeData", "GameData.m_EpisodeData", d.m_EpisodeData,
                 [this](const nrbf::Object& e, EpisodeData& out) { return episode(e, out); });
  }

  const std::string& why() const { return why_; }

 private:
  // Keeps the first reason only, so the innermost and most exact message survives while the
  // callers unwind. It returns false to let a check end with "return fail(...)".
  bool fail(std::string why) {
    if (why_.empty()) why_ = std::move(why);
    return false;
  }
  // Shared records load once, but an array shared by several records is read for each of
  // them; the budget keeps a graph that shares widely from growing far beyond the stream's
  // size.
  bool spend(size_t n) {
    // Comparing before subtracting matters because budget_ is unsigned: taking 5 from 3 would wrap
    // round to a huge allowance.
    if (n > budget_) return fail("the graph shares its objects too widely to be save data");
    budget_ -= n;
    return true;
  }

  // Needs an object that has a class, since c is used without a check; the callers pass objects
  // that classObject has accepted. Names and values run in parallel, so the position of the name
  // is the position of its value.
  static const Value* find(const Graph& g, const nrbf::Object& o, std::string_view name) {
    const nrbf::ClassInfo* c = g.classOf(o);
    for (size_t i = 0; i < c->memberNames.size(); ++i)
      if (std::string_view(c->memberNames[i]) == name) return &o.values[i];
    return nullptr;
  }
  // For members that hold a record or an array. A missing name yields a shared default Value,
  // static so that the returned reference stays valid, and the caller's next check has to deal
  // with it. Plain values go through field or text, which report a missing member themselves.
  const Value& member(const nrbf::Object& o, const char* name) {
    static const Value none;
    const Value* v = find(g_, o, name);
    return v ? *v : none;
  }
  // The count together with the lookups by name pins down the member set: if there are 6 members
  // and six different names are each found, there is no room for an extra or a repeated one.
  // Member order stays free.
  bool members(const nrbf::Object& o, const char* cls, size_t n) {
    if (g_.classOf(o)->memberNames.size() != n)
      return fail(std::string(cls) + " has " + std::to_string(g_.classOf(o)->memberNames.size()) + " members, expected " +
                  std::to_string(n));
    return true;
  }
  // `where` names the slot for messages; `index` >= 0 makes it an array element.
  static std::string slotName(const char* where, long index) {
    // Index 2 of "GameData.m_EpisodeData" becomes "GameData.m_EpisodeData[2]".
    return index < 0 ? std::string(where) : std::string(where) + "[" + std::to_string(index) + "]";
  }
  // Returns the object v refers to if it is of class cls, otherwise null with the reason recorded.
  // It costs one unit on each visit, even for an object seen before. The slot's name is built only
  // on the failure paths, so reading a good file makes no message strings.
  const nrbf::Object* classObject(const Value& v, const char* cls, const char* whereName, long index = -1) {
    if (!spend(1)) return nullptr;
    const nrbf::Object* o = g_.target(v);
    if (!o) {
      const std::string where = slotName(whereName, index);
      fail(where + " is " + (v.isNull() ? "null" : "not an object") + ", expected a " + cls);
      return nullptr;
    }
    const nrbf::ClassInfo* c = g_.classOf(*o);
    if (!c || c->name != cls || !ourLibrary(c->library)) {
      const std::string where = slotName(whereName, index);
      const std::string what = !c ? std::string("not a class object")
                               : c->name != cls ? "a " + nrbf::printable(c->name)
                                                : "a " + c->name + " of library \"" + nrbf::printable(g_.libraryName(c->library)) + "\"";
      fail(where + " is " + what + ", expected a " + cls);
      return nullptr;
    }
    return o;
  }
  // `path` is "Class.member".
  bool field(const nrbf::Object& o, const char* path, PrimitiveType t, const char* typeName, const Value*& v) {
    // One path serves both lookup and messages: "PlayerData.PlayerCoins" is searched as
    // "PlayerCoins". The path must contain a dot, because strchr's result is used unchecked.
    v = find(g_, o, std::strchr(path, '.') + 1);
    if (!v) return fail(std::string(path) + " is missing");
    if (!v->is(t)) return fail(std::string(path) + " is not " + typeName);
    return true;
  }
  // out is written only on success; a missing or wrongly typed member leaves it as it was.
  bool int32(const nrbf::Object& o, const char* path, int& out) {
    const Value* v = nullptr;
    if (!field(o, path, PrimitiveType::Int32, "an int32", v)) return false;
    out = v->asInt32();
    return true;
  }
  bool boolean(const nrbf::Object& o, const char* path, bool& out) {
    const Value* v = nullptr;
    if (!field(o, path, PrimitiveType::Boolean, "a bool", v)) return false;
    out = v->asBool();
    return true;
  }
  bool text(const nrbf::Object& o, const char* path, std::string& out) {
    const Value* v = find(g_, o, std::strchr(path, '.') + 1);
    if (!v) return fail(std::string(path) + " is missing");
    const nrbf::Object* s = g_.target(*v);
    if (!s || s->kind != nrbf::Object::Kind::String) return fail(std::string(path) + " is not a string");
    // Many records may refer to one string object, and each gets its own copy, so the charge
    // follows the length: a 40-byte name costs 1 + 40 / 16 = 3 units.
    if (!spend(1 + s->text.size() / 16)) return false;
    out = s->text;
    return true;
  }

  // An array of slots: a null entry is an empty slot, and an object that several slots
  // refer to becomes one record that they share.
  template <class T, class Fill>
  bool array(const Value& v, const char* element, const char* where, std::vector<std::shared_ptr<T>>& out, Fill fill) {
    // Array and slots are paid for before reserve, so a long array that many records share cannot
    // claim memory beyond the budget. A null array is refused; an empty one gives an empty vector.
    if (!spend(1)) return false;
    const nrbf::Object* a = g_.target(v);
    if (!a || a->kind != nrbf::Object::Kind::Array)
      return fail(std::string(where) + " is " + (v.isNull() ? "null" : "not an array") + ", expected a " + element + "[]");
    const MemberType& e = a->elementType;
    // An array declared as plain objects is accepted too, because classObject still checks the
    // class of each element that is not null.
    if (!(e.binary == nrbf::BinaryType::Object ||
          (e.binary == nrbf::BinaryType::Class && e.className == element && ourLibrary(e.library))))
      return fail(std::string(where) + " is not an array of " + element);
    if (!spend(a->values.size())) return false;
    out.clear();
    out.reserve(a->values.size());
    for (size_t i = 0; i < a->values.size(); ++i) {
      const Value& slot = a->values[i];
      if (slot.isNull()) {
        out.emplace_back();
        continue;
      }
      const nrbf::Object* o = classObject(slot, element, where, static_cast<long>(i));
      if (!o) return false;
      // The element class was checked above, so an object id always maps to records of one type.
      std::shared_ptr<void>& known = records_[static_cast<size_t>(slot.object)];
      if (!known) {
        // The record is remembered only once it is completely filled. The reference known stays
        // valid during fill because records_ keeps its size. Nesting is fixed by the fill
        // functions, categories to weapons and episodes to levels, so a graph that refers back to
        // itself cannot make this recurse without end.
        auto record = std::make_shared<T>();
        if (!fill(*o, *record)) return false;
        known = record;
      }
      // The slot and records_ now share ownership. Once the Decoder is gone, a record that sits in
      // one slot has a use count of 1 again, which is what Encoder::slots tests for.
      out.push_back(std::static_pointer_cast<T>(known));
    }
    return true;
  }

  bool weaponData(const nrbf::Object& o, WeaponData& w) {
    if (!members(o, "WeaponData", 4) || !int32(o, "WeaponData.CurrentLightWeapon", w.CurrentLightWeapon) ||
        !int32(o, "WeaponData.CurrentHeavyWeapon", w.CurrentHeavyWeapon) ||
        !int32(o, "WeaponData.CurrentRangedWeapon", w.CurrentRangedWeapon))
      return false;
    return array(member(o, "m_Weapons"), "WeaponCategoriesData", "WeaponData.m_Weapons", w.m_Weapons,
                 [this](const nrbf::Object& c, WeaponCategoriesData& out) {
                   // The messages from here on name the class and member but not which category
                   // was being read, for example "WeaponCategoriesData.Weapon[1]".
                   if (!members(c, "WeaponCategoriesData", 1)) return false;
                   return array(member(c, "Weapon"), "WeaponSelectionData", "WeaponCategoriesData.Weapon", out.Weapon,
                                [this](const nrbf::Object& s, WeaponSelectionData& ws) {
                                  return members(s, "WeaponSelectionData", 2) &&
                                         text(s, "WeaponSelectionData.Name", ws.Name) &&
                                         boolean(s, "WeaponSelectionData.unlock", ws.unlock);
                                });
                 });
  }

  bool episode(const nrbf::Object& o, EpisodeData& e) {
    // The count is checked first, so a record with a surplus member is reported by its number of
    // members before any of them is read.
    if (!members(o, "EpisodeData", 3) || !int32(o, "EpisodeData.EpisodeTotalLevel", e.EpisodeTotalLevel) ||
        !boolean(o, "EpisodeData.Unlock", e.Unlock))
      return false;
    return array(member(o, "m_LevelData"), "LevelData", "EpisodeData.m_LevelData", e.m_LevelData,
                 [this](const nrbf::Object& l, LevelData& out) {
                   return members(l, "LevelData", 2) && text(l, "LevelData.LevelSceneName", out.LevelSceneName) &&
                          boolean(l, "LevelData.Unlock", out.Unlock);
                 });
  }

  // A stream may name the library twice under two ids: compare names, not indices.
  bool ourLibrary(int32_t index) const {
    return index == saveLibrary_ || (index >= 0 && g_.libraryName(index) == kSaveLibraryName);
  }

  const Graph& g_;
  size_t budget_;
  int32_t saveLibrary_ = -1;
  std::vector<std::shared_ptr<void>> records_;  // records read so far, by object index
  std::string why_;
};

}  // namespace

// Built once; every save's graph refers to it.
const std::vector<nrbf::ClassInfo>& saveClasses() {
  // Graphs keep a pointer to this vector, so it has to outlive them; as a function-local static it
  // is also initialised just once when several threads arrive together.
  static const std::vector<nrbf::ClassInfo> classes = makeSaveClasses();
  return classes;
}

std::string encodeSaveFile(const GameData& data) {
  std::string out;
  // When the direct writer declines, anything it has put into out is dropped, since the graph way
  // starts a string of its own.
  if (writeSaveStream(data, out)) return out;
  return encodeSaveFileByGraph(data);
}

std::string encodeSaveFileByGraph(const GameData& data) {
  Graph g;
  g.useArena(4096);  // the new game's values take about 1.6 KiB
  // Must be the first library added, because the class descriptions refer to it as index 0.
  g.libraries.emplace_back(kSaveLibraryName);
  g.sharedClasses = &saveClasses();
  g.objects.reserve(64);
  // The Encoder is a temporary that dies with this statement; what it made lives on in g. Only the
  // index of the GameData object is kept, as the root.
  g.root = Encoder(g).game(data).object;
  std::string out;
  nrbf::writeGraph(g, out);  // the graph is well formed by construction
  return out;
}

bool decodeSaveFile(std::string_view bytes, GameData& out, std::string* error) {
  // A false here need not mean damage, only a layout the direct reader does not take. It may have
  // filled part of out by then, and the graph way resets that before decoding.
  if (readSaveStream(bytes, out)) return true;
  return decodeSaveFileByGraph(bytes, out, error);
}

bool decodeSaveFileByGraph(std::string_view bytes, GameData& out, std::string* error) {
  Graph g;
  std::string why;
  if (!nrbf::readGraph(bytes, g, &why)) {
    if (error) *error = "not a readable stream: " + why;
    return false;
  }
  // Starts from an empty GameData so that nothing from a previous attempt remains. An unreadable
  // stream has already returned above, leaving out as it was passed in.
  out = GameData(GameData::Empty{});
  // d keeps a reference to g, so g has to outlive it. The stream's length sets the decoding
  // budget.
  Decoder d(g, bytes.size());
  if (!d.game(out)) {
    if (error) *error = "not save data: " + d.why();
    return false;
  }
  return true;
}

}  // namespace vantrel
