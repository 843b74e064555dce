/*
 * Fills the engine's type registry in a single pass, so that scene files can refer to engine types
 * by name. Types are grouped by area and passed as template arguments, with four families handed
 * to registration functions of their own. Everything runs inside the initializer of one
 * function-local static, which is what makes repeated calls harmless.
 */
#include "platform/registry/EngineTypes.h"

#include "platform/ik/IKTypes.h"
#include "platform/render/ImageEffectTypes.h"
#include "platform/timeline/TimelineTypes.h"
#include "platform/tween/TweenAnimationTypes.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/FigurePose.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/assets/Prefab.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/cameras/CameraCollider.h"
#include "platform/cameras/CameraBrain.h"
#include "platform/cameras/ImpulseSource.h"
#include "platform/cameras/ChaseCamera.h"
#include "platform/cameras/OrbitCamera.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/hud/HudNavigationSystem.h"
#include "platform/input/TouchButton.h"
#include "platform/input/TouchStick.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraAnchor.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Rect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"
#include "platform/ui/WidgetRect.h"
#include "platform/vehicles/VehicleController.h"

namespace vantrel {

void registerEngineTypes() {
  // The language runs this initializer once, on the first call, and makes other threads that
  // arrive meanwhile wait for it. Nothing called from inside may call registerEngineTypes() again,
  // because re-entering a static's initializer is undefined behaviour.
  static const bool registered = [] {
    // The types are template arguments, so a misspelt name or a forgotten header fails at compile
    // time, not when a scene loads.
    registerTypes<GameObject, Component, Behaviour, Transform, Asset, Prefab>();
    registerTypes<WidgetRect, Canvas, Button, TextLabel, Slider, Image, Sprite, WidgetGroup>();
    // Enums need no entry here: Camera, for one, names CameraClearFlags inside its own reflect().
    registerTypes<Camera, CameraAnchor, Light, SceneLighting, ParticleSystem, LineRenderer, SpriteRenderer>();
    registerTypes<Material, Mesh, MeshFilter, MeshRenderer, SkinnedMeshRenderer>();
    registerTypes<AudioClip, AudioSource>();
    registerTypes<Animator, AnimatorController, StateMachineBehaviour, FigurePose>();
    registerTypes<TimelineTrack, PlayableDirector>();
    registerTypes<NavSurface, NavAgent>();
    registerTypes<TouchStick, TouchButton>();
    registerTypes<BlendDefinition, AxisState, CameraCollider, VirtualCamera, OrbitCamera, ChaseCamera, CameraBrain,
                ImpulseSource>();
    registerTypes<Tween>();
    registerTypes<AnimationKey, AnimationClipData, Animation, Texture, Rect>();
    registerTypes<Collider, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, RigidBody, JointSpring,
                  WheelCollider>();
    registerTypes<VehicleController, HudNavigationSystem>();
    // These share the once-only guard too. A new image pass belongs in registerImageEffectTypes(),
    // whose header declares just that function and so keeps the pass classes out of this file.
    registerIKTypes();
    registerTweenAnimationTypes();
    registerTimelineTypes();
    registerImageEffectTypes();
    // The value only gives the static something to hold. If a step above throws, the static stays
    // uninitialised and the next call runs the whole list again from the top.
    return true;
  }();
  (void)registered;
}

}  // namespace vantrel
