#include "platform/render/Camera.h"

#include <cmath>
#include <typeinfo>

#include "platform/math/Mathf.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Camera)

void Camera::reflect(TypeBuilder<Camera>& t) {
  t.field("fieldOfView", &Camera::fieldOfView);
  t.field("nearClipPlane", &Camera::nearClipPlane);
  t.field("farClipPlane", &Camera::farClipPlane);
  t.field("depth", &Camera::depth);
  t.field("orthographic", &Camera::orthographic);
  t.field("orthographicSize", &Camera::orthographicSize);
  // These numbers must equal the enumerators' positions in CameraClearFlags, so inserting one in
  // the middle there means renumbering here.
  t.enumType<CameraClearFlags>("CameraClearFlags", {{"Skybox", 0}, {"SolidColor", 1}, {"DepthOnly", 2}, {"Nothing", 3}});
  t.field("clearFlags", &Camera::clearFlags);
  t.field("backgroundColor", &Camera::backgroundColor);
  t.field("cullingMask", &Camera::cullingMask);
  t.readOnly<int>("pixelWidth", [](const Camera& c) { return c.pixelWidth(); });
  t.readOnly<int>("pixelHeight", [](const Camera& c) { return c.pixelHeight(); });
  t.readOnly<float>("aspect", [](const Camera& c) { return c.aspect(); });
}

Camera* Camera::main(const Engine& engine) {
  // From the engine's index of tagged objects, in load order: an object's components come
  // before those of the objects after it, so the first enabled camera met is the first of
  // all such cameras in load order, without ordering every camera.
  for (GameObject* go : engine.findAllWithTag("MainCamera"))
    for (const auto& c : go->components())
      if (typeid(*c) == typeid(Camera)) {  // Camera is final: no subclass to look for
        auto* cam = static_cast<Camera*>(c.get());
        if (cam->enabled()) return cam;
      }
  return nullptr;
}

int Camera::pixelWidth() const { return engine().app().screenWidth(); }
int Camera::pixelHeight() const { return engine().app().screenHeight(); }

// A 1920 by 1080 screen gives about 1.78. A height of 0 gives 1, which keeps the projection free
// of a division by zero.
float Camera::aspect() const {
  const int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

// Inverts the camera's own placement: with an unrotated camera at (0, 0, -10), the world origin
// comes out at (0, 0, 10).
Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // The camera's scale does not change what it sees.
  return Matrix4x4::trs(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    // The size is half the height, so size 5 with aspect 2 covers -10..10 across and -5..5 up.
    const float h = orthographicSize, w = orthographicSize * aspect();
    return Matrix4x4::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::worldToViewportPoint(Vector3 world) const {
  const Vector3 cam = worldToCameraMatrix().multiplyPoint3x4(world);
  const Vector4 clip = projectionMatrix() * Vector4(cam.x, cam.y, cam.z, 1.0f);
  // Points on the camera plane have no place on the screen; keep them finite.
  const float w = std::fabs(clip.w) > 1e-7f ? clip.w : 1e-7f;
  // Maps -1..1 to 0..1, so 0 lands at 0.5. z is the camera-space distance, not the clip depth,
  // because viewportToWorldPoint needs that distance to go back. It is negative for points behind
  // the camera, which callers should check before using x and y.
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, cam.z};
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

Vector3 Camera::viewportToCameraPoint(Vector3 viewport) const {
  const float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
  if (orthographic) return {nx * orthographicSize * aspect(), ny * orthographicSize, viewport.z};
  // Half the view's height at distance 1. With 60 degrees it is about 0.577, so viewport (0.5, 1,
  // 10) becomes (0, 5.77, 10). The orthographic case above does not widen with z.
  const float halfH = std::tan(fieldOfView * mathf::kDeg2Rad * 0.5f);
  return {nx * halfH * aspect() * viewport.z, ny * halfH * viewport.z, viewport.z};
}

Vector3 Camera::viewportToWorldPoint(Vector3 viewport) const {
  const Transform& t = transform();
  // Scale is left out here just as in worldToCameraMatrix, so the two stay inverse to each other.
  return t.position() + t.rotation() * viewportToCameraPoint(viewport);
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }

Vector3 Camera::screenToViewportPoint(Vector3 screen) const {
  const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  return {w > 0 ? screen.x / w : 0.0f, h > 0 ? screen.y / h : 0.0f, screen.z};
}

Vector3 Camera::viewportToScreenPoint(Vector3 viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Ray Camera::viewportPointToRay(Vector3 viewport) const {
  const Transform& t = transform();
  // The eye is the origin of camera space, so in perspective this near-plane point is also the
  // ray's direction. That needs a nearClipPlane above 0; at 0 the point collapses to the origin
  // and gives no direction.
  const Vector3 nearCam = viewportToCameraPoint({viewport.x, viewport.y, nearClipPlane});
  const Vector3 origin = t.position() + t.rotation() * nearCam;
  // Perspective rays fan out from the eye; orthographic ones all run along forward.
  const Vector3 dirCam = orthographic ? Vector3::forward() : nearCam;
  return Ray(origin, t.rotation() * dirCam);
}

Ray Camera::screenPointToRay(Vector3 screen) const { return viewportPointToRay(screenToViewportPoint(screen)); }

}  // namespace vantrel
