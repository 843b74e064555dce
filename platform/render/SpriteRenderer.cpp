/*
 * Registers the sprite renderer's type and exposes its sprite and tint to reflection by name.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(SpriteRenderer)

void SpriteRenderer::reflect(TypeBuilder<SpriteRenderer>& t) {
  t.field("sprite", &SpriteRenderer::sprite);
  t.field("color", &SpriteRenderer::color);
}

}  // namespace vantrel
