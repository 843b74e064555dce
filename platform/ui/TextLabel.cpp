/*
 * Exposes the label's text, style and placement to reflection, with no layout logic of its own.
 */
#include "platform/ui/TextLabel.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(TextLabel)

void TextLabel::reflect(TypeBuilder<TextLabel>& t) {
  t.field("text", &TextLabel::text);
  t.field("fontSize", &TextLabel::fontSize);
  t.field("color", &TextLabel::color);
  t.field("rect", &TextLabel::rect);
  // The numbers must agree with the declaration order of TextAlignment.
  t.enumType<TextAlignment>("TextAlignment", {{"Left", 0}, {"Center", 1}, {"Right", 2}});
  t.field("alignment", &TextLabel::alignment);
  t.field("bold", &TextLabel::bold);
}

}  // namespace vantrel
