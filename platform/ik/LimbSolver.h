#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace vantrel {

class Transform;

// Analytic two-bone IK: turns `upper` and `mid` so that `end` reaches `target` (or gets as
// close as the limb's length allows), bending in the plane that holds `bendHint` (a point
// the middle joint should point towards, such as in front of a knee or behind an elbow).
// `weight` 0..1 blends from the animated pose to the solved one. Bone lengths are taken
// from the current pose, so scaled rigs work.
void solveTwoBone(Transform& upper, Transform& mid, Transform& end, Vector3 target, Vector3 bendHint,
                  float weight);

// Turns `bone` so that its `axis` (in its own space) points from it at `target`, blended by
// `weight` and limited to `maxAngle` degrees from the current pose.
void aimBone(Transform& bone, Vector3 localAxis, Vector3 target, float weight, float maxAngle);

}  // namespace vantrel
