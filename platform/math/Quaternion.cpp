#include "platform/math/Quaternion.h"

#include <cmath>

namespace vantrel {
namespace {

// Wraps degrees into [0, 360); values a rounding error below 360 become 0 so that
// identity reads back as (0, 0, 0).
float wrapDegrees(double deg) {
  double a = std::fmod(deg, 360.0);
  if (a < 0.0) a += 360.0;
  if (a >= 360.0 - 1e-4) a = 0.0;
  return static_cast<float>(a);
}

// Quaternion of a rotation matrix given by its columns (right, up, forward).
Quaternion fromBasis(Vector3 r, Vector3 u, Vector3 f) {
  // Matrix element (row i, col j): columns are r, u, f.
  double m00 = r.x, m10 = r.y, m20 = r.z;
  double m01 = u.x, m11 = u.y, m21 = u.z;
  double m02 = f.x, m12 = f.y, m22 = f.z;
  double trace = m00 + m11 + m22;
  double x, y, z, w;
  if (trace > 0.0) {
    double s = std::sqrt(trace + 1.0) * 2.0;
    w = 0.25 * s;
    x = (m21 - m12) / s;
    y = (m02 - m20) / s;
    z = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    w = (m21 - m12) / s;
    x = 0.25 * s;
    y = (m01 + m10) / s;
    z = (m02 + m20) / s;
  } else if (m11 > m22) {
    double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    w = (m02 - m20) / s;
    x = (m01 + m10) / s;
    y = 0.25 * s;
    z = (m12 + m21) / s;
  } else {
    double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    w = (m10 - m01) / s;
    x = (m02 + m20) / s;
    y = (m12 + m21) / s;
    z = 0.25 * s;
  }
  return Quaternion(float(x), float(y), float(z), float(w)).normalized();
}

}  // namespace

Vector3 Quaternion::eulerAngles() const {
  Quaternion q = normalized();
  double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
  // Rotation matrix elements needed for R = Ry * Rx * Rz.
  double m12 = 2.0 * (qy * qz - qw * qx);
  double m02 = 2.0 * (qx * qz + qw * qy);
  double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  double m10 = 2.0 * (qx * qy + qw * qz);
  double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  double m20 = 2.0 * (qx * qz - qw * qy);
  double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  // Pitch from atan2 rather than asin: asin loses half the digits near +-90 degrees, which
  // turned a float rotation near straight up or down into visibly wrong yaw and roll.
  double sx = -m12;
  double cx = std::sqrt(m02 * m02 + m22 * m22);
  double rx = std::atan2(sx, cx), ry, rz;
  if (cx < 1e-6) {
    // Gimbal lock: only y - z (or y + z) is defined; give it all to y.
    ry = std::atan2(-m20, m00);
    rz = 0.0;
  } else {
    ry = std::atan2(m02, m22);
    rz = std::atan2(m10, m11);
  }
  const double k = 180.0 / 3.14159265358979323846;
  return {wrapDegrees(rx * k), wrapDegrees(ry * k), wrapDegrees(rz * k)};
}

void Quaternion::toAngleAxis(float& degrees, Vector3& axis) const {
  Quaternion q = normalized();
  if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
  float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  degrees = 2.0f * std::atan2(s, q.w) * mathf::kRad2Deg;
  axis = s < 1e-7f ? Vector3(1.0f, 0.0f, 0.0f) : Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::cross(up, f);
  if (r.sqrMagnitude() < 1e-12f) return fromToRotation(Vector3::forward(), f);
  r = r.normalized();
  Vector3 u = Vector3::cross(f, r);
  return fromBasis(r, u, f);
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  float d = Vector3::dot(a, b);
  if (d < -0.999999f) {
    // Opposite directions: turn half way round any axis perpendicular to a.
    Vector3 axis = Vector3::cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(Vector3::up(), a);
    return angleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::cross(a, b);
  return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::slerpUnclamped(Quaternion a, Quaternion b, float t) {
  double d = dot(a, b);
  if (d < 0.0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995) return lerpUnclamped(a, b, t);
  double theta = std::acos(d > 1.0 ? 1.0 : d);
  double s = std::sin(theta);
  double wa = std::sin((1.0 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion(float(a.x * wa + b.x * wb), float(a.y * wa + b.y * wb), float(a.z * wa + b.z * wb),
                    float(a.w * wa + b.w * wb))
      .normalized();
}

Quaternion Quaternion::rotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float total = angle(from, to);
  if (total <= 0.0f) return to;
  float t = mathf::min(1.0f, maxDegrees / total);
  return slerpUnclamped(from, to, t);
}

}  // namespace vantrel
