#pragma once
// Record kinds of the MS-NRBF stream, shared by the writer and the reader.
#include <cstdint>

#include "platform/serial/NrbfGraph.h"

namespace vantrel::nrbf {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// Writes a run of `nulls` null members in the shortest form the stream has and sets the
// count back to 0. `W` is a writer with record(RecordType), u8 and i32.
template <class W>
void writeNullRun(W& w, int32_t& nulls) {
  if (nulls == 1) {
    w.record(RecordType::ObjectNull);
  } else if (nulls > 1 && nulls < 256) {
    w.record(RecordType::ObjectNullMultiple256);
    w.u8(static_cast<uint8_t>(nulls));
  } else if (nulls >= 256) {
    w.record(RecordType::ObjectNullMultiple);
    w.i32(nulls);
  }
  nulls = 0;
}

// Writes a string's length as the stream stores it: seven bits a byte, low bits first, the
// high bit set on every byte but the last. `W` has u8.
template <class W>
void writeLengthPrefix(W& w, uint32_t n) {
  do {
    uint8_t b = n & 0x7f;
    n >>= 7;
    if (n) b |= 0x80;
    w.u8(b);
  } while (n);
}

// BinaryArrayTypeEnumeration.
enum class ArrayShape : uint8_t { Single = 0, Jagged = 1, Rectangular = 2, SingleOffset = 3, JaggedOffset = 4, RectangularOffset = 5 };

// Bytes a primitive takes in the stream; 0 for the kinds with a variable length (Char,
// Decimal) and for the kinds that cannot appear as a value (Null, String, unknown codes).
inline int primitiveSize(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean: case PrimitiveType::Byte: case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16: case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32: case PrimitiveType::UInt32: case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64: case PrimitiveType::UInt64: case PrimitiveType::Double:
    case PrimitiveType::TimeSpan: case PrimitiveType::DateTime: return 8;
    default: return 0;
  }
}

}  // namespace vantrel::nrbf
