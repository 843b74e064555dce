#pragma once
#include "platform/render/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/ImmediateGui.h"
#include "platform/scene/Component.h"

namespace vantrel {

class Camera;
class DriveScript;
class Texture;

// The on-screen steering wheel: drawn in the lower left, turned by the finger (the mouse
// or the horizontal axis in the editor), springing back when released; its turn divided
// by the vehicle's `divider` is the vehicle's `steer`.
class Rotation : public Behaviour, public GuiDrawer {
  VANTREL_TYPE(Rotation, Behaviour)
 public:
  // The pointer's angle around centre o, degrees in -180..180.
  static float angleAround(Vector2 o, Vector2 p);

  Ref<Camera> hcamera;
  bool flag = false;
  bool isMouseUp = false;
  Rect steeringRect;
  Rect steeringRect2;
  Ref<Texture> touchRectTexture;
  Ref<Texture> texture_steering;
  float stx = 0, sty = 0;
  Ref<DriveScript> driveScript;
  Ref<GameObject> Vehicle, Vehicle1;
  int busNum = 0;
  Vector2 p1;
  float angle2 = 0;
  float angle1 = 0;
  float total = 0;
  float prevtotal = 0;
  bool isClockwise = false;
  bool isPaused = false;
  int Platform = 1;
  int steeringTouchPoint = 0;

  void start() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;
  void onGUI(ImmediateGui& gui) override;

  void Pause(bool val) { isPaused = val; }
  void OnUp();
  void OnDown(Vector2 p);
  void OnDrag(Vector2 p);
  void layout(int width, int height);
  void springBack(int screenWidth);
  Vector2 center() const;

 private:
  void vehicleLookup();
  void writeSteer();

  static constexpr float kKeyTurn = 90;  // the picture's turn at a held key, degrees
  bool wheelHeld_ = false;
  bool keyTurn_ = false;  // the keys turned the wheel in the last frame
  int layoutWidth_ = 0, layoutHeight_ = 0;  // the screen size the layout was made for  // the mouse pressed inside the wheel's touch area and holds it
};

}  // namespace vantrel
