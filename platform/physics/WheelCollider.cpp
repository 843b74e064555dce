#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/RayTraversal.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(WheelCollider)

void JointSpring::reflect(TypeBuilder<JointSpring>& t) {
  t.field("spring", &JointSpring::spring).field("damper", &JointSpring::damper);
}

void WheelCollider::reflect(TypeBuilder<WheelCollider>& t) {
  t.field("center", &WheelCollider::center)
      .field("radius", &WheelCollider::radius)
      .field("suspensionDistance", &WheelCollider::suspensionDistance)
      .field("mass", &WheelCollider::mass)
      .field("suspensionSpring", &WheelCollider::suspensionSpring)
      .field("forwardFriction", &WheelCollider::forwardFriction)
      .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
      .field("motorTorque", &WheelCollider::motorTorque)
      .field("brakeTorque", &WheelCollider::brakeTorque)
      .field("steerAngle", &WheelCollider::steerAngle)
      .field("wheelDampingRate", &WheelCollider::wheelDampingRate);
  t.readOnly<float>("rpm", [](const WheelCollider& w) { return w.rpm(); });
  t.readOnly<bool>("isGrounded", [](const WheelCollider& w) { return w.isGrounded(); });
  t.readOnly<float>("sidewaysSlip", [](const WheelCollider& w) { return w.hit_ ? w.hit_->sidewaysSlip : 0.0f; });
  t.readOnly<float>("forwardSlip", [](const WheelCollider& w) { return w.hit_ ? w.hit_->forwardSlip : 0.0f; });
}

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() {
  if (world_) world_->removeWheel(*this);
}

void WheelCollider::onEnable() { Physics::of(engine()).addWheel(*this); }

void WheelCollider::onDisable() {
  if (world_) world_->removeWheel(*this);
  // stepWheels skips inactive wheels, so without this a disabled wheel would go on reporting its
  // last contact.
  hit_.reset();
}

bool WheelCollider::getGroundHit(WheelHit* out) const {
  if (!hit_) return false;
  // A null `out` is allowed when the caller only wants the answer; without contact, `out` is left
  // untouched.
  if (out) *out = *hit_;
  return true;
}

void WheelCollider::getWorldPose(Vector3* position, Quaternion* rotation) const {
  const Transform& t = transform();
  Vector3 top = t.transformPoint(center);
  // On the ground the wheel centre sits one radius above the contact: a hit at 0.6 with radius 0.5
  // gives a drop of 0.1. In the air the suspension hangs fully extended. The lower bound keeps the
  // centre from rising above the suspension top.
  float drop = hit_ ? std::max(0.0f, hitDistance_ - radius) : suspensionDistance;
  if (position) *position = top - t.up() * drop;
  // Spin is nested inside steer, so the axle turns with the steering.
  if (rotation) *rotation = t.rotation() * Quaternion::euler(0, steerAngle, 0) * Quaternion::euler(spinAngle_, 0, 0);
}

// ---------------------------------------------------------------- the wheel model (a part of the physics step)

std::optional<RaycastHit> Physics::wheelRay(const WheelCollider&, Vector3 origin, Vector3 dir, float length,
                                            const RigidBody* own) {
  // A wheel touches what its body collides with: the layer collision matrix counts, so it
  // rolls through the "Camera Only" solids as the body passes through them.
  struct Callback : ClosestRayCallback {
    const RigidBody* own;
    const Physics* world;
    int layer;
    btVector3 from, to, point, normal;
    Callback(const btVector3& a, const btVector3& b, const RigidBody* o, const Physics* w)
        : own(o), world(w), layer(o ? o->gameObject().layer() : layers::kDefault), from(a), to(b) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<const RigidBody*>(o->getUserPointer());
        return b != own && !world->getIgnoreLayerCollision(layer, b->gameObject().layer());
      }
      if (o->getUserIndex() != kColliderObject) return false;
      auto* c = static_cast<const Collider*>(o->getUserPointer());
      const ColliderState& st = Physics::stateOf(*c);
      return !st.trigger && (!own || st.attached != own) &&
             !world->getIgnoreLayerCollision(layer, c->gameObject().layer());
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      if (!takes(r.m_hitFraction)) return m_closestHitFraction;
      take(r.m_hitFraction, r.m_collisionObject);
      normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      point.setInterpolate3(from, to, r.m_hitFraction);
      return m_closestHitFraction;
    }
  };
  btVector3 from = toBt(origin), to = toBt(origin + dir * length);
  Callback cb(from, to, own, this);
  closestRayTest(impl_->broadphase, from, to, cb, impl_->rayStack);
  if (!cb.hasHit()) return std::nullopt;
  RaycastHit h;
  h.point = fromBt(cb.point);
  h.normal = fromBt(cb.normal).normalized();
  h.distance = cb.m_closestHitFraction * length;
  h.collider = colliderOf(cb.m_collisionObject, -1);
  return h;
}

// Each wheel: a ray down finds the ground; a spring-damper pushes the body up at the
// contact; the tyre passes on drive and brake force along the ground and cancels sideways
// sliding, both limited by friction times the suspension force. Stiffness and damping are
// capped by what one fixed step can integrate stably for the body's mass.
void Physics::stepWheels(float dt) {
  if (wheels_.empty() || dt <= 0) return;
  struct Work {
    WheelCollider* w;
    RigidBody* body;
    std::optional<RaycastHit> hit;
    Vector3 up;
    float length;
  };
  std::vector<Work> work;
  work.reserve(wheels_.size());
  for (RigidBody* b : bodies_) stateOf(*b).groundedWheels = 0;
  for (WheelCollider* w : wheels_) {
    if (!w->isActiveAndEnabled()) continue;
    RigidBody* body = w->gameObject().getComponentInParent<RigidBody>();
    if (body && (!body->isActiveAndEnabled() || !stateOf(*body).inWorld)) body = nullptr;
    const Transform& t = w->transform();
    Vector3 up = t.up();
    float length = std::max(0.0f, w->suspensionDistance) + std::max(0.0f, w->radius);
    auto hit = wheelRay(*w, t.transformPoint(w->center), -up, length, body);
    if (hit && body) ++stateOf(*body).groundedWheels;
    work.push_back({w, body, hit, up, length});
  }
  for (Work& k : work) {
    WheelCollider& w = *k.w;
    const float r = std::max(1e-3f, w.radius);
    const float inertia = std::max(1e-4f, 0.5f * std::max(0.0f, w.mass) * r * r);
    if (!k.hit) {
      // In the air the wheel spins up under motor torque and down under the brake.
      w.spin_ += w.motorTorque / inertia * dt;
      const float damping = std::max(0.0f, w.wheelDampingRate) * std::fabs(w.spin_);
      w.spin_ = mathf::moveTowards(w.spin_, 0.0f, (std::max(0.0f, w.brakeTorque) + damping) / inertia * dt);
      w.hit_.reset();
      w.compression_ = 0;
      w.slipSpin_ = 0;
    } else {
      btRigidBody* rb = k.body ? stateOf(*k.body).body.get() : nullptr;
      const bool dynamic = rb && !k.body->isKinematic;
      WheelHit hit;
      hit.point = k.hit->point;
      hit.normal = k.hit->normal;
      hit.collider = k.hit->collider;
      const float compression = std::clamp(k.length - k.hit->distance, 0.0f, std::max(0.0f, w.suspensionDistance));
      Vector3 fwd = Quaternion::angleAxis(w.steerAngle, k.up) * w.transform().forward();
      Vector3 fwdG = Vector3::projectOnPlane(fwd, hit.normal).normalized();
      Vector3 side = Vector3::cross(hit.normal, fwdG);
      btVector3 rel = rb ? toBt(hit.point) - rb->getCenterOfMassPosition() : btVector3(0, 0, 0);
      Vector3 v = rb ? fromBt(rb->getVelocityInLocalPoint(rel)) : Vector3::zero();
      const float vLong = Vector3::dot(v, fwdG), vLat = Vector3::dot(v, side);
      float excess = 0;
      bool locked = false;
      // The sideways speed the tyre's grip takes away within this step: below it the tyre
      // grips and does not slide (numerical drift of a car rolling straight is not a slide).
      float gripSpeed = 0;
      if (dynamic) {
        // Each wheel's spring, damper and friction are capped by the body's effective mass
        // at the contact along that direction, shared among the grounded wheels, so that
        // together they stay within what one explicit step integrates stably.
        const float n = static_cast<float>(std::max(1, stateOf(*k.body).groundedWheels));
        auto effectiveMass = [&](Vector3 d) {
          btVector3 axis = rel.cross(toBt(d));
          float inv = rb->getInvMass() + axis.dot(rb->getInvInertiaTensorWorld() * axis);
          return inv > 0 ? 1.0f / inv : 0.0f;
        };
        const float mUp = effectiveMass(k.up), mLong = effectiveMass(fwdG), mLat = effectiveMass(side);
        const float kSpring = std::min(std::max(0.0f, w.suspensionSpring.spring), 0.5f * mUp / (n * dt * dt));
        const float kDamper = std::min(std::max(0.0f, w.suspensionSpring.damper), 0.8f * mUp / (n * dt));
        const float rate = (compression - w.compression_) / dt;
        const float load = std::max(0.0f, kSpring * compression + kDamper * rate);
        const float maxLong = std::max(0.0f, w.forwardFriction) * load;
        const float maxLat = std::max(0.0f, w.sidewaysFriction) * load;
        float want = w.motorTorque / r;
        const float stop = std::fabs(vLong) * mLong / (n * dt);
        if (w.brakeTorque > 0) {
          want += -mathf::sign(vLong) * std::min(w.brakeTorque / r, stop);
          locked = w.motorTorque == 0 && w.brakeTorque / r > maxLong && std::fabs(vLong) > 0.01f;
        }
        // The damping torque on the rolling wheel slows the vehicle along the ground, never
        // beyond a stop within the step. It is a resistance of the rolling wheel, not a torque
        // the tyre fails to pass on, so it never spins the wheel beyond rolling.
        const float damping = std::max(0.0f, w.wheelDampingRate) * std::fabs(vLong) / (r * r);
        const float resist = -mathf::sign(vLong) * std::min(damping, std::max(0.0f, stop - std::fabs(want - w.motorTorque / r)));
        const float fx = std::clamp(want + resist, -maxLong, maxLong);
        const float fy = std::clamp(-vLat * mLat / (n * dt), -maxLat, maxLat);
        if (mLat > 0) gripSpeed = maxLat * n * dt / mLat;
        excess = want - std::clamp(want, -maxLong, maxLong);
        Vector3 force = k.up * load + fwdG * fx + side * fy;
        rb->applyForce(toBt(force), rel);
        if (w.motorTorque != 0 || w.brakeTorque != 0) rb->activate(true);
        hit.force = load;
      }
      if (std::fabs(excess) > 1e-4f && !locked) w.slipSpin_ += excess * r / inertia * dt;
      else w.slipSpin_ = 0;
      w.spin_ = locked ? 0.0f : vLong / r + w.slipSpin_;
      hit.forwardDir = fwdG;
      hit.sidewaysDir = side;
      hit.forwardSlip = (w.spin_ * r - vLong) / std::max(std::fabs(vLong), 1.0f);
      const float slide = mathf::sign(vLat) * std::max(0.0f, std::fabs(vLat) - gripSpeed);
      hit.sidewaysSlip = slide / std::max(std::fabs(vLong), 1.0f);
      w.hit_ = hit;
      w.hitDistance_ = k.hit->distance;
      w.compression_ = compression;
    }
    w.rpm_ = w.spin_ * 60.0f / (2.0f * mathf::kPi);
    w.spinAngle_ = std::fmod(w.spinAngle_ + w.spin_ * dt * mathf::kRad2Deg, 360.0f);
  }
}

}  // namespace vantrel
