#pragma once
// The quick way to read a scene or prefab document: simdjson checks and tokenizes the text,
// and the document is built from its result node by node, as nlohmann's parser would build
// it. It takes only what it reproduces exactly; anything else (any fault in the text, a key
// given twice, deep nesting, integers past 64 bits, floats past a double) is declined, and the
// caller parses with nlohmann, whose messages are the ones reported.
// Private to the engine layer's content loading.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/content/JsonPool.h"

namespace vantrel::scenejson {

// Spare bytes past a text's end that let it be read in place, without a copy.
inline constexpr std::size_t kReadPadding = 64;

// One reader keeps simdjson's buffers (several times the largest text it has read) from one
// text to the next: fresh buffers for every scene cost more in page faults than the parse.
class FastParser {
 public:
  FastParser();
  ~FastParser();
  FastParser(const FastParser&) = delete;
  FastParser& operator=(const FastParser&) = delete;

  // Builds *out from text (its nodes from the current jsonpool resource). False when the
  // text is declined; *out is then left null.
  bool parse(const std::string& text, PooledJson* out);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vantrel::scenejson
