/*
 * Keeps a tree of local poses and works out world poses from it when they are read. Setters that
 * take world values convert them into the parent's space, store them as local values and call
 * changed(), which marks the whole subtree out of date; the next world read rebuilds through
 * updatePose(), ancestors first. Two counters travel in opposite directions: pose changes count
 * down through the descendants, structure changes up through the ancestors. Re-parenting touches
 * both, along with the scene's root list, and tells the engine last.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/reflect/Reflect.h"
#include "platform/scene/EngineCalls.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Transform)

void Transform::reflect(TypeBuilder<Transform>& t) {
  // Writes go through the setters, so a value set by reflection also puts the cached poses below
  // it out of date.
  t.property<Vector3>("localPosition", [](const Transform& x) { return x.localPosition(); },
                      [](Transform& x, Vector3 v) { x.setLocalPosition(v); });
  t.property<Vector3>("localEulerAngles", [](const Transform& x) { return x.localEulerAngles(); },
                      [](Transform& x, Vector3 v) { x.setLocalEulerAngles(v); });
  t.property<Vector3>("localScale", [](const Transform& x) { return x.localScale(); },
                      [](Transform& x, Vector3 v) { x.setLocalScale(v); });
  t.property<Vector3>("position", [](const Transform& x) { return x.position(); },
                      [](Transform& x, Vector3 v) { x.setPosition(v); });
  t.property<Vector3>("eulerAngles", [](const Transform& x) { return x.eulerAngles(); },
                      [](Transform& x, Vector3 v) { x.setEulerAngles(v); });
  t.readOnly<Vector3>("forward", [](const Transform& x) { return x.forward(); });
  t.readOnly<int>("childCount", [](const Transform& x) { return x.childCount(); });
}

namespace {
Vector3 wrap360(Vector3 e) {
  auto w = [](float a) {
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which has to read as 0.
    // Ordinary values are done by now: -90 gives 270, 370 gives 10.
    if (r >= 360.0f) r -= 360.0f;
    return r;
  };
  return {w(e.x), w(e.y), w(e.z)};
}
Vector3 divide(Vector3 a, Vector3 b) {
  // A zero scale cannot be undone, so that axis yields 0 instead of infinity or NaN.
  auto d = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

namespace {
// A stack of pointers that lives on the call stack up to kInline entries and only then on
// the heap: the walks below run for every pose change and read, and most are a few deep.
template <class T>
class WalkStack {
 public:
  void push(T* t) {
    // Once the heap part is in use, pushes keep going there until it is empty, and pop() drains it
    // first; that keeps the order last in, first out across both parts.
    if (heap_.empty() && n_ < kInline) inline_[n_++] = t;
    else heap_.push_back(t);
  }
  T* pop() {
    if (!heap_.empty()) {
      T* t = heap_.back();
      heap_.pop_back();
      return t;
    }
    return n_ > 0 ? inline_[--n_] : nullptr;
  }

 private:
  static constexpr size_t kInline = 48;
  T* inline_[kInline];
  size_t n_ = 0;
  std::vector<T*> heap_;
};
}  // namespace

void Transform::structureChanged() {
  for (Transform* t = this; t; t = t->parent_) ++t->structureVersion_;
}

void Transform::changed() {
  ++version_;
  // Clearing this through the whole subtree upholds the rule updatePose() relies on: a transform
  // with a valid pose has only valid ancestors.
  poseValid_ = false;
  if (children_.empty()) return;
  // Without recursion: a deep hierarchy must not use up the stack.
  WalkStack<Transform> todo;
  for (Transform* c : children_) todo.push(c);
  while (Transform* t = todo.pop()) {
    ++t->version_;
    t->poseValid_ = false;
    for (Transform* c : t->children_) todo.push(c);
  }
}

namespace {
// One transform's world pose from its parent's, which is up to date. The arithmetic is the
// parent's transformPoint, rotation and scale, in the order that walking up the hierarchy
// on every read did it, so the results are the same to the bit.
void poseFromParent(const Transform* p, Vector3 localPosition, Quaternion localRotation, Vector3 localScale,
                    Vector3* position, Quaternion* rotation, Vector3* scale) {
  if (!p) {
    *position = localPosition;
    *rotation = localRotation;
    *scale = localScale;
    return;
  }
  // These reads return the cached values at once, since the caller has brought the parent up to
  // date.
  Vector3 pp = p->position();
  Quaternion pr = p->rotation();
  Vector3 ps = p->lossyScale();
  *position = pp + pr * Vector3::scale(ps, localPosition);
  *rotation = pr * localRotation;
  *scale = Vector3::scale(ps, localScale);
}
}  // namespace

void Transform::updatePose() const {
  if (poseValid_) return;
  if (parent_ && !parent_->poseValid_) {
    // The ancestors that are out of date, from the top down, without recursion.
    WalkStack<const Transform> chain;
    // The walk can stop at the first valid ancestor, as everything above that one is valid too.
    // Popping then yields the topmost stale transform first, so each updatePose() call finds its
    // parent ready and goes no deeper.
    for (const Transform* t = parent_; t && !t->poseValid_; t = t->parent_) chain.push(t);
    while (const Transform* t = chain.pop()) t->updatePose();
  }
  poseFromParent(parent_, localPosition_, localRotation_, localScale_, &worldPosition_, &worldRotation_, &worldScale_);
  poseValid_ = true;
}

void Transform::setLocalPosition(Vector3 p) {
  localPosition_ = p;
  changed();
}

void Transform::setLocalRotation(Quaternion q) {
  localRotation_ = q.normalized();
  // The remembered Euler angles no longer describe this rotation, so reads must decompose the
  // quaternion.
  hintValid_ = false;
  changed();
}

Vector3 Transform::localEulerAngles() const {
  return hintValid_ ? wrap360(eulerHint_) : localRotation_.eulerAngles();
}

void Transform::setLocalEulerAngles(Vector3 e) {
  localRotation_ = Quaternion::euler(e);
  eulerHint_ = e;
  hintValid_ = true;
  changed();
}

void Transform::setLocalScale(Vector3 s) {
  localScale_ = s;
  changed();
}

Vector3 Transform::position() const {
  updatePose();
  return worldPosition_;
}

void Transform::setPosition(Vector3 p) {
  // The parent's pose is undone first: with an unrotated parent at x = 10 and scale 2, world x =
  // 14 is stored as local x = 2.
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  changed();
}

Quaternion Transform::rotation() const {
  updatePose();
  return worldRotation_;
}

void Transform::setRotation(Quaternion q) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRotation_ = (parent_ ? parent_->rotation().inverse() * q : q).normalized();
  hintValid_ = false;
  changed();
}

Vector3 Transform::eulerAngles() const { return parent_ ? rotation().eulerAngles() : localEulerAngles(); }

void Transform::setEulerAngles(Vector3 e) {
  if (!parent_) {
    // Without a parent, world and local angles are the same, and this path keeps the angles as
    // they were given.
    setLocalEulerAngles(e);
    return;
  }
  setRotation(Quaternion::euler(e));
}

void Transform::setPositionAndRotation(Vector3 p, Quaternion q) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  localRotation_ = (parent_ ? parent_->rotation().inverse() * q : q).normalized();
  hintValid_ = false;
  // One call covers both writes, so the subtree is walked once rather than twice.
  changed();
}

Vector3 Transform::lossyScale() const {
  updatePose();
  return worldScale_;
}

Vector3 Transform::transformPoint(Vector3 p) const { return position() + rotation() * Vector3::scale(lossyScale(), p); }

Vector3 Transform::inverseTransformPoint(Vector3 p) const {
  // Undoes transformPoint() in reverse order: translation, then rotation, then scale.
  return divide(rotation().inverse() * (p - position()), lossyScale());
}

Vector3 Transform::transformVector(Vector3 v) const { return rotation() * Vector3::scale(lossyScale(), v); }

void Transform::translate(Vector3 delta, bool worldSpace) {
  // A local delta is turned by the rotation but not scaled, so its length is in world units.
  setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(Vector3 eulerDelta, bool worldSpace) {
  Quaternion q = Quaternion::euler(eulerDelta);
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  if (worldSpace) setRotation(q * rotation());
  else setLocalRotation(localRotation_ * q);
}

void Transform::rotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::angleAxis(degrees, axis);
  // The offset from the pivot is turned and the object turns with it: half a turn about y around
  // the origin takes (1, 0, 0) to (-1, 0, 0).
  setPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::lookAt(Vector3 target, Vector3 up) {
  Vector3 dir = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is left alone.
  if (dir.sqrMagnitude() < 1e-12f) return;
  setRotation(Quaternion::lookRotation(dir, up));
}

Transform* Transform::child(int i) const {
  return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  // An empty path returns this transform. At each level the first child with the name is taken,
  // with no return to a later namesake if the rest of the path fails below it.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::isChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::siblingIndex() const {
  const std::vector<Transform*>* list = nullptr;
  if (parent_) list = &parent_->children_;
  // A root has no parent list to search; its place is its position among the scene's roots, or 0
  // when it has no scene.
  if (!list) {
    Scene* s = gameObject().scene();
    if (!s) return 0;
    auto& roots = s->roots();
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::setSiblingIndex(int i) {
  if (!parent_) return;
  auto& list = parent_->children_;
  list.erase(std::find(list.begin(), list.end(), this));
  // Clamped after the erase, so the size is the highest valid slot: with three children two
  // remain, and index 5 becomes 2, the end.
  i = std::clamp(i, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + i, this);
  parent_->structureChanged();
}

void Transform::setParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return;
  // isChildOf() counts the transform itself, so this also refuses making it its own parent.
  if (p && p->isChildOf(this)) return;  // would make a cycle
  GameObject& go = gameObject();
  // The world pose is only needed when it is kept (scene loading parents without it).
  Vector3 wp, ws;
  Quaternion wr;
  if (worldPositionStays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  // Read before the links change, because the engine is later told the state from before the move.
  bool wasActive = go.activeInHierarchy();
  Scene* scene = go.scene();

  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // The old ancestors have to be counted here; after parent_ changes, the call further down
    // reaches only the new ones.
    parent_->structureChanged();
  } else if (scene) {
    scene->removeRoot(go);
  }
  parent_ = p;
  if (p) {
    p->children_.push_back(this);
  } else if (scene) {
    scene->addRoot(go);
  }
  if (worldPositionStays) {
    // Solves for the local values that reproduce the saved world pose under the new parent. On an
    // axis where that parent's scale is 0, position and scale become 0.
    localPosition_ = p ? p->inverseTransformPoint(wp) : wp;
    localRotation_ = (p ? p->rotation().inverse() * wr : wr).normalized();
    localScale_ = p ? divide(ws, p->lossyScale()) : ws;
    hintValid_ = false;
  }
  // Needed even when the local values were kept, since the same local pose means a different world
  // pose under another parent.
  changed();
  structureChanged();  // this one and its new ancestors
  go.refreshActiveInHierarchy();
  // Runs last, when links, pose and active state are settled. The scene passed is the new
  // parent's, or the object's own when it becomes a root.
  engineReparented(go.engine(), go, p ? p->gameObject().scene() : scene, wasActive);
}

}  // namespace vantrel
