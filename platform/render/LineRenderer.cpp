/*
 * Holds the points and look of a line and exposes them to reflection. The positions vector is the
 * only store: the count is its size, and the index methods check against it.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "platform/reflect/Reflect.h"
#include "platform/render/Material.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(LineRenderer)

void LineRenderer::reflect(TypeBuilder<LineRenderer>& t) {
  t.enumType<LineAlignment>("LineAlignment", {{"View", 0}, {"TransformZ", 1}});
  // The count is not stored, so writing it resizes positions. It shares that vector with the field
  // below: writing a count of 3 after five points drops the last two.
  t.property<int>("positionCount", [](const LineRenderer& l) { return l.positionCount(); },
                  [](LineRenderer& l, int n) { l.setPositionCount(n); });
  t.field("positions", &LineRenderer::positions);
  t.field("startWidth", &LineRenderer::startWidth);
  t.field("endWidth", &LineRenderer::endWidth);
  t.field("startColor", &LineRenderer::startColor);
  t.field("endColor", &LineRenderer::endColor);
  t.field("useWorldSpace", &LineRenderer::useWorldSpace);
  t.field("loop", &LineRenderer::loop);
  t.field("alignment", &LineRenderer::alignment);
  t.enumType<LineTextureMode>("LineTextureMode",
                              {{"Stretch", 0}, {"Tile", 1}, {"DistributePerSegment", 2}, {"RepeatPerSegment", 3}});
  t.field("material", &LineRenderer::material);
  t.field("textureMode", &LineRenderer::textureMode);
  t.field("colorGradient", &LineRenderer::colorGradient);
  t.field("castShadows", &LineRenderer::castShadows);
  t.field("receiveShadows", &LineRenderer::receiveShadows);
}

// Clamping comes before the cast, because a negative int would turn into a huge size_t; -2 gives
// an empty line.
void LineRenderer::setPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n))); }

void LineRenderer::setPosition(int index, Vector3 p) {
  // Writing at index positionCount() is refused too; the line does not grow by itself, so set the
  // count first.
  if (index < 0 || index >= positionCount()) {
    engine().log().log("LineRenderer on '" + name() + "': position index " + std::to_string(index) +
                       " is out of range (" + std::to_string(positionCount()) + " positions)");
    return;
  }
  positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::getPosition(int index) const {
  // Unlike setPosition, a read out of range writes no log line.
  if (index < 0 || index >= positionCount()) return {};
  return positions[static_cast<size_t>(index)];
}

}  // namespace vantrel
