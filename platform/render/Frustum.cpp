#include "platform/render/Frustum.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

BoundingSphere BoundingSphere::around(const std::vector<Vector3>& points) {
  BoundingSphere s;
  if (points.empty()) return s;
  Vector3 lo = points[0], hi = points[0];
  for (const Vector3& p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  s.centre = (lo + hi) * 0.5f;
  float r2 = 0;
  for (const Vector3& p : points) r2 = std::max(r2, (p - s.centre).sqrMagnitude());
  s.radius = std::sqrt(r2);
  return s;
}

BoundingSphere BoundingSphere::transformed(const Matrix4x4& model) const {
  if (radius < 0) return *this;
  // How far the 3x3 part can stretch a unit vector: the longest column when the columns are
  // at right angles (a turn and a scale, what a transform gives), else the square root of
  // the columns' summed squares, which bounds any matrix.
  const Vector3 cx = model.multiplyVector({1, 0, 0}), cy = model.multiplyVector({0, 1, 0}),
                cz = model.multiplyVector({0, 0, 1});
  const float xx = cx.sqrMagnitude(), yy = cy.sqrMagnitude(), zz = cz.sqrMagnitude();
  const float sum = xx + yy + zz;
  const float skew = std::fabs(Vector3::dot(cx, cy)) + std::fabs(Vector3::dot(cy, cz)) + std::fabs(Vector3::dot(cz, cx));
  const float stretch = skew <= 1e-5f * sum ? std::sqrt(std::max({xx, yy, zz})) : std::sqrt(sum);
  return {model.multiplyPoint3x4(centre), radius * stretch};
}

Frustum Frustum::ofClip(const Matrix4x4& viewProj) {
  Frustum f;
  auto row = [&](int r) { return viewProj.getRow(r); };
  const Vector4 x = row(0), y = row(1), z = row(2), w = row(3);
  const Vector4 rows[6] = {w + x, w - x, w + y, w - y, w + z, w - z};
  for (int i = 0; i < 6; ++i) {
    Plane& p = f.planes_[i];
    p.normal = {rows[i].x, rows[i].y, rows[i].z};
    p.d = rows[i].w;
    p.length = p.normal.magnitude();
  }
  return f;
}

bool Frustum::mayContain(const BoundingSphere& s) const {
  if (s.radius < 0) return false;
  for (const Plane& p : planes_) {
    const float along = Vector3::dot(p.normal, s.centre);
    const float distance = along + p.d;  // times the normal's length
    const float reach = (s.radius * 1.001f + 0.01f) * p.length + 1e-5f * (std::fabs(along) + std::fabs(p.d));
    if (distance < -reach) return false;
  }
  return true;
}

}  // namespace vantrel
