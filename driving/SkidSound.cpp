/*
 * Reads the wheel's ground contact on every update and, while the sideways slip is large enough,
 * adds one quad per update at the contact point. Each quad starts from the two corners kept from
 * the one before, which makes a continuous strip; losing contact or grip returning ends it, and
 * the next slide begins a new one.
 */
#include "driving/SkidSound.h"

#include <cmath>
#include <memory>

#include "cinematics/objects/DestroyTimerController.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/WheelCollider.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(SkidSound)

void SkidSound::reflect(TypeBuilder<SkidSound>& t) {
  t.field("currentFirctionValue", &SkidSound::currentFirctionValue);
  t.privateField("skidAt", &SkidSound::skidAt);
  t.field("markWidth", &SkidSound::markWidth);
  t.privateField("skidding", &SkidSound::skidding);
  t.privateField("lastPosiotn", &SkidSound::lastPosiotn);
  t.field("skidMaterial", &SkidSound::skidMaterial);
}

void SkidSound::update() {
  auto* wheel = getComponent<WheelCollider>();
  std::optional<WheelHit> hit = wheel ? wheel->groundHit() : std::nullopt;
  // Slip is signed by direction, so its size is compared; with no ground contact it reads 0.
  currentFirctionValue = hit ? std::fabs(hit->sidewaysSlip) : 0.0f;
  if (hit && skidAt <= currentFirctionValue) layMark(hit->point);
  else skidding = 0;
}

void SkidSound::layMark(Vector3 point) {
  Engine& e = engine();
  const Quaternion q = Quaternion::euler(transform().eulerAngles());
  // The corners lie markWidth to each side, so 0.15 gives a strip 0.3 wide. The lift of 0.01 keeps
  // it from coinciding with the ground.
  const Vector3 a = point + q * Vector3(-markWidth, 0.01f, 0);
  const Vector3 b = point + q * Vector3(markWidth, 0.01f, 0);

  auto mesh = std::make_unique<Mesh>();
  mesh->setName("Mark is here");
  if (skidding == 0) {
    // The first quad has no area, as both edges are the same; it only supplies corners for the
    // next one.
    mesh->vertices = {b, a, a, b};
    skidding = 1;
  } else {
    mesh->vertices = {lastPosiotn[1], lastPosiotn[0], a, b};
  }
  mesh->triangles = {0, 1, 2, 2, 3, 0};
  mesh->uv = {Vector2(1, 0), Vector2(0, 0), Vector2(0, 1), Vector2(1, 1)};
  mesh->recalculateNormals();
  // Vertices 2 and 3 are the new edge in either case. They must be read before the mesh is moved
  // away below.
  lastPosiotn[0] = mesh->vertices[2];
  lastPosiotn[1] = mesh->vertices[3];

  GameObject* mark = e.createObject("Mark is here");
  mark->addComponent<MeshFilter>()->setMesh(std::move(mesh));
  auto* renderer = mark->addComponent<MeshRenderer>();
  if (skidMaterial) renderer->materials.push_back(skidMaterial);
  mark->addComponent<DestroyTimerController>();
}

}  // namespace vantrel
