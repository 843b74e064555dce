#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace vantrel {

// Position, rotation and scale of a scene object relative to its parent.
class Transform final : public Component {
  VANTREL_TYPE(Transform, Component)
 public:
  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion q);
  // Euler angles keep the values they were set with (read back in 0..360), like an
  // editor would show them; rotations set as quaternions read back decomposed.
  Vector3 localEulerAngles() const;
  void setLocalEulerAngles(Vector3 e);
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s);

  Vector3 position() const;
  void setPosition(Vector3 p);
  Quaternion rotation() const;
  void setRotation(Quaternion q);
  Vector3 eulerAngles() const;
  void setEulerAngles(Vector3 e);
  void setPositionAndRotation(Vector3 p, Quaternion q);
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void setForward(Vector3 f) { setRotation(Quaternion::lookRotation(f)); }

  Vector3 transformPoint(Vector3 p) const;
  Vector3 inverseTransformPoint(Vector3 p) const;
  Vector3 transformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 inverseTransformDirection(Vector3 d) const { return rotation().inverse() * d; }
  Vector3 transformVector(Vector3 v) const;

  void translate(Vector3 delta, bool worldSpace = false);
  void rotate(Vector3 eulerDelta, bool worldSpace = false);
  void rotateAround(Vector3 point, Vector3 axis, float degrees);
  void lookAt(Vector3 target, Vector3 up = Vector3::up());

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept, otherwise the local pose.
  void setParent(Transform* p, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int i) const;
  // A descendant by relative path "Child/Grandchild".
  Transform* find(std::string_view path) const;
  Transform* root();
  bool isChildOf(const Transform* other) const;
  int siblingIndex() const;
  void setSiblingIndex(int i);

  // Grows whenever this transform's world pose may have changed (its own or an ancestor's write).
  uint32_t version() const { return version_; }
  // Grows whenever the tree below this transform may have changed shape or names: a
  // descendant (or this one) was re-parented, reordered, renamed or erased. Caches of
  // what a search below this transform found are good while it stays the same.
  uint32_t structureVersion() const { return structureVersion_; }

 private:
  friend class GameObject;
  friend class Scene;
  void changed();
  // Bumps the structure version of this transform and of every ancestor.
  void structureChanged();
  // The world pose, worked out from the parent's on the first read after a change.
  void updatePose() const;

  Vector3 localPosition_;
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_ = Vector3::one();
  Vector3 eulerHint_;
  bool hintValid_ = true;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint32_t version_ = 0;
  uint32_t structureVersion_ = 0;
  // The world pose as last worked out; a change here or above clears poseValid_ (changed()
  // walks the subtree), so a read costs one step up the hierarchy at most once per change.
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_ = Quaternion::identity();
  mutable Vector3 worldScale_ = Vector3::one();
  mutable bool poseValid_ = false;
};

}  // namespace vantrel
