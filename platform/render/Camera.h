#pragma once
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace vantrel {

class Engine;

// What a camera does with the picture before drawing: sky (gradient of the scene's
// lighting; only the first camera drawn paints it, later ones keep the picture below and
// clear only the depth), a solid background colour, only the depth (draws over the cameras
// before it, like the driving HUD camera), or nothing.
enum class CameraClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

// A rendering camera: the window draws the scene through the enabled ones; headless
// runs keep only their settings. It looks along its transform's forward axis (+Z, left-
// handed, Y up) and covers the whole screen.
//
// Screen points are in pixels from the bottom-left corner of the screen, with z the
// distance in metres in front of the camera; viewport points are the same on 0..1.
class Camera final : public Behaviour {
  VANTREL_TYPE(Camera, Behaviour)
 public:
  float fieldOfView = 60;  // vertical, in degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;  // cameras with a higher depth draw later, on top
  bool orthographic = false;
  float orthographicSize = 5;  // half the height of the view, in metres, when orthographic
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};  // with SolidColor
  int cullingMask = -1;  // bit N set: objects on layer N are drawn

  // The scene's main camera: the first enabled camera, on an active object tagged
  // "MainCamera", in load order; null when there is none.
  static Camera* main(const Engine& engine);

  // The screen this camera draws to, as the app reports it.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;  // width / height

  // World space to the camera's own space (camera at the origin looking along +Z).
  Matrix4x4 worldToCameraMatrix() const;
  // Camera space to clip space: x, y in -1..1 across the screen, depth 0 (near) .. 1 (far).
  Matrix4x4 projectionMatrix() const;

  Vector3 worldToViewportPoint(Vector3 world) const;
  Vector3 worldToScreenPoint(Vector3 world) const;
  Vector3 viewportToWorldPoint(Vector3 viewport) const;
  Vector3 screenToWorldPoint(Vector3 screen) const;
  Vector3 screenToViewportPoint(Vector3 screen) const;
  Vector3 viewportToScreenPoint(Vector3 viewport) const;

  // The ray from the near plane through a point of the viewport or the screen (its z is
  // ignored), pointing away from the camera: what a touch at that point aims at.
  Ray viewportPointToRay(Vector3 viewport) const;
  Ray screenPointToRay(Vector3 screen) const;
  Ray screenPointToRay(Vector2 screen) const { return screenPointToRay(Vector3(screen.x, screen.y, 0)); }

 private:
  // The point of the camera's own space seen at a viewport point at distance z.
  Vector3 viewportToCameraPoint(Vector3 viewport) const;
};

}  // namespace vantrel
