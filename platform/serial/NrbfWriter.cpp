/*
 * Turns an object graph into one byte stream by walking a queue that starts with the root and
 * grows as references are met. writeGraph builds a Writer whose loop takes the next index and
 * hands it to the class or array code; slotValue then numbers each referenced object and queues it
 * unless it is a string. Objects, libraries and skipped ids all draw on one counter, so the order
 * of calls decides every id in the output. Failures store a reason and unwind through false
 * returns to the loop, which passes the reason to the caller.
 */
#include "platform/serial/NrbfWriter.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/serial/NrbfRecord.h"

namespace vantrel::nrbf {

namespace {

// Good for a single run: the id counter, the queue and the last reference are never reset. It
// keeps references to the graph and the output string, so both must outlive it.
class Writer {
  // The shared templates call record, u8 and i32, which are private here.
  friend void writeNullRun<Writer>(Writer&, int32_t&);
  friend void writeLengthPrefix<Writer>(Writer&, uint32_t);

 public:
  Writer(const Graph& g, std::string& out) : g_(g), out_(out) {}

  // Bytes go straight into the output through a cursor; the output is cut to what was
  // written at the end.
  bool run(std::string* error) {
    // A first guess at the size, 296 bytes for one object; grow() makes up any shortfall. The two
    // pointers are taken after this call because it may move the buffer.
    out_.assign(256 + 40 * g_.objects.size(), '\0');
    at_ = out_.data();
    end_ = at_ + out_.size();
    const bool ok = write(error);
    out_.resize(static_cast<size_t>(at_ - out_.data()));
    return ok;
  }

 private:
  bool write(std::string* error) {
    if (!validIndex(g_.root)) return fail(error, "the root is not an object of the graph");
    // These tables get their full size here and are not resized later, so the references that
    // assign(), library() and writeClassObject() hold into them stay valid.
    ids_.assign(g_.objects.size(), 0);
    libraryIds_.assign(g_.libraries.size(), 0);
    classMetadata_.assign(g_.classList().size(), 0);
    // The root needs its id before the header, which contains it. It also counts as the last
    // reference, so if the first reference written points back to the root, no id is skipped.
    assign(g_.root);
    previous_ = g_.root;
    queue_.reserve(g_.objects.size());
    queue_.push_back(g_.root);
    record(RecordType::SerializedStreamHeader);
    i32(ids_[static_cast<size_t>(g_.root)]);
    i32(-1);  // header id
    i32(1);   // major version
    i32(0);   // minor version
    // The size is read again on each pass because writeObject appends to the queue.
    for (size_t next = 0; next < queue_.size(); ++next) {
      const int32_t index = queue_[next];
      if (!writeObject(index)) return fail(error, why_);
    }
    record(RecordType::MessageEnd);
    return true;
  }

  static bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
  }
  bool bad(std::string why) {
    why_ = std::move(why);
    return false;
  }
  bool validIndex(int32_t i) const { return i >= 0 && i < static_cast<int32_t>(g_.objects.size()); }

  // Gives an object its id on first encounter; true when it was new.
  bool assign(int32_t index) {
    int32_t& id = ids_[static_cast<size_t>(index)];
    if (id != 0) return false;
    id = nextId_++;
    return true;
  }

  // Room for n more bytes at the cursor.
  char* room(size_t n) {
    if (static_cast<size_t>(end_ - at_) < n) grow(n);
    char* p = at_;
    at_ += n;
    return p;
  }
  void grow(size_t n) {
    const size_t used = static_cast<size_t>(at_ - out_.data());
    // Doubling keeps repeated small writes cheap, while used + n covers one large write: with 296
    // bytes of room, 290 used and 1000 wanted, the new size is 1290, not 592.
    out_.resize(std::max(2 * out_.size(), used + n));
    at_ = out_.data() + used;
    end_ = out_.data() + out_.size();
  }
  void record(RecordType t) { *room(1) = static_cast<char>(t); }
  void u8(uint8_t v) { *room(1) = static_cast<char>(v); }
  void i32(int32_t v) {
    // Shifting an unsigned copy puts the low byte first on any host; -1 becomes four ff bytes.
    const auto u = static_cast<uint32_t>(v);
    char* b = room(4);
    b[0] = static_cast<char>(u);
    b[1] = static_cast<char>(u >> 8);
    b[2] = static_cast<char>(u >> 16);
    b[3] = static_cast<char>(u >> 24);
  }
  void raw(uint64_t bits, int size) {
    char* b = room(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) b[i] = static_cast<char>(bits >> (8 * i));
  }
  void lps(const std::string& s) {
    // The prefix counts bytes, not characters. A length of 300 goes out as ac 02.
    writeLengthPrefix(*this, static_cast<uint32_t>(s.size()));
    if (!s.empty()) std::memcpy(room(s.size()), s.data(), s.size());
  }

  // Writes a library record unless one was written already; returns its id.
  int32_t library(int32_t index) {
    int32_t& id = libraryIds_[static_cast<size_t>(index)];
    if (id != 0) return id;
    id = nextId_++;
    record(RecordType::BinaryLibrary);
    i32(id);
    lps(g_.libraries[static_cast<size_t>(index)]);
    return id;
  }
  bool validLibrary(int32_t i) const { return i >= 0 && i < static_cast<int32_t>(g_.libraries.size()); }

  bool primitiveBits(PrimitiveType t, const Value& v) {
    if (!v.is(t)) return bad("a primitive value does not have its declared type");
    // A Char is stored as UTF-8 of one to three bytes, so it has no fixed size and is handled
    // before the size lookup. For example, 0xe9 becomes c3 a9 and 0x20ac becomes e2 82 ac.
    if (t == PrimitiveType::Char) {
      const auto cp = static_cast<uint32_t>(v.bits);
      if (cp < 0x80) {
        u8(static_cast<uint8_t>(cp));
      } else if (cp < 0x800) {
        u8(static_cast<uint8_t>(0xc0 | (cp >> 6)));
        u8(static_cast<uint8_t>(0x80 | (cp & 0x3f)));
      } else if (cp < 0x10000) {
        u8(static_cast<uint8_t>(0xe0 | (cp >> 12)));
        u8(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3f)));
        u8(static_cast<uint8_t>(0x80 | (cp & 0x3f)));
      } else {
        return bad("a Char value is outside the basic plane");
      }
      return true;
    }
    const int size = primitiveSize(t);
    if (size == 0) return bad("primitive type " + std::to_string(static_cast<int>(t)) + " cannot be written");
    raw(v.bits, size);
    return true;
  }

  // Library records needed by a record must precede it.
  bool librariesFor(const MemberType& t) {
    if (t.binary != BinaryType::Class) return true;
    if (!validLibrary(t.library)) return bad("a member type " + t.className + " names no library of the graph");
    // Called for its side effect: the id is already known when additionalInfo() asks for it, so no
    // library record lands in the middle of another record.
    library(t.library);
    return true;
  }

  void additionalInfo(const MemberType& t) {
    switch (t.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: u8(static_cast<uint8_t>(t.primitive)); break;
      case BinaryType::SystemClass: lps(t.className); break;
      case BinaryType::Class:
        lps(t.className);
        i32(library(t.library));  // written before the record by librariesFor()
        break;
      default: break;
    }
  }

  // A value in a member or array slot of declared type t.
  bool slotValue(const MemberType& t, const Value& v) {
    // The declared type already tells a reader what follows, so the bare bytes go out without a
    // record tag. An Object slot has no such type and needs the tagged form below.
    if (t.binary == BinaryType::Primitive) return primitiveBits(t.primitive, v);
    switch (v.kind) {
      case Value::Kind::Null: record(RecordType::ObjectNull); return true;
      case Value::Kind::Primitive:
        if (t.binary != BinaryType::Object) return bad("a primitive value sits in a slot that holds objects");
        record(RecordType::MemberPrimitiveTyped);
        u8(static_cast<uint8_t>(v.type));
        return primitiveBits(v.type, v);
      case Value::Kind::Reference: break;
    }
    if (!validIndex(v.object)) return bad("a reference points outside the graph");
    const Object& target = g_.objects[static_cast<size_t>(v.object)];
    if (t.binary == BinaryType::String && target.kind != Object::Kind::String)
      return bad("a string slot refers to an object that is not a string");
    // Must come before the id is read, since a new object has id 0 until now.
    const bool isNew = assign(v.object);
    const int32_t id = ids_[static_cast<size_t>(v.object)];
    // The reference writer spends an id on every reference to an object met before (the id
    // stays unused), except when it is the object of the reference just before; so do we, so
    // that a file it wrote comes back as the same bytes when we write its graph again.
    if (!isNew && v.object != previous_) ++nextId_;
    previous_ = v.object;
    if (target.kind == Object::Kind::String && isNew) {
      record(RecordType::BinaryObjectString);
      i32(id);
      lps(target.text);
      return true;
    }
    // An object is new only once, so it is queued, and later written, only once.
    if (isNew) queue_.push_back(v.object);
    record(RecordType::MemberReference);
    i32(id);
    return true;
  }

  void flushNulls(int32_t& nulls) { writeNullRun(*this, nulls); }

  bool writeObject(int32_t index) {
    const Object& o = g_.objects[static_cast<size_t>(index)];
    const int32_t id = ids_[static_cast<size_t>(index)];
    switch (o.kind) {
      // Reached only when the root itself is a string, as slotValue writes other strings in place
      // and does not queue them.
      case Object::Kind::String:
        record(RecordType::BinaryObjectString);
        i32(id);
        lps(o.text);
        return true;
      case Object::Kind::Class: return writeClassObject(o, id);
      case Object::Kind::Array: return writeArray(o, id);
    }
    return bad("unknown object kind");
  }

  bool writeClassObject(const Object& o, int32_t id) {
    const ClassInfo* c = g_.classOf(o);
    if (!c) return bad("a class object names no class of the graph");
    // Both counts are checked before anything is written, because the loop at the end indexes
    // types and values together.
    if (c->memberNames.size() != c->memberTypes.size() || o.values.size() != c->memberTypes.size())
      return bad("an object of " + c->name + " does not have the class's members");
    int32_t& metadata = classMetadata_[static_cast<size_t>(o.classIndex)];
    if (metadata != 0) {
      record(RecordType::ClassWithId);
      i32(id);
      i32(metadata);
    } else {
      // Later objects of the class point to this id. If the first one is 4, an object with id 9
      // writes ClassWithId, 9, 4 and then its values.
      metadata = id;
      const bool system = c->library < 0;
      if (!system && !validLibrary(c->library)) return bad("class " + c->name + " names no library of the graph");
      // The class's own library and those of its members must all go out before the record starts.
      // A negative library index marks a system class, whose record has no library id.
      const int32_t lib = system ? 0 : library(c->library);
      for (const MemberType& t : c->memberTypes)
        if (!librariesFor(t)) return false;
      record(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
      i32(id);
      lps(c->name);
      i32(static_cast<int32_t>(c->memberNames.size()));
      // The stream groups these by kind: all names, then all type codes, then all extra type data,
      // each in member order. Merging the loops would break the layout.
      for (const std::string& n : c->memberNames) lps(n);
      for (const MemberType& t : c->memberTypes) u8(static_cast<uint8_t>(t.binary));
      for (const MemberType& t : c->memberTypes) additionalInfo(t);
      if (!system) i32(lib);
    }
    // Nulls are not gathered into runs here; each null member gets its own ObjectNull.
    for (size_t i = 0; i < o.values.size(); ++i)
      if (!slotValue(c->memberTypes[i], o.values[i])) return false;
    return true;
  }

  bool writeArray(const Object& o, int32_t id) {
    const MemberType& e = o.elementType;
    const auto length = static_cast<int32_t>(o.values.size());
    switch (e.binary) {
      case BinaryType::Primitive:
        record(RecordType::ArraySinglePrimitive);
        i32(id);
        i32(length);
        u8(static_cast<uint8_t>(e.primitive));
        // Elements follow back to back without tags, and the null handling below is skipped.
        for (const Value& v : o.values)
          if (!primitiveBits(e.primitive, v)) return false;
        return true;
      case BinaryType::String:
      case BinaryType::Object:
        record(e.binary == BinaryType::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
        i32(id);
        i32(length);
        break;
      // Other element types need the general array record, which spells out shape, rank and
      // element type.
      default:
        if (!librariesFor(e)) return false;
        record(RecordType::BinaryArray);
        i32(id);
        u8(static_cast<uint8_t>(ArrayShape::Single));
        i32(1);  // rank
        i32(length);
        u8(static_cast<uint8_t>(e.binary));
        additionalInfo(e);
        break;
    }
    int32_t nulls = 0;
    for (const Value& v : o.values) {
      if (v.isNull()) {
        ++nulls;
        continue;
      }
      // Pending nulls must go out before the value, or it would land at an earlier index. Three
      // nulls and then x give ObjectNullMultiple256 with 3, then x.
      flushNulls(nulls);
      if (!slotValue(e, v)) return false;
    }
    // Writes nulls at the end of the array; without it the elements would fall short of the stored
    // length.
    flushNulls(nulls);
    return true;
  }

  const Graph& g_;
  std::string& out_;
  char* at_ = nullptr;   // the cursor in out_
  char* end_ = nullptr;  // the end of out_'s room
  std::vector<int32_t> ids_;            // per object, 0 until met
  std::vector<int32_t> classMetadata_;  // per class: id of the object that carried its record
  std::vector<int32_t> libraryIds_;     // per library, 0 until its record is written
  std::vector<int32_t> queue_;  // objects in the order they are written
  // Starts at 1 because 0 means "no id yet" in the tables above.
  int32_t nextId_ = 1;
  // Null and primitive slots leave it unchanged, so two references with only such slots between
  // them still count as consecutive.
  int32_t previous_ = -1;  // the object of the last reference written
  std::string why_;
};

}  // namespace

bool writeGraph(const Graph& graph, std::string& out, std::string* error) {
  Writer w(graph, out);
  return w.run(error);
}

}  // namespace vantrel::nrbf
