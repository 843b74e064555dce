/*
 * Gives a button its pressed look. Both components run the same pressSpriteSwap in every update
 * and differ in the camera the ray starts from: a reference set on the component, or the scene's
 * main camera looked up each frame.
 */
#include "driving/HudBtnScript.h"

#include "driving/DrivingUtil.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Sprite.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(HudBtnScript)
VANTREL_DEFINE_TYPE(BtnScript)

void HudBtnScript::reflect(TypeBuilder<HudBtnScript>& t) {
  t.field("hudCamera", &HudBtnScript::hudCamera);
  t.field("normalBtnSprite", &HudBtnScript::normalBtnSprite);
  t.field("pressBtnSprite", &HudBtnScript::pressBtnSprite);
}

void BtnScript::reflect(TypeBuilder<BtnScript>& t) {
  t.field("normalBtnSprite", &BtnScript::normalBtnSprite);
  t.field("pressBtnSprite", &BtnScript::pressBtnSprite);
}

void pressSpriteSwap(GameObject& self, Camera* camera, Sprite* normal, Sprite* pressed) {
  const Input& in = self.engine().input();
  if (in.pointerDown() && driving::hitObject(driving::rayFromCamera(camera, in.pointerPosition())) == &self)
    driving::setSprite(&self, pressed);
  // No ray test here: a pointer that slid off the button before release would otherwise leave it
  // looking pressed.
  if (in.pointerUp()) driving::setSprite(&self, normal);
}

void HudBtnScript::update() {
  pressSpriteSwap(gameObject(), hudCamera.get(), normalBtnSprite.get(), pressBtnSprite.get());
}

void BtnScript::update() {
  pressSpriteSwap(gameObject(), Camera::main(engine()), normalBtnSprite.get(), pressBtnSprite.get());
}

}  // namespace vantrel
