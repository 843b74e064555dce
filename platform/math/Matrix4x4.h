#pragma once
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace vantrel {

// 4x4 float matrix stored column-major: m[col * 4 + row]. Matrices act on column
// vectors, so a * b applies b first. Default-constructed it is all zeros.
struct Matrix4x4 {
  float m[16] = {};

  static constexpr Matrix4x4 zero() { return {}; }
  static constexpr Matrix4x4 identity() {
    Matrix4x4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
  }

  constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
  constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
  constexpr Vector4 getColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
  constexpr Vector4 getRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
  constexpr void setColumn(int col, Vector4 v) {
    m[col * 4] = v.x;
    m[col * 4 + 1] = v.y;
    m[col * 4 + 2] = v.z;
    m[col * 4 + 3] = v.w;
  }
  // The translation part of an affine matrix.
  constexpr Vector3 getPosition() const { return {m[12], m[13], m[14]}; }

  static constexpr Matrix4x4 translate(Vector3 t) {
    Matrix4x4 r = identity();
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
  }
  static constexpr Matrix4x4 scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    r.m[15] = 1.0f;
    return r;
  }
  // Rotation matrix of q (q assumed unit length).
  static constexpr Matrix4x4 rotate(Quaternion q) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.m[0] = 1.0f - 2.0f * (yy + zz);
    r.m[1] = 2.0f * (xy + wz);
    r.m[2] = 2.0f * (xz - wy);
    r.m[4] = 2.0f * (xy - wz);
    r.m[5] = 1.0f - 2.0f * (xx + zz);
    r.m[6] = 2.0f * (yz + wx);
    r.m[8] = 2.0f * (xz + wy);
    r.m[9] = 2.0f * (yz - wx);
    r.m[10] = 1.0f - 2.0f * (xx + yy);
    r.m[15] = 1.0f;
    return r;
  }
  // Translation * rotation * scale: scales, then rotates, then moves a point.
  static constexpr Matrix4x4 trs(Vector3 pos, Quaternion rot, Vector3 s) {
    Matrix4x4 r = rotate(rot);
    for (int i = 0; i < 3; ++i) {
      r.m[i] *= s.x;
      r.m[4 + i] *= s.y;
      r.m[8 + i] *= s.z;
    }
    r.m[12] = pos.x;
    r.m[13] = pos.y;
    r.m[14] = pos.z;
    return r;
  }
  // Left-handed perspective projection for a camera looking down +Z. Clip space keeps
  // x right and y up; after the divide by w (= view z), near maps to depth 0 and far to
  // depth 1. Degenerate input (fov, aspect or near == far) gives identity.
  static Matrix4x4 perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  // Left-handed orthographic projection onto x, y in -1..1 and depth 0 (near) .. 1 (far).
  static Matrix4x4 ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  constexpr Matrix4x4 transpose() const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) r.m[c * 4 + rr] = m[rr * 4 + c];
    return r;
  }
  float determinant() const;
  // General inverse; a singular matrix gives the zero matrix.
  Matrix4x4 inverse() const;

  // Full transform of a point including the perspective divide.
  constexpr Vector3 multiplyPoint(Vector3 p) const {
    float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (w != 0.0f && w != 1.0f) {
      float inv = 1.0f / w;
      return {x * inv, y * inv, z * inv};
    }
    return {x, y, z};
  }
  // Affine transform of a point (the bottom row is ignored): the fast path for TRS matrices.
  constexpr Vector3 multiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  // Transform of a direction: the upper 3x3 only, no translation.
  constexpr Vector3 multiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }

  friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float s = 0.0f;
        for (int k = 0; k < 4; ++k) s += a.m[k * 4 + rr] * b.m[c * 4 + k];
        r.m[c * 4 + rr] = s;
      }
    return r;
  }
  friend constexpr Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
  }
  friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
      if (a.m[i] != b.m[i]) return false;
    return true;
  }
  friend constexpr bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

  static bool approx(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-5f) {
    for (int i = 0; i < 16; ++i)
      if (std::fabs(a.m[i] - b.m[i]) > eps) return false;
    return true;
  }
};

inline bool approx(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-5f) { return Matrix4x4::approx(a, b, eps); }

}  // namespace vantrel
