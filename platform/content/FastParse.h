#pragma once
// The quick way to read a scene or prefab document: simdjson checks and tokenizes the text,
// and the document is built from its result node by node, as nlohmann's parser would build
// it. It takes only what it reproduces exactly; anything else (any fault in the text, a key
// given twice, deep nesting, integers past 64 bits, floats past a double) is declined, and the
// caller parses with nlohmann, whose messages are the ones reported.
// Private to the engine layer's content loading.
#include <cstddef>
#include <string>

#include "platform/content/JsonPool.h"

namespace vantrel::scenejson {

// Spare bytes past a text's end that let it be read in place, without a copy.
inline constexpr std::size_t kReadPadding = 64;

// Builds *out from text (its nodes from the current jsonpool resource). False when the text
// is declined; *out is then left null.
bool parseFast(const std::string& text, PooledJson* out);

}  // namespace vantrel::scenejson
