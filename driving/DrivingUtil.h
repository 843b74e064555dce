#pragma once
// Small steps the driving behaviours share: rays from a camera through a screen point,
// labels, sprites loaded by path, showing and hiding, and the one-axis tweens of the menus.
#include <optional>
#include <string>

#include "platform/math/Vector2.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/tween/Tween.h"

namespace vantrel {

class Camera;
class DriveScript;
class Engine;
class GameObject;
class Sprite;

namespace driving {

// The first collider hit by a ray from `camera` through a screen point (pixels from the
// bottom left), unlimited length, default layers; nothing without a camera.
std::optional<RaycastHit> rayFromCamera(Camera* camera, Vector2 screen);
// The object of the collider a hit found (null for none).
GameObject* hitObject(const std::optional<RaycastHit>& hit);
GameObject* hitObject(const RaycastHit& hit);
// Whether the pointer was released this frame over `camera`'s view of a collider; the
// object hit, or null.
GameObject* releasedOn(Engine& engine, Camera* camera);

void show(GameObject* obj, bool on);
// The text of the TextLabel on `obj` (nothing without one).
void setLabel(GameObject* obj, const std::string& text);
// The sprite resource at a path below the bundle's resources (null, with a warning, when
// missing), and a sprite given to the SpriteRenderer (or Image) on `obj`.
Sprite* loadSprite(Engine& engine, const std::string& path);
void setSprite(GameObject* obj, Sprite* sprite);
// A number as the HUD writes it: whole numbers without a fraction.
std::string numberText(float v);
// Listener volume from the stored "sound": 1 mutes, 0 unmutes, other values leave it.
void applySoundSetting(Engine& engine);
// The DriveScript on an object (null for none).
DriveScript* driveScriptOf(GameObject* obj);

// Moves `obj`'s world position (axis 'x' or 'y') or its scale (axes "xy") to a value.
void moveAxis(GameObject* obj, char axis, float value, float time, float delay, EaseType ease);
void scaleXY(GameObject* obj, float value, float time, float delay, EaseType ease, const char* onComplete = nullptr,
             GameObject* onCompleteTarget = nullptr);

}  // namespace driving
}  // namespace vantrel
