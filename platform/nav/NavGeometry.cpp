/*
 * Turns boxes, capsules and triangle meshes into world-space triangles for the bake. The adders
 * append to the same vertices and triangles, and each notes the vertex count before it starts, so
 * its indices stay right whatever was added earlier. Boxes and capsules work out the winding of
 * each triangle in world space after the transform, so a mirroring scale still leaves their faces
 * pointing outwards. Meshes bring their own winding.
 */
#include "platform/nav/NavGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/scene/Transform.h"

namespace vantrel {

template <class ToWorld>
void NavGeometry::addBoxCorners(ToWorld toWorld, Vector3 center, Vector3 size) {
  // Bits 0, 1 and 2 of a corner's index pick the positive side of x, y and z: corner 5 (binary
  // 101) is +x, -y, +z. The face table below relies on this numbering.
  const Vector3 h = size * 0.5f;
  const int base = static_cast<int>(vertices.size());
  for (int i = 0; i < 8; ++i) {
    Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    vertices.push_back(toWorld(center + local));
  }
  // Each face as four corner indices, with the outward direction it must face.
  struct Face {
    int a, b, c, d;
    Vector3 outward;
  };
  const Face faces[] = {{0, 1, 3, 2, Vector3::back()},  {4, 6, 7, 5, Vector3::forward()},
                        {0, 2, 6, 4, Vector3::left()},  {1, 5, 7, 3, Vector3::right()},
                        {0, 4, 5, 1, Vector3::down()},  {2, 3, 7, 6, Vector3::up()}};
  const Vector3 worldCenter = toWorld(center);
  // Takes corner numbers local to this box; base turns them into indices of the shared array.
  // Swapping b and c reverses the winding without moving the triangle.
  auto addTri = [&](int a, int b, int c, Vector3 outward) {
    Vector3 va = vertices[base + a], vb = vertices[base + b], vc = vertices[base + c];
    Vector3 n = Vector3::cross(vb - va, vc - va);
    // The outward direction in world space: from the box centre through the face centre.
    if (Vector3::dot(n, outward) < 0) std::swap(b, c);
    triangles.insert(triangles.end(), {base + a, base + b, base + c});
  };
  for (const Face& f : faces) {
    // Corners a and c lie diagonally opposite, so their midpoint is the face centre. In a box of
    // zero height the top and bottom centres fall on the box centre, which leaves no direction to
    // take from them.
    Vector3 faceCenter = (vertices[base + f.a] + vertices[base + f.c]) * 0.5f;
    Vector3 outward = faceCenter - worldCenter;
    if (outward.sqrMagnitude() == 0) outward = f.outward;  // a flat box: keep the local sense
    addTri(f.a, f.b, f.c, outward);
    addTri(f.a, f.c, f.d, outward);
  }
}

void NavGeometry::addBox(const Transform& t, Vector3 center, Vector3 size) {
  addBoxCorners([&](Vector3 p) { return t.transformPoint(p); }, center, size);
}

void NavGeometry::addBox(Vector3 worldCenter, Vector3 size, Quaternion rotation) {
  // The lambda already adds worldCenter, so the local centre passed on is zero; otherwise the
  // offset would count twice.
  addBoxCorners([&](Vector3 p) { return worldCenter + rotation * p; }, Vector3::zero(), size);
}

void NavGeometry::addCapsule(const Transform& t, Vector3 center, float radius, float height, int direction) {
  constexpr int kSides = 12, kArc = 3;  // ring points, rings per half sphere between pole and equator
  // Half the length of the straight part between the two sphere centres: height 2 and radius 0.5
  // give 0.5. A height of at most twice the radius gives 0, a sphere.
  const float half = std::max(0.0f, height * 0.5f - radius);
  auto place = [&](float along, float a, float b) {
    Vector3 local = direction == 0 ? Vector3{along, a, b} : direction == 2 ? Vector3{a, b, along} : Vector3{a, along, b};
    return t.transformPoint(center + local);
  };
  // Rings from the bottom pole to the top pole; each ring keeps its height on the axis.
  struct Ring {
    float along, r;
  };
  std::vector<Ring> rings;
  for (int i = -kArc; i <= kArc; ++i) {
    // Dividing by kArc + 1 keeps the rings off the poles, which are single vertices: i = 3 gives
    // 67.5 degrees, not 90.
    float phi = static_cast<float>(i) / (kArc + 1) * 1.5707963f;
    float y = radius * std::sin(phi), r = radius * std::cos(phi);
    // The equator (i = 0) passes both tests and is pushed twice, at -half and at +half, and the
    // band between those two rings is the cylinder. That makes 8 rings in order from bottom to
    // top.
    if (i <= 0) rings.push_back({-half + y, r});
    if (i >= 0) rings.push_back({half + y, r});
  }
  const int base = static_cast<int>(vertices.size());
  vertices.push_back(place(-half - radius, 0, 0));  // bottom pole
  for (const Ring& ring : rings)
    for (int k = 0; k < kSides; ++k) {
      float a = static_cast<float>(k) / kSides * 6.2831853f;
      vertices.push_back(place(ring.along, ring.r * std::cos(a), ring.r * std::sin(a)));
    }
  vertices.push_back(place(half + radius, 0, 0));  // top pole
  const int top = static_cast<int>(vertices.size()) - 1;
  const int nr = static_cast<int>(rings.size());
  // The 1 skips the bottom pole, and the modulo joins the last side to the first: k = 12 is point
  // 0 again.
  auto ringAt = [&](int ring, int k) { return base + 1 + ring * kSides + (k % kSides); };
  // The nearest point of the core segment. Beyond its ends this is a sphere centre, so the
  // direction from it to a triangle points outwards on the caps as well as on the cylinder.
  auto axisPoint = [&](float along) { return place(mathf::clamp(along, -half, half), 0, 0); };
  auto addOutward = [&](int a, int b, int c, float along) {
    Vector3 n = Vector3::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    Vector3 out = (vertices[a] + vertices[b] + vertices[c]) / 3.0f - axisPoint(along);
    if (Vector3::dot(n, out) < 0) std::swap(b, c);
    triangles.insert(triangles.end(), {a, b, c});
  };
  for (int k = 0; k < kSides; ++k) {
    addOutward(base, ringAt(0, k), ringAt(0, k + 1), rings[0].along);
    addOutward(top, ringAt(nr - 1, k + 1), ringAt(nr - 1, k), rings[nr - 1].along);
    for (int i = 0; i + 1 < nr; ++i) {
      float along = (rings[i].along + rings[i + 1].along) * 0.5f;
      addOutward(ringAt(i, k), ringAt(i + 1, k), ringAt(i + 1, k + 1), along);
      addOutward(ringAt(i, k), ringAt(i + 1, k + 1), ringAt(i, k + 1), along);
    }
  }
}

// Indices in tris count from the start of localVertices, hence the shift by base. They are checked
// against this mesh's own vertex count, so a bad one cannot reach into a shape added before. One
// or two left-over indices at the end are ignored.
void NavGeometry::addMesh(const Transform& t, const std::vector<Vector3>& localVertices, const std::vector<int>& tris) {
  const int base = static_cast<int>(vertices.size());
  const int n = static_cast<int>(localVertices.size());
  for (Vector3 v : localVertices) vertices.push_back(t.transformPoint(v));
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    int a = tris[i], b = tris[i + 1], c = tris[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;  // a bad index drops its triangle
    triangles.insert(triangles.end(), {base + a, base + b, base + c});
  }
}

}  // namespace vantrel
