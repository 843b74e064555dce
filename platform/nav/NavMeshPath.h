#pragma once
#include <vector>

#include "platform/math/Vector3.h"

namespace vantrel {

// How far a path gets: all the way, to the reachable point nearest the target, or nowhere.
enum class NavPathStatus { Complete = 0, Partial = 1, Invalid = 2 };

// Every area type; bit n of an area mask stands for area n (area 0, "Walkable", is the one
// bakes produce).
inline constexpr int kNavAllAreas = -1;

// The result of a path query: the corners from the start to the end, in order.
struct NavMeshPath {
  std::vector<Vector3> corners;
  NavPathStatus status = NavPathStatus::Invalid;
  void clear() {
    corners.clear();
    status = NavPathStatus::Invalid;
  }
};

// The result of a nearest-point query.
struct NavMeshHit {
  bool hit = false;
  Vector3 position;
  float distance = 0;
};

}  // namespace vantrel
