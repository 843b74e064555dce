#include "platform/content/FastParser.h"

#include <simdjson.h>
#include <string_view>
#include <tuple>
#include <utility>

namespace vantrel::scenejson {

namespace {

using json = PooledJson;
namespace dom = simdjson::dom;

// A tape value that a document value is made from in place (a map node's or an array's
// slot), by the to_json below, instead of being made apart and moved in.
struct Shell {
  dom::element e;
};

// Makes j, null on entry, e's scalar value, or an empty container of e's kind for fill() to complete.
void to_json(json& j, Shell s) {
  const dom::element e = s.e;
  switch (e.type()) {
    case dom::element_type::OBJECT: nlohmann::to_json(j, json::object_t()); break;
    case dom::element_type::ARRAY: nlohmann::to_json(j, json::array_t()); break;
    case dom::element_type::STRING: nlohmann::to_json(j, std::string_view(e)); break;
    // nlohmann keeps a number without a sign as unsigned, one with a sign as signed ("-0"
    // included, which reads as 0 either way).
    case dom::element_type::INT64: {
      const int64_t v(e);
      if (v >= 0) nlohmann::to_json(j, static_cast<json::number_unsigned_t>(v));
      else nlohmann::to_json(j, static_cast<json::number_integer_t>(v));
      break;
    }
    case dom::element_type::UINT64: nlohmann::to_json(j, static_cast<json::number_unsigned_t>(uint64_t(e))); break;
    case dom::element_type::DOUBLE: nlohmann::to_json(j, static_cast<json::number_float_t>(double(e))); break;
    case dom::element_type::BOOL: nlohmann::to_json(j, bool(e)); break;
    case dom::element_type::NULL_VALUE: break;
  }
}

bool isContainer(dom::element e) {
  return e.type() == dom::element_type::OBJECT || e.type() == dom::element_type::ARRAY;
}

// Adds e's members or items to its shell `out`; false on what nlohmann's build would treat
// otherwise (a key given twice, of which it keeps the last). Each member is made in its map
// node, its key from the text and its value from the tape, without temporaries to move.
bool fill(dom::element e, json& out) {
  if (e.type() == dom::element_type::OBJECT) {
    auto& members = out.get_ref<json::object_t&>();
    for (dom::key_value_pair field : dom::object(e)) {
      auto [it, fresh] = members.emplace(std::piecewise_construct,
                                         std::forward_as_tuple(field.key.data(), field.key.size()),
                                         std::forward_as_tuple(Shell{field.value}));
      if (!fresh || (isContainer(field.value) && !fill(field.value, it->second))) return false;
    }
    return true;
  }
  dom::array items(e);
  auto& values = out.get_ref<json::array_t&>();
  values.reserve(items.size());
  for (dom::element item : items) {
    json& value = values.emplace_back(Shell{item});
    if (isContainer(item) && !fill(item, value)) return false;
  }
  return true;
}

}  // namespace

static_assert(kReadPadding >= simdjson::SIMDJSON_PADDING);

struct FastParser::Impl {
  dom::parser parser;
};

FastParser::FastParser() : impl_(std::make_unique<Impl>()) {}
FastParser::~FastParser() = default;

bool FastParser::parse(const std::string& text, PooledJson* out) {
  dom::parser& parser = impl_->parser;
  // The text is read in blocks past its end: a string with room to spare is read in place.
  dom::element root;
  if (parser.parse(text.data(), text.size(), text.capacity() - text.size() < simdjson::SIMDJSON_PADDING).get(root))
    return false;
  *out = json(Shell{root});
  if (!isContainer(root) || fill(root, *out)) return true;
  *out = nullptr;
  return false;
}

}  // namespace vantrel::scenejson
