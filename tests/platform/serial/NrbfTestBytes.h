#pragma once
// Builds MS-NRBF bytes by hand for the codec tests.
#include <cstdint>
#include <string>

namespace vantrel::nrbf::testing {

struct Bytes {
  std::string s;
  Bytes& u8(int v) {
    s.push_back(static_cast<char>(v));
    return *this;
  }
  Bytes& i32(int32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Bytes& lps(const std::string& text) {
    auto n = static_cast<uint32_t>(text.size());
    do {
      uint8_t b = n & 0x7f;
      n >>= 7;
      s.push_back(static_cast<char>(n ? b | 0x80 : b));
    } while (n);
    s += text;
    return *this;
  }
  Bytes& raw(const std::string& more) {
    s += more;
    return *this;
  }
  // Stream header with the root id, as the standard writer writes it.
  Bytes& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
  Bytes& library(int32_t id, const std::string& name) { return u8(12).i32(id).lps(name); }
  Bytes& end() { return u8(11); }
};

}  // namespace vantrel::nrbf::testing
