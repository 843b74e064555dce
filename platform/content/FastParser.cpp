#include "platform/content/FastParser.h"

#include <simdjson.h>
#include <string_view>
#include <utility>

namespace vantrel::scenejson {

namespace {

using json = PooledJson;
namespace dom = simdjson::dom;

// A scalar's value, or an empty container of e's kind for fill() to complete.
json shell(dom::element e) {
  switch (e.type()) {
    case dom::element_type::OBJECT: return json(json::value_t::object);
    case dom::element_type::ARRAY: return json(json::value_t::array);
    case dom::element_type::STRING: return json(json::string_t(std::string_view(e)));
    // nlohmann keeps a number without a sign as unsigned, one with a sign as signed ("-0"
    // included, which reads as 0 either way).
    case dom::element_type::INT64: {
      const int64_t v(e);
      if (v >= 0) return json(static_cast<json::number_unsigned_t>(v));
      return json(static_cast<json::number_integer_t>(v));
    }
    case dom::element_type::UINT64: return json(static_cast<json::number_unsigned_t>(uint64_t(e)));
    case dom::element_type::DOUBLE: return json(static_cast<json::number_float_t>(double(e)));
    case dom::element_type::BOOL: return json(bool(e));
    case dom::element_type::NULL_VALUE: break;
  }
  return json(nullptr);
}

bool isContainer(dom::element e) {
  return e.type() == dom::element_type::OBJECT || e.type() == dom::element_type::ARRAY;
}

// Adds e's members or items to its shell `out`; false on what nlohmann's build would treat
// otherwise (a key given twice, of which it keeps the last).
bool fill(dom::element e, json& out) {
  if (e.type() == dom::element_type::OBJECT) {
    auto& members = out.get_ref<json::object_t&>();
    for (dom::key_value_pair field : dom::object(e)) {
      auto [it, fresh] = members.try_emplace(json::string_t(field.key), shell(field.value));
      if (!fresh || (isContainer(field.value) && !fill(field.value, it->second))) return false;
    }
    return true;
  }
  dom::array items(e);
  auto& values = out.get_ref<json::array_t&>();
  values.reserve(items.size());
  for (dom::element item : items) {
    values.push_back(shell(item));
    if (isContainer(item) && !fill(item, values.back())) return false;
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
  *out = shell(root);
  if (!isContainer(root) || fill(root, *out)) return true;
  *out = nullptr;
  return false;
}

}  // namespace vantrel::scenejson
