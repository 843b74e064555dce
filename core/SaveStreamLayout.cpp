/*
 * Builds, once and from saveClasses(), the bytes that describe each save class in a stream, so
 * that the direct reader can match a whole class record with one comparison instead of parsing it.
 */
#include "core/SaveStreamLayout.h"

#include <vector>

#include "core/SaveFileFormat.h"

namespace vantrel {

namespace {

void u8(std::string& out, uint8_t v) { out.push_back(static_cast<char>(v)); }
void i32(std::string& out, int32_t v) {
  for (int i = 0; i < 4; ++i) u8(out, static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}
// The length goes first, 7 bits a byte, lowest bits first: 300 becomes 0xAC 0x02. An empty string
// still writes one zero byte.
void lps(std::string& out, const std::string& s) {
  auto n = static_cast<uint32_t>(s.size());
  do {
    uint8_t b = n & 0x7f;
    n >>= 7;
    if (n) b |= 0x80;
    u8(out, b);
  } while (n);
  out += s;
}

std::string classRecord(const nrbf::ClassInfo& c) {
  std::string r;
  lps(r, c.name);
  i32(r, static_cast<int32_t>(c.memberNames.size()));
  for (const std::string& n : c.memberNames) lps(r, n);
  // All kinds come before any extra information, hence two loops over the same types.
  for (const nrbf::MemberType& t : c.memberTypes) u8(r, static_cast<uint8_t>(t.binary));
  for (const nrbf::MemberType& t : c.memberTypes) {
    if (t.binary == nrbf::BinaryType::Primitive) u8(r, static_cast<uint8_t>(t.primitive));
    if (t.binary == nrbf::BinaryType::Class) {
      lps(r, t.className);
      i32(r, kSaveLibraryStreamId);
    }
  }
  i32(r, kSaveLibraryStreamId);
  return r;
}

SaveStreamLayout makeLayout() {
  SaveStreamLayout l;
  const std::vector<nrbf::ClassInfo>& classes = saveClasses();
  for (size_t i = 0; i < kSaveClassCount; ++i) {
    l.classRecords[i] = classRecord(classes[i]);
    l.memberCounts[i] = static_cast<uint32_t>(classes[i].memberNames.size());
  }
  return l;
}

}  // namespace

const SaveStreamLayout& saveStreamLayout() {
  static const SaveStreamLayout layout = makeLayout();
  return layout;
}

}  // namespace vantrel
