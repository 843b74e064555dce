#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace vantrel {

enum class LineAlignment { View, TransformZ };

// A line through a list of points, drawn with a width that runs from startWidth to
// endWidth and a colour from startColor to endColor.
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

  int positionCount() const { return static_cast<int>(positions.size()); }
  // Grows with points at the origin or drops the last points.
  void setPositionCount(int n);
  // Index out of range: nothing happens (read gives the origin), with one log line.
  void setPosition(int index, Vector3 p);
  Vector3 getPosition(int index) const;
  void setPositions(std::vector<Vector3> ps) { positions = std::move(ps); }
};

}  // namespace vantrel
