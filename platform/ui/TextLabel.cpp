#include "platform/ui/TextLabel.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(TextLabel)

void TextLabel::reflect(TypeBuilder<TextLabel>& t) {
  t.field("text", &TextLabel::text);
  t.field("fontSize", &TextLabel::fontSize);
  t.field("color", &TextLabel::color);
}

}  // namespace vantrel
