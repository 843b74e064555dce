/*
 * Turns the bytes of an MS-NRBF stream into a Graph with one forward pass over the records and a
 * second pass over the values. Objects are appended in the order their records begin, and a
 * reference first holds the stream's object id, since its target may come later. resolve() then
 * swaps those ids for indices and finds the root, so it has to run after the end record. Read
 * functions return false on bad input, and the first failure sets the message and offset. Declared
 * lengths are checked against the bytes left or a value budget before memory is sized by them.
 */
#include "platform/serial/NrbfReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>

#include "platform/serial/NrbfRecord.h"

namespace vantrel::nrbf {

namespace {

// Objects written in place make slot() and objectRecord() call each other, so this bounds the call
// stack. Top-level records have depth 0; an object at depth 64 is still read, one at 65 fails.
constexpr int kMaxNesting = 64;

// The byte readers run for every field of every record: always inlined.
#if defined(__GNUC__)
#define VANTREL_HOT [[gnu::always_inline]] inline
#else
#define VANTREL_HOT inline
#endif

// Serves a single run(): the position, budget and id tables are not reset. It keeps a view of the
// bytes and a reference to the graph, so both must outlive it.
class Reader {
 public:
  Reader(std::string_view bytes, Graph& g) : in_(bytes), g_(g) {
    // Every value costs at least one byte of the stream except null runs; this lets a file
    // hold a few compact null runs while keeping memory a small multiple of its size.
    budget_ = 2 * bytes.size() + 1024;
    // Every object takes at least 5 bytes, so ids up to that many are kept in a table.
    ids_.limit = metadata_.limit = libraries_.limit = bytes.size() / 5 + 16;
  }

  // On failure the graph may be left half filled, with references that still hold stream ids;
  // readGraph() clears it. `error` may be null and is not written on success.
  bool run(std::string* error) {
    g_ = Graph{};
    // The values of all objects come from one arena: about 16 bytes each, one or two per
    // 10 bytes of a typical stream. It grows when a stream holds more.
    g_.useArena(std::min<size_t>(in_.size() * 2 + 256, size_t{1} << 20));
    // Room for the objects a stream of this size usually holds (each takes 20 bytes or more).
    g_.objects.reserve(std::min<size_t>(in_.size() / 20 + 4, 4096));
    // The order matters: the header supplies the root id, the records fill the id tables, and
    // resolve() needs both.
    if (!header() || !records() || !resolve()) {
      if (error) *error = "offset " + std::to_string(failAt_) + ": " + why_;
      return false;
    }
    return true;
  }

 private:
  // ---- failure and raw reads
  bool fail(std::string why) {
    // Later calls leave the text and offset alone. For a number cut off by the end of the stream
    // the offset is where it starts; for one that was read and then rejected, it is just after it.
    if (why_.empty()) {
      why_ = std::move(why);
      failAt_ = pos_;
    }
    return false;
  }
  // Cannot wrap, because the readers check the length before they advance pos_.
  size_t left() const { return in_.size() - pos_; }
  // `size` must be 1 to 8. The upper bytes of the result are zero, so signed values still need
  // extending by the caller. Bytes 2C 01 give 0x012C, or 300, in both branches.
  static uint64_t littleEndian(const char* p, int size) {
    if constexpr (std::endian::native == std::endian::little) {
      uint64_t v = 0;
      std::memcpy(&v, p, static_cast<size_t>(size));
      return v;
    } else {
      uint64_t v = 0;
      for (int i = 0; i < size; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(p[i])) << (8 * i);
      return v;
    }
  }
  // Compares with what is left instead of adding n to pos_, so a huge n cannot overflow the sum.
  VANTREL_HOT bool need(size_t n, const char* what) {
    if (left() >= n) return true;
    return fail(std::string("the stream ends inside ") + what);
  }
  VANTREL_HOT bool u8(uint8_t& v, const char* what) {
    if (!need(1, what)) return false;
    v = static_cast<uint8_t>(in_[pos_++]);
    return true;
  }
  VANTREL_HOT bool i32(int32_t& v, const char* what) {
    if (!need(4, what)) return false;
    v = static_cast<int32_t>(littleEndian(in_.data() + pos_, 4));
    pos_ += 4;
    return true;
  }
  bool count(int32_t& v, const char* what) {
    if (!i32(v, what)) return false;
    if (v < 0) return fail(std::string("negative ") + what);
    return true;
  }
  // Reads a string behind a length stored in 7-bit groups, lowest first, where the high bit means
  // another byte follows. Bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
  VANTREL_HOT bool lps(std::string& s, const char* what) {
    uint32_t n = 0;
    for (int i = 0;; ++i) {
      uint8_t b = 0;
      if (!u8(b, what)) return false;
      // Four bytes have supplied 28 bits, so the fifth may add only three and the length stays
      // below 2^31. The mask also covers the continuation bit, so there is no sixth byte.
      if (i == 4 && (b & 0xf8)) return fail(std::string("bad length of ") + what);
      n |= static_cast<uint32_t>(b & 0x7f) << (7 * i);
      if (!(b & 0x80)) break;
    }
    if (n > left()) return fail(std::string("the length of ") + what + " runs past the end of the stream");
    s.assign(in_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  // Called before values are allocated. A 1000-byte stream has a budget of 3024, so an array of
  // 3025 elements fails even if one short null run would fill it. Comparing first keeps the
  // unsigned budget from wrapping.
  VANTREL_HOT bool spend(size_t n) {
    if (n > budget_) return fail("the stream declares more values than it can hold");
    budget_ -= n;
    return true;
  }

  // Reads a bare value with no record byte in front of it. Char is handled apart because its width
  // varies. Int16 bytes FE FF are read as 0xFFFE and widened to the 64-bit form of -2, while a
  // UInt16 with the same bytes stays 65534.
  VANTREL_HOT bool primitive(PrimitiveType t, Value& v) {
    v = Value::primitive(t, 0);
    if (t == PrimitiveType::Char) return utf8Char(v.bits);
    const int size = primitiveSize(t);
    if (size == 0) return fail("primitive type " + std::to_string(static_cast<int>(t)) + " cannot hold a value");
    if (!need(static_cast<size_t>(size), "a primitive value")) return false;
    uint64_t bits = littleEndian(in_.data() + pos_, size);
    pos_ += static_cast<size_t>(size);
    // Signed integers keep their sign in the 64-bit payload.
    if (t == PrimitiveType::SByte) bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(bits)));
    if (t == PrimitiveType::Int16) bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int16_t>(bits)));
    if (t == PrimitiveType::Int32) bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(bits)));
    v.bits = bits;
    return true;
  }
  // Decodes one UTF-8 sequence to its code point. E2 82 AC has a lead byte that asks for two more:
  // 2, then (2 << 6) | 2 = 0x82, then (0x82 << 6) | 0x2C = 0x20AC.
  bool utf8Char(uint64_t& cp) {
    uint8_t b0 = 0;
    if (!u8(b0, "a Char")) return false;
    // The leading bits give the number of bytes that follow: 110 one, 1110 two, 11110 three. A
    // continuation byte (10) cannot start a character and gives -1.
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : -1;
    if (extra < 0) return fail("a Char is not valid UTF-8");
    uint32_t c = extra == 0 ? b0 : extra == 1 ? (b0 & 0x1f) : extra == 2 ? (b0 & 0x0f) : (b0 & 0x07);
    for (int i = 0; i < extra; ++i) {
      uint8_t b = 0;
      if (!u8(b, "a Char")) return false;
      if ((b & 0xc0) != 0x80) return fail("a Char is not valid UTF-8");
      c = (c << 6) | (b & 0x3f);
    }
    cp = c;
    return true;
  }

  // ---- objects and ids
  // Object ids map to object indices (and class record ids to class indices) through a
  // table for the small positive ids writers use and a hash map for any other.
  struct IdMap {
    std::vector<int32_t> dense;  // index + 1; 0 = not defined
    std::unordered_map<int32_t, int32_t> sparse;
    size_t limit = 0;

    // Returns false for an id already present and keeps its first mapping, which is how the
    // callers detect duplicates.
    bool insert(int32_t id, int32_t index) {
      if (id > 0 && static_cast<size_t>(id) <= limit) {
        const auto i = static_cast<size_t>(id);
        // Grows by doubling but not past limit + 1 entries, so one large id cannot force a huge
        // table. With limit 216, id 1 makes 64 entries and id 64 then makes 192.
        if (i >= dense.size()) dense.resize(std::max(i + 1, std::min(limit + 1, dense.size() * 2 + 64)), 0);
        if (dense[i] != 0) return false;
        dense[i] = index + 1;
        return true;
      }
      return sparse.emplace(id, index).second;
    }
    int32_t find(int32_t id) const {
      if (id > 0 && static_cast<size_t>(id) <= limit) {
        const auto i = static_cast<size_t>(id);
        // An unused entry holds 0, so it comes out as -1, the same answer as for an id beyond the
        // table.
        return i < dense.size() ? dense[i] - 1 : -1;
      }
      auto it = sparse.find(id);
      return it == sparse.end() ? -1 : it->second;
    }
  };

  // Adds an object under `id` (a class object until the caller says otherwise).
  bool define(int32_t id, Object::Kind kind = Object::Kind::Class) {
    if (id == 0) return fail("an object has id 0");
    // The id is mapped to the size before the append, so the insert and the emplace_back below
    // must stay together. Callers then find the new object at the back of the list.
    if (!ids_.insert(id, static_cast<int32_t>(g_.objects.size())))
      return fail("object id " + std::to_string(id) + " is defined twice");
    g_.objects.emplace_back(g_.memory()).kind = kind;
    return true;
  }

  // Reads the extra information that follows type code `b`, if that kind has some. `b` may be an
  // unchecked byte from the stream: a value that matches no case falls out of the switch and
  // fails.
  bool memberType(BinaryType b, MemberType& t) {
    t.binary = b;
    switch (b) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        uint8_t p = 0;
        if (!u8(p, "a member type")) return false;
        t.primitive = static_cast<PrimitiveType>(p);
        if (b == BinaryType::Primitive && primitiveSize(t.primitive) == 0 && t.primitive != PrimitiveType::Char)
          return fail("primitive type " + std::to_string(p) + " is not a member type");
        if (b == BinaryType::PrimitiveArray && primitiveSize(t.primitive) == 0 && t.primitive != PrimitiveType::Char)
          return fail("primitive type " + std::to_string(p) + " is not an array element type");
        return true;
      }
      case BinaryType::SystemClass: return lps(t.className, "a class name");
      case BinaryType::Class: {
        int32_t lib = 0;
        // The library id follows the name and must belong to a library record already read,
        // because it is turned into an index at once.
        if (!lps(t.className, "a class name") || !i32(lib, "a library id")) return false;
        return libraryIndex(lib, t.library);
      }
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray: return true;
    }
    return fail("unknown member type " + std::to_string(static_cast<int>(b)));
  }

  // The graph's index of the library with stream id `id`.
  bool libraryIndex(int32_t id, int32_t& index) {
    index = libraries_.find(id);
    if (index < 0) return fail("library id " + std::to_string(id) + " is not defined before its use");
    return true;
  }

  // ---- records
  bool header() {
    uint8_t type = 0;
    if (!u8(type, "the stream header")) return false;
    if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) return fail("the stream does not start with a header record");
    int32_t headerId = 0, major = 0, minor = 0;
    // The root id cannot be checked yet, as no object has been read; resolve() does that. The
    // header id is read to move past it.
    if (!i32(rootId_, "the stream header") || !i32(headerId, "the stream header") ||
        !i32(major, "the stream header") || !i32(minor, "the stream header"))
      return false;
    if (major != 1 || minor != 0)
      return fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    return true;
  }

  // Reads top-level records until the end record, which must be the last byte of the stream.
  // Running out of bytes first is an error, so a truncated stream is not taken for a complete one.
  bool records() {
    for (;;) {
      uint8_t type = 0;
      if (!u8(type, "the record list (no end record)")) return false;
      if (type == static_cast<uint8_t>(RecordType::MessageEnd)) break;
      if (type == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
        if (!libraryRecord()) return false;
        continue;
      }
      int32_t id = 0;
      // The id is not needed here: define() has already recorded it, and references find the
      // object through that.
      if (!objectRecord(static_cast<RecordType>(type), 0, id)) return false;
    }
    if (left() != 0) return fail(std::to_string(left()) + " bytes follow the end record");
    return true;
  }

  // The name goes into the list without a search for an equal one, so the index given to insert()
  // is the one push_back produces. Two ids with the same name get two entries.
  bool libraryRecord() {
    int32_t id = 0;
    std::string name;
    if (!i32(id, "a library record") || !lps(name, "a library name")) return false;
    if (!libraries_.insert(id, static_cast<int32_t>(g_.libraries.size())))
      return fail("library id " + std::to_string(id) + " is defined twice");
    g_.libraries.push_back(std::move(name));
    return true;
  }

  // A record that defines an object, at the top level or in place of a value. Sets `id`.
  bool objectRecord(RecordType type, int depth, int32_t& id) {
    if (depth > kMaxNesting) return fail("objects are nested deeper than " + std::to_string(kMaxNesting));
    switch (type) {
      case RecordType::ClassWithMembersAndTypes: return classRecord(true, false, depth, id);
      case RecordType::SystemClassWithMembersAndTypes: return classRecord(true, true, depth, id);
      case RecordType::ClassWithMembers: return classRecord(false, false, depth, id);
      case RecordType::SystemClassWithMembers: return classRecord(false, true, depth, id);
      case RecordType::ClassWithId: return classWithId(depth, id);
      case RecordType::BinaryObjectString: {
        std::string text;
        // The text is read before the object is defined, so a string that fails to read adds no
        // object.
        if (!i32(id, "a string record") || !lps(text, "a string") || !define(id, Object::Kind::String)) return false;
        g_.objects.back().text = std::move(text);
        return true;
      }
      case RecordType::BinaryArray: return binaryArray(depth, id);
      case RecordType::ArraySinglePrimitive: return singlePrimitiveArray(id);
      case RecordType::ArraySingleObject:
        return singleArray({BinaryType::Object, PrimitiveType::Null, {}, -1}, depth, id);
      case RecordType::ArraySingleString:
        return singleArray({BinaryType::String, PrimitiveType::Null, {}, -1}, depth, id);
      case RecordType::MethodCall:
      case RecordType::MethodReturn: return fail("remote call records are not object graphs");
      case RecordType::SerializedStreamHeader: return fail("a second stream header");
      case RecordType::BinaryLibrary:
      case RecordType::MessageEnd:
      case RecordType::MemberPrimitiveTyped:
      case RecordType::MemberReference:
      case RecordType::ObjectNull:
      case RecordType::ObjectNullMultiple256:
      case RecordType::ObjectNullMultiple:
        return fail("record kind " + std::to_string(static_cast<int>(type)) + " is out of place");
    }
    return fail("unknown record kind " + std::to_string(static_cast<int>(type)));
  }

  // Reads a full class description and then the first object of that class. `typed` says whether
  // member types are in the stream; without them they keep the default Object kind, so each member
  // is read as a record. `system` classes carry no library id and keep library -1.
  bool classRecord(bool typed, bool system, int depth, int32_t& id) {
    ClassInfo c;
    int32_t members = 0;
    if (!i32(id, "a class record") || !lps(c.name, "a class name") || !count(members, "member count")) return false;
    // Each name takes at least one byte, so a larger count cannot be true. This has to come before
    // the resize, which would otherwise allocate whatever the stream asks for.
    if (static_cast<size_t>(members) > left()) return fail("the member count of " + printable(c.name) + " runs past the end of the stream");
    c.memberNames.resize(static_cast<size_t>(members));
    for (auto& n : c.memberNames)
      if (!lps(n, "a member name")) return false;
    c.memberTypes.resize(static_cast<size_t>(members));
    if (typed) {
      // All member kinds come first, then the extra information some kinds carry.
      if (!need(static_cast<size_t>(members), "the member types")) return false;
      // Unknown codes are stored here unchecked and rejected by memberType() in the next loop.
      for (MemberType& t : c.memberTypes) t.binary = static_cast<BinaryType>(static_cast<uint8_t>(in_[pos_++]));
      for (MemberType& t : c.memberTypes)
        if (!memberType(t.binary, t)) return false;
    }
    if (!system) {
      int32_t lib = 0;
      if (!i32(lib, "a class record") || !libraryIndex(lib, c.library)) return false;
    }
    // The class is registered before its members are read, so an object nested in one of them can
    // already name it by id, as a list node holding the next node does.
    const int32_t classIndex = g_.addClass(std::move(c));
    metadata_.insert(id, classIndex);  // a repeated id fails as an object id below
    return classMembers(classIndex, depth, id);
  }

  // Reads an object that reuses an earlier description. `meta` must be the id of a record that
  // carried the full description; the id of an object read here is not entered in metadata_.
  bool classWithId(int depth, int32_t& id) {
    int32_t meta = 0;
    if (!i32(id, "a class record") || !i32(meta, "a class record")) return false;
    const int32_t classIndex = metadata_.find(meta);
    if (classIndex < 0) return fail("object " + std::to_string(id) + " names class metadata " + std::to_string(meta) + ", which no earlier class record defines");
    return classMembers(classIndex, depth, id);
  }

  // Reads the member values in declared order. Primitives stand in the stream bare, and other
  // kinds go through slot(), which may add further objects and classes before it returns.
  bool classMembers(int32_t classIndex, int depth, int32_t id) {
    const size_t n = g_.classes[static_cast<size_t>(classIndex)].memberTypes.size();
    if (!spend(n)) return false;
    // Define first so that objects nested in place come after their owner, as written.
    if (!define(id)) return false;
    // An index, not a reference, because nested objects are appended to the same vector and may
    // move its elements. For the same reason the value is read into a local and stored afterwards.
    const size_t self = g_.objects.size() - 1;
    g_.objects[self].classIndex = classIndex;
    g_.objects[self].values.resize(n);
    for (size_t i = 0; i < n; ++i) {
      // The class list may grow while members are read: no reference into it is kept.
      const MemberType& t = g_.classes[static_cast<size_t>(classIndex)].memberTypes[i];
      const BinaryType kind = t.binary;
      Value v;
      if (kind == BinaryType::Primitive) {
        if (!primitive(t.primitive, v)) return false;
      } else {
        // Stays 0: without a `remaining` count slot() rejects null runs, so each member takes
        // exactly one value.
        int32_t skip = 0;
        if (!slot(kind, depth, v, nullptr, skip)) return false;
      }
      g_.objects[self].values[i] = v;
    }
    return true;
  }

  // Reads the general array record. Rank 1 means a single length follows, then the element type.
  // Bare primitives go to primitiveElements(); the rest, including arrays of arrays, are read as
  // records by singleArray().
  bool binaryArray(int depth, int32_t& id) {
    uint8_t shape = 0;
    int32_t rank = 0, length = 0;
    if (!i32(id, "an array record") || !u8(shape, "an array record") || !i32(rank, "an array record")) return false;
    const auto s = static_cast<ArrayShape>(shape);
    if ((s != ArrayShape::Single && s != ArrayShape::Jagged) || rank != 1)
      return fail("only single-dimensional arrays with a zero lower bound are supported");
    if (!count(length, "array length")) return false;
    uint8_t kind = 0;
    MemberType e;
    if (!u8(kind, "an array record") || !memberType(static_cast<BinaryType>(kind), e)) return false;
    if (e.binary == BinaryType::Primitive) return primitiveElements(e.primitive, length, id);
    return singleArray(std::move(e), depth, id, length);
  }

  bool singlePrimitiveArray(int32_t& id) {
    int32_t length = 0;
    uint8_t p = 0;
    if (!i32(id, "an array record") || !count(length, "array length") || !u8(p, "an array record")) return false;
    const auto t = static_cast<PrimitiveType>(p);
    if (primitiveSize(t) == 0 && t != PrimitiveType::Char) return fail("primitive type " + std::to_string(p) + " is not an array element type");
    return primitiveElements(t, length, id);
  }

  // Reads elements packed one after another without record bytes.
  bool primitiveElements(PrimitiveType t, int32_t length, int32_t id) {
    // A Char has no fixed size, so it counts as one byte, its minimum; primitive() checks the
    // actual bytes.
    const size_t size = primitiveSize(t) ? static_cast<size_t>(primitiveSize(t)) : 1;
    // Dividing avoids a product that could overflow. With 12 bytes left, an Int32 array may have
    // at most 3 elements.
    if (static_cast<size_t>(length) > left() / size) return fail("an array of " + std::to_string(length) + " elements runs past the end of the stream");
    if (!spend(static_cast<size_t>(length)) || !define(id, Object::Kind::Array)) return false;
    Object& o = g_.objects.back();  // nothing is added while its elements are read
    o.elementType = MemberType::primitiveOf(t);
    o.values.resize(static_cast<size_t>(length));
    for (auto& v : o.values)
      if (!primitive(t, v)) return false;
    return true;
  }

  // An array whose elements are records; `length` < 0 means it is still to be read.
  bool singleArray(MemberType e, int depth, int32_t& id, int32_t length = -1) {
    // binaryArray() has already read the id and a length that is not negative, so its calls skip
    // this.
    if (length < 0) {
      if (!i32(id, "an array record") || !count(length, "array length")) return false;
    }
    if (!spend(static_cast<size_t>(length)) || !define(id, Object::Kind::Array)) return false;
    const size_t self = g_.objects.size() - 1;
    g_.objects[self].elementType = std::move(e);
    g_.objects[self].values.resize(static_cast<size_t>(length));
    const BinaryType kind = g_.objects[self].elementType.binary;
    // Advances by one for a value and by the run length for nulls. With length 5, one reference, a
    // run of 3 and one string move i through 1, 4 and 5.
    for (size_t i = 0; i < static_cast<size_t>(length);) {
      Value v;
      int32_t nulls = 0;
      const int32_t remaining = length - static_cast<int32_t>(i);
      if (!slot(kind, depth, v, &remaining, nulls)) return false;
      if (nulls > 0) {
        i += static_cast<size_t>(nulls);  // the values are null already
        continue;
      }
      g_.objects[self].values[i++] = v;
    }
    return true;
  }

  // One value record in a member or array slot whose declared type is of kind t. In an array
  // (`remaining` given) a null run sets `nulls` to its length instead of producing a value.
  bool slot(BinaryType t, int depth, Value& v, const int32_t* remaining, int32_t& nulls) {
    uint8_t b = 0;
    if (!u8(b, "a value")) return false;
    const auto type = static_cast<RecordType>(b);
    switch (type) {
      case RecordType::ObjectNull: v = Value::null(); return true;
      case RecordType::ObjectNullMultiple256:
      case RecordType::ObjectNullMultiple: {
        if (!remaining) return fail("a run of nulls outside an array");
        if (type == RecordType::ObjectNullMultiple256) {
          uint8_t n = 0;
          if (!u8(n, "a null run")) return false;
          nulls = n;
        } else if (!i32(nulls, "a null run")) {
          return false;
        }
        // A run of zero has to fail: singleArray() takes nulls == 0 to mean that a value was read
        // and would store one. The upper limit keeps i within the array.
        if (nulls <= 0 || nulls > *remaining) return fail("a run of " + std::to_string(nulls) + " nulls does not fit its array");
        return true;
      }
      case RecordType::MemberReference: {
        int32_t ref = 0;
        if (!i32(ref, "a reference")) return false;
        v = Value::reference(ref);  // an id until resolve()
        return true;
      }
      case RecordType::MemberPrimitiveTyped: {
        // A value with its own type byte is accepted only where the declared kind is Object; typed
        // primitive members are read without a record byte and do not come here.
        if (t != BinaryType::Object) return fail("a boxed primitive in a slot of another type");
        uint8_t p = 0;
        if (!u8(p, "a boxed primitive")) return false;
        return primitive(static_cast<PrimitiveType>(p), v);
      }
      default: break;
    }
    // Nulls and references have returned by now, so a string slot can hold only a new string. The
    // target of a reference is not compared with the slot's type.
    if (t == BinaryType::String && type != RecordType::BinaryObjectString)
      return fail("a string slot holds record kind " + std::to_string(b));
    int32_t id = 0;
    if (!objectRecord(type, depth + 1, id)) return false;
    // Holds the id like any other reference, although the object exists already, so that resolve()
    // can treat them all alike.
    v = Value::reference(id);
    return true;
  }

  // Turns object ids in references into object indices, and finds the root.
  bool resolve() {
    // Errors found from here on belong to no single byte, so they report the end of the stream.
    pos_ = in_.size();
    for (Object& o : g_.objects) {
      for (Value& v : o.values) {
        if (!v.isReference()) continue;
        const int32_t index = ids_.find(v.object);
        if (index < 0) return fail("a reference to object id " + std::to_string(v.object) + ", which the stream never defines");
        // Must happen once per value: the field now holds an index, and a second lookup would take
        // it for an id.
        v.object = index;
      }
    }
    g_.root = ids_.find(rootId_);
    if (g_.root < 0) return fail("the root object id " + std::to_string(rootId_) + " is never defined");
    return true;
  }

  std::string_view in_;
  Graph& g_;
  size_t pos_ = 0;
  // Values that may still be declared; spend() lowers it and nothing gives any back.
  size_t budget_ = 0;
  int32_t rootId_ = 0;
  IdMap ids_;       // object id -> object index
  IdMap metadata_;  // object id of a class record -> class index
  IdMap libraries_;  // stream id of a library -> index in Graph::libraries
  std::string why_;
  size_t failAt_ = 0;
};

}  // namespace

// Makes a name from the stream fit for an error message: at most 80 bytes, with control characters
// replaced by '?'. A 100-byte name comes out as 80 bytes plus "...", 83 in all.
std::string printable(std::string_view name) {
  std::string out(name.substr(0, 80));
  for (char& ch : out)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';
  if (name.size() > 80) out += "...";
  return out;
}

// Replaces whatever the graph held. On failure it is left empty with root -1, so a caller cannot
// pick up unresolved ids. Names and text are copied, so `bytes` may go once this returns.
bool readGraph(std::string_view bytes, Graph& graph, std::string* error) {
  Reader r(bytes, graph);
  const bool ok = r.run(error);
  if (!ok) graph = Graph{};
  return ok;
}

}  // namespace vantrel::nrbf
