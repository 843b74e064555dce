/*
 * Turns pointer movement around the wheel's centre into an accumulated angle, total, in degrees
 * with clockwise positive, and hands it to the vehicle through writeSteer. Each update reads keys
 * and mouse in the editor or touches elsewhere: OnDown takes a reference angle, OnDrag adds the
 * change since the last one, and OnUp raises isMouseUp so that springBack unwinds total a step per
 * frame. onGUI draws the picture turned by the same total. Pointer positions count y from the
 * bottom while the rectangles count it from the top, hence the H - y flips.
 */
#include "driving/Rotation.h"

#include <algorithm>
#include <cmath>

#include "core/PrefKeys.h"
#include "driving/DriveScript.h"
#include "driving/DrivingUtil.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Rotation)

void Rotation::reflect(TypeBuilder<Rotation>& t) {
  using R = Rotation;
  t.field("hcamera", &R::hcamera);
  t.field("flag", &R::flag);
  t.field("isMouseUp", &R::isMouseUp);
  t.field("steeringRect", &R::steeringRect);
  t.field("steeringRect2", &R::steeringRect2);
  t.field("touchRectTexture", &R::touchRectTexture);
  t.field("texture_steering", &R::texture_steering);
  t.field("stx", &R::stx);
  t.field("sty", &R::sty);
  t.field("driveScript", &R::driveScript);
  t.field("Vehicle", &R::Vehicle);
  t.field("Vehicle1", &R::Vehicle1);
  t.field("busNum", &R::busNum);
  t.field("p1", &R::p1);
  t.field("angle2", &R::angle2);
  t.field("angle1", &R::angle1);
  t.field("total", &R::total);
  t.field("prevtotal", &R::prevtotal);
  t.field("isClockwise", &R::isClockwise);
  t.field("isPaused", &R::isPaused);
  t.field("Platform", &R::Platform);
  t.field("steeringTouchPoint", &R::steeringTouchPoint);
  t.op("Pause", &R::Pause);
  t.op("OnUp", &R::OnUp);
}

float Rotation::angleAround(Vector2 o, Vector2 p) { return std::atan2(p.y - o.y, p.x - o.x) * 57.29578f; }

// Runs on every update, so a new Vehicle1 (VehicleChoice replaces it) is picked up; with any
// stored number but 1, Vehicle and driveScript stay as they are.
void Rotation::vehicleLookup() {
  if (PrefKeys::getInt(engine().prefs(), PrefKeys::Vehicle) != 1) return;
  Vehicle = Vehicle1;
  driveScript = driving::driveScriptOf(Vehicle.get());
}

// At 800 x 480, sty is 260, stx is 10 and both limits give a side of 220. The touch area is then
// 400 square from (-80, 170), centred with the picture on (120, 370).
void Rotation::layout(int width, int height) {
  const float W = static_cast<float>(width), H = static_cast<float>(height);
  sty = H * 0.5416667f;
  stx = W * 0.0125f;
  // A square of 27.5 % of the width, but never taller than the room below its top: on a
  // screen wider than 5:3 the full size would run off the bottom edge.
  const float side = std::min(W * 0.275f, H - sty);
  steeringRect = Rect(stx, sty, side, side);
  steeringRect2 = Rect(stx + W * -0.1125f, sty + H * -0.1875f, W * 0.5f, W * 0.5f);
}

// In pointer coordinates, y up: at 800 x 480 this is (120, 110), where onGUI's pivot for the same
// point is (120, 370).
Vector2 Rotation::center() const {
  const float H = static_cast<float>(engine().app().screenHeight());
  return Vector2(stx + steeringRect.width / 2, (H - sty) - steeringRect.height / 2);
}

void Rotation::start() {
  vehicleLookup();
  layoutWidth_ = engine().app().screenWidth();
  layoutHeight_ = engine().app().screenHeight();
  layout(layoutWidth_, layoutHeight_);
  Platform = engine().app().platform() == PlatformKind::Editor ? DriveScript::kEditor : DriveScript::kDevice;
}

void Rotation::onEnable() { ImmediateGui::of(engine()).addDrawer(this); }

void Rotation::onDisable() {
  if (ImmediateGui* gui = ImmediateGui::find(engine())) gui->removeDrawer(this);
}

void Rotation::writeSteer() {
  // A divider of 0 in a scene would steer by infinity: the step is skipped instead.
  if (driveScript && driveScript->divider != 0) driveScript->steer = total / driveScript->divider;
}

void Rotation::OnUp() {
  isMouseUp = true;
  angle1 = angle2;
}

void Rotation::OnDown(Vector2 p) {
  isMouseUp = false;
  p1 = p;
  angle1 = angleAround(center(), p);
}

void Rotation::OnDrag(Vector2 p) {
  angle2 = angleAround(center(), p);
  if (total > 270) total = 270;
  else if (total < -270) total = -270;
  const int a2 = static_cast<int>(std::trunc(angle2));
  const int a1 = static_cast<int>(std::trunc(angle1));
  // The upper and lower halves have angles of opposite sign, so each has its own difference: 90 to
  // 80 above and -90 to -100 below are both clockwise and add 10. A step across the horizontal
  // adds nothing, which avoids a jump of nearly 360 between 179 and -179.
  if (a1 != a2) {
    if (a1 < 0 && a2 < 0) {
      total = total + static_cast<float>(std::abs(a2) - std::abs(a1));
      writeSteer();
    } else if (a1 > 0 && a2 > 0) {
      total = total + static_cast<float>(std::abs(a1) - std::abs(a2));
      writeSteer();
    }
  }
  // The next difference starts here, also after a skipped step. Within one half the truncated
  // angles cancel from step to step, so a slow drag loses no degrees.
  angle1 = angle2;
  p1 = p;
}

// At 800 wide the step is 14 a call: a total of 30 goes to 16, 2, then 0. Passing zero stops at 0
// and clears isMouseUp, so the wheel does not swing over to the other side.
void Rotation::springBack(int screenWidth) {
  const float step = static_cast<float>(screenWidth) * 0.0175f;
  if (total > 0) {
    total -= step;
    if (total < 0) {
      total = 0;
      isMouseUp = false;
    }
    writeSteer();
  } else if (total < 0) {
    total += step;
    if (total > 0) {
      total = 0;
      isMouseUp = false;
    }
    writeSteer();
  }
}

void Rotation::update() {
  vehicleLookup();
  Engine& e = engine();
  // A window resized while driving: the wheel keeps its place and size in proportion.
  if (e.app().screenWidth() != layoutWidth_ || e.app().screenHeight() != layoutHeight_) {
    layoutWidth_ = e.app().screenWidth();
    layoutHeight_ = e.app().screenHeight();
    layout(layoutWidth_, layoutHeight_);
  }
  // Checked after the resize, so the layout still follows the window while paused; input and
  // springing back stop, and the wheel holds its angle.
  if (isPaused) return;
  const Input& in = e.input();
  if (Platform == DriveScript::kEditor) {
    const float h = in.getAxis("Horizontal");
    if (h != 0) {
      // The keys turn the picture up to a quarter turn their way (the vehicle steers by the
      // axis itself); let go, the wheel springs back as after a drag.
      isMouseUp = false;
      keyTurn_ = true;
      // A full axis adds 8 per frame, reaching 90 on the twelfth frame from 0.
      total = std::clamp(total + h * 8, -kKeyTurn, kKeyTurn);
      writeSteer();
    } else if (keyTurn_) {
      keyTurn_ = false;
      if (!wheelHeld_) OnUp();
    }
    if (in.pointerDown()) {
      OnDown(in.pointerPosition());
      // The wheel steers the vehicle while the mouse holds it (pressed inside its touch area).
      const float H = static_cast<float>(e.app().screenHeight());
      const Vector2 p = in.pointerPosition();
      wheelHeld_ = steeringRect2.contains(Vector2(p.x, H - p.y));
    }
    if (in.pointerHeld()) OnDrag(in.pointerPosition());
    else if (in.pointerUp()) {
      OnUp();
      wheelHeld_ = false;
    }
    if (driveScript) driveScript->setWheelHeld(wheelHeld_);
  } else {
    const auto& touches = in.touches();
    // Repeated on each frame without a touch, so the wheel unwinds even if no Ended phase was
    // seen.
    if (touches.empty()) OnUp();
    const float H = static_cast<float>(e.app().screenHeight());
    for (int i = 0; i < static_cast<int>(touches.size()); ++i) {
      const Touch& touch = touches[static_cast<size_t>(i)];
      const bool inside = steeringRect2.contains(Vector2(touch.position.x, H - touch.position.y));
      if (touch.phase == TouchPhase::Began && inside) {
        OnDown(touch.position);
        steeringTouchPoint = i;
      } else if (touch.phase == TouchPhase::Moved && inside) {
        OnDrag(touch.position);
      } else if ((touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) &&
                 i == steeringTouchPoint) {
        OnUp();
      }
    }
  }
  if (isMouseUp) springBack(e.app().screenWidth());
}

void Rotation::onGUI(ImmediateGui& gui) {
  if (total > 270) total = 270;
  else if (total < -270) total = -270;
  gui.color = Color::white();
  gui.depth = 2;
  gui.rotateAroundPivot(total, Vector2(stx + steeringRect.width / 2, sty + steeringRect.height / 2));
  gui.drawTexture(steeringRect, touchRectTexture.get());
}

}  // namespace vantrel
