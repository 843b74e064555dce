#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Gradient.h"
#include "platform/scene/Component.h"

namespace vantrel {

enum class LineAlignment { View, TransformZ };
// How the material's texture runs along the line: stretched once over it, tiled by world
// length, once per segment, or repeated per segment.
enum class LineTextureMode { Stretch, Tile, DistributePerSegment, RepeatPerSegment };

class Material;

// A line through a list of points, drawn with a width that runs from startWidth to
// endWidth and a colour from startColor to endColor (or along colorGradient when that has
// keys), with `material` (shared, not copied).
class LineRenderer : public Behaviour {
  VANTREL_TYPE(LineRenderer, Behaviour)
 public:
  std::vector<Vector3> positions;
  float startWidth = 1;
  float endWidth = 1;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool useWorldSpace = true;
  bool loop = false;
  LineAlignment alignment = LineAlignment::View;
  Ref<Material> material;
  LineTextureMode textureMode = LineTextureMode::Stretch;
  Gradient colorGradient;
  bool castShadows = true;
  bool receiveShadows = true;

  int positionCount() const { return static_cast<int>(positions.size()); }
  // Grows with points at the origin or drops the last points.
  void setPositionCount(int n);
  // Index out of range: nothing happens (read gives the origin), with one log line.
  void setPosition(int index, Vector3 p);
  Vector3 getPosition(int index) const;
  void setPositions(std::vector<Vector3> ps) { positions = std::move(ps); }
};

}  // namespace vantrel
