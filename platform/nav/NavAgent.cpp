/*
 * Moves an object over a navigation mesh towards a destination, using a Detour path corridor.
 * update() makes sure the agent is placed on the current bake, takes in outside moves of the
 * transform, plans if a request is waiting, then accelerates towards the next corner and steps the
 * corridor. position_ is the agent's place on the mesh and seen_ the last known transform
 * position; the two may differ. A new bake undoes the placement, so attach() has to come before
 * planning or moving.
 */
#include "platform/nav/NavAgent.h"

#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

#include "platform/nav/DetourMesh.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSurface.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

namespace {
// Sizes both the corridor and the search result, so every path found fits. A longer route is cut
// off at this many polygons and then counts as Partial.
constexpr int kMaxPath = 1024;
constexpr int kMaxCorners = 256;
constexpr float kRelocateDistance = 2.0f;  // an outside move longer than this re-places the agent
}  // namespace

// The agent's place on one surface's mesh: Detour's corridor of polygons from the agent's
// position to its target.
struct AgentCorridor {
  Ref<NavSurface> surface;
  // The surface's bakeCount() at placement. Polygon refs belong to one bake, so data() gives null
  // once the counts differ.
  int bake = -1;
  dtPathCorridor corridor;
  bool placed = false;
  AgentCorridor() { corridor.init(kMaxPath); }

  const NavMeshData* data() const {
    NavSurface* s = surface.get();
    return placed && s && s->bakeCount() == bake ? s->data() : nullptr;
  }
  struct Corners {
    float verts[kMaxCorners * 3];
    int count = 0;
    Vector3 at(int i) const { return fromDt(&verts[i * 3]); }
  };
  void corners(int areaMask, Corners& out) {
    const NavMeshData* d = data();
    out.count = 0;
    if (!d) return;
    dtQueryFilter filter = areaFilter(areaMask);
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    out.count = corridor.findCorners(out.verts, flags, refs, kMaxCorners, d->detour().query, &filter);
  }
};

VANTREL_DEFINE_TYPE(NavAgent)

void NavAgent::reflect(TypeBuilder<NavAgent>& t) {
  t.enumType<NavPathStatus>("NavPathStatus", {{"Complete", 0}, {"Partial", 1}, {"Invalid", 2}});
  t.property<Vector3>("destination", [](const NavAgent& a) { return a.destination(); },
                      [](NavAgent& a, Vector3 v) { a.setDestination(v); });
  t.field("stoppingDistance", &NavAgent::stoppingDistance);
  t.field("speed", &NavAgent::speed);
  t.field("angularSpeed", &NavAgent::angularSpeed);
  t.field("acceleration", &NavAgent::acceleration);
  t.field("updatePosition", &NavAgent::updatePosition);
  t.field("updateRotation", &NavAgent::updateRotation);
  t.field("isStopped", &NavAgent::isStopped);
  t.field("areaMask", &NavAgent::areaMask);
  t.readOnly<float>("remainingDistance", [](const NavAgent& a) { return a.remainingDistance(); });
  t.readOnly<Vector3>("desiredVelocity", [](const NavAgent& a) { return a.desiredVelocity(); });
  t.readOnly<Vector3>("velocity", [](const NavAgent& a) { return a.velocity(); });
  t.readOnly<Vector3>("nextPosition", [](const NavAgent& a) { return a.nextPosition(); });
  t.readOnly<bool>("pathPending", [](const NavAgent& a) { return a.pathPending(); });
  t.readOnly<bool>("hasPath", [](const NavAgent& a) { return a.hasPath(); });
  t.readOnly<bool>("isOnNavMesh", [](const NavAgent& a) { return a.isOnNavMesh(); });
  t.readOnly<NavPathStatus>("pathStatus", [](const NavAgent& a) { return a.pathStatus(); });
  t.op("SetDestination", &NavAgent::setDestination);
  t.op("Warp", &NavAgent::Warp);
  t.op("ResetPath", &NavAgent::resetPath);
}

NavAgent::NavAgent() : corridor_(std::make_unique<AgentCorridor>()) {}
NavAgent::~NavAgent() = default;

void NavAgent::onEnable() { attach(); }

bool NavAgent::isOnNavMesh() const { return corridor_->data() != nullptr; }

// Returns false before changing any state when no surface, or no polygon within the search
// extents, is found. On success the agent sits at rest at the nearest mesh point, and a
// destination set earlier is planned anew from there.
bool NavAgent::warp(Vector3 p) {
  NavSurface* s = NavMesh::surfaceAt(engine(), p);
  if (!s) return false;
  const NavMeshData* d = s->data();
  dtQueryFilter filter = areaFilter(areaMask);
  dtPolyRef ref = 0;
  float nearest[3];
  d->detour().query->findNearestPoly(DtPoint(p), DtPoint(d->searchExtents()), &filter, &ref, nearest);
  if (!ref) return false;
  AgentCorridor& c = *corridor_;
  c.surface = s;
  c.bake = s->bakeCount();
  c.placed = true;
  c.corridor.reset(ref, nearest);
  position_ = fromDt(nearest);
  velocity_ = Vector3::zero();
  hasPath_ = false;
  if (updatePosition) writeTransform();
  seen_ = transform().position();
  if (hasDestination_) plan();
  return true;
}

bool NavAgent::attach() {
  if (corridor_->data()) return true;
  // Cleared before the attempt, so a failed warp() leaves an agent without a path instead of one
  // that refers to an outdated bake.
  corridor_->placed = false;
  hasPath_ = false;
  return warp(transform().position());
}

void NavAgent::followTransform() {
  if (!updatePosition) return;
  Vector3 p = transform().position();
  // A difference from seen_ means other code moved the object. Shifts under 1e-5 units are
  // ignored.
  if ((p - seen_).sqrMagnitude() < 1e-10f) return;
  seen_ = p;
  const NavMeshData* d = corridor_->data();
  if (!d || Vector3::distance(p, position_) > kRelocateDistance) {
    Vector3 keep = p;
    if (warp(p)) {
      // A warp puts the object on the mesh; a move from outside leaves the object where it was put.
      transform().setPosition(keep);
      // Without this the restored position would look like another outside move on the next call.
      seen_ = keep;
    }
    return;
  }
  dtQueryFilter filter = areaFilter(areaMask);
  // Small moves slide the corridor along the mesh, so the path is kept. position_ stays on the
  // mesh even when the object was put off it.
  if (corridor_->corridor.movePosition(DtPoint(p), d->detour().query, &filter))
    position_ = fromDt(corridor_->corridor.getPos());
}

bool NavAgent::plan() {
  const NavMeshData* d = corridor_->data();
  if (!d) {
    pathPending_ = true;
    return false;
  }
  pathPending_ = false;
  const dtNavMeshQuery& q = *d->detour().query;
  dtQueryFilter filter = areaFilter(areaMask);
  dtPathCorridor& corridor = corridor_->corridor;
  dtPolyRef endRef = 0;
  float endPos[3];
  q.findNearestPoly(DtPoint(destination_), DtPoint(d->searchExtents()), &filter, &endRef, endPos);
  if (!endRef) return false;
  dtPolyRef polys[kMaxPath];
  int n = 0;
  dtStatus st = q.findPath(corridor.getFirstPoly(), endRef, corridor.getPos(), endPos, &filter, polys, &n, kMaxPath);
  if (dtStatusFailed(st) || n == 0) return false;
  const bool reached = polys[n - 1] == endRef && !dtStatusDetail(st, DT_PARTIAL_RESULT);
  // A route that falls short ends in another polygon, so the end point is pulled onto that one to
  // keep the corridor's target inside its last polygon.
  if (polys[n - 1] != endRef) q.closestPointOnPoly(polys[n - 1], endPos, endPos, nullptr);
  corridor.setCorridor(endPos, polys, n);
  hasPath_ = true;
  status_ = reached ? NavPathStatus::Complete : NavPathStatus::Partial;
  return true;
}

bool NavAgent::setDestination(Vector3 target) {
  // Tested before destination_ is overwritten, or the distance would be zero every time. Repeating
  // a target within 0.001 units keeps the current path instead of searching again.
  const bool same = hasDestination_ && hasPath_ && !pathPending_ && Vector3::distance(target, destination_) < 1e-3f;
  destination_ = target;
  hasDestination_ = true;
  // Off the mesh the request is accepted and kept; once a later attach() places the agent, warp()
  // plans the route.
  if (!attach()) {
    pathPending_ = true;
    return true;
  }
  followTransform();
  if (same && isOnNavMesh()) return true;
  return plan();
}

void NavAgent::resetPath() {
  hasDestination_ = false;
  hasPath_ = false;
  pathPending_ = false;
  // Shrinks the corridor to the agent's own polygon, so it stays placed on the mesh with no route
  // ahead.
  if (corridor_->data()) corridor_->corridor.reset(corridor_->corridor.getFirstPoly(), DtPoint(position_));
}

NavMeshPath NavAgent::path() const {
  NavMeshPath out;
  if (!hasPath_) return out;
  AgentCorridor::Corners c;
  corridor_->corners(areaMask, c);
  out.corners.push_back(position_);
  for (int i = 0; i < c.count; ++i) out.corners.push_back(c.at(i));
  out.status = status_;
  return out;
}

Vector3 NavAgent::steeringTarget() const {
  if (!hasPath_) return position_;
  AgentCorridor::Corners c;
  corridor_->corners(areaMask, c);
  return c.count ? c.at(0) : position_;
}

namespace {
Vector3 flat(Vector3 v) { return {v.x, 0, v.z}; }

// The length of the path from `from` through the corners.
float pathLength(Vector3 from, const AgentCorridor::Corners& c) {
  float sum = 0;
  for (int i = 0; i < c.count; ++i) {
    sum += Vector3::distance(from, c.at(i));
    from = c.at(i);
  }
  return sum;
}
}  // namespace

float NavAgent::remainingDistance() const {
  // Zero also stands for no path, so check hasPath() before taking it for arrival.
  if (!hasPath_) return 0;
  AgentCorridor::Corners c;
  corridor_->corners(areaMask, c);
  return pathLength(position_, c);
}

Vector3 NavAgent::desiredVelocity() const {
  if (!hasPath_ || isStopped || !isOnNavMesh()) return Vector3::zero();
  AgentCorridor::Corners c;
  corridor_->corners(areaMask, c);
  float remaining = pathLength(position_, c);
  if (c.count == 0 || remaining <= stoppingDistance + 1e-4f) return Vector3::zero();
  Vector3 dir;
  for (int i = 0; i < c.count && dir.sqrMagnitude() < 1e-8f; ++i) dir = flat(c.at(i) - position_);
  if (dir.sqrMagnitude() < 1e-8f) return Vector3::zero();
  // Brakes so that the agent can stop at stoppingDistance from the end.
  float brake = std::sqrt(2 * std::max(acceleration, 0.0f) * (remaining - stoppingDistance));
  // With acceleration 8 and 1 unit left before stoppingDistance the brake is sqrt(16) = 4; at 0.25
  // units it is 2.
  return dir.normalized() * std::min(speed, brake);
}

void NavAgent::writeTransform() {
  transform().setPosition(position_);
  // Read back instead of copied from position_, so a difference the transform introduces is not
  // taken for an outside move.
  seen_ = transform().position();
}

void NavAgent::update() {
  const float dt = engine().time().deltaTime;
  if (dt <= 0 || !attach()) return;
  followTransform();
  if (pathPending_ && hasDestination_) plan();

  Vector3 desired = desiredVelocity();
  // No desired velocity while a path is active counts as arrival and stops at once, whereas
  // isStopped lets the agent slow down by its acceleration.
  const bool arrived = hasPath_ && !isStopped && desired == Vector3::zero();
  velocity_ = arrived ? Vector3::zero() : Vector3::moveTowards(velocity_, desired, std::max(acceleration, 0.0f) * dt);
  if (velocity_.sqrMagnitude() < 1e-12f) {
    velocity_ = Vector3::zero();
    return;
  }
  Vector3 step = velocity_ * dt;
  if (hasPath_) {
    // The last step lands on the end of the route instead of passing it.
    AgentCorridor::Corners c;
    corridor_->corners(areaMask, c);
    if (c.count == 1 && step.magnitude() >= Vector3::distance(position_, c.at(0))) step = c.at(0) - position_;
  }
  const NavMeshData* d = corridor_->data();
  dtQueryFilter filter = areaFilter(areaMask);
  // The mesh edge may shorten the move, so the position is read back from the corridor, which also
  // supplies the height.
  if (corridor_->corridor.movePosition(DtPoint(position_ + step), d->detour().query, &filter))
    position_ = fromDt(corridor_->corridor.getPos());
  if (updatePosition) writeTransform();
  Vector3 heading = flat(velocity_);
  // Faces the actual movement, not the desired one, and keeps the old rotation at near-zero speed,
  // where the heading is unreliable.
  if (updateRotation && heading.sqrMagnitude() > 1e-6f) {
    Quaternion want = Quaternion::lookRotation(heading.normalized());
    transform().setRotation(Quaternion::rotateTowards(transform().rotation(), want, angularSpeed * dt));
  }
}

}  // namespace vantrel
