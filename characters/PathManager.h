#pragma once
#include <vector>

#include "platform/runtime/SingletonSlot.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/render/Gradient.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Task.h"
#include "platform/scene/Component.h"

namespace vantrel {

class LineRenderer;
class Material;
class ParticleSystem;
class PathTarget;

// The guidance line: asked by a scene event, it queries the navigation mesh from the player
// to the active PathTarget and draws the corners as a flat line `pathOffset` above the
// ground, at `pathAlpha` for `pathTime` seconds, then fades it out through the material's
// "_Alpha"; only after the fade may a new search start. With a follow trail, a follow
// object runs along the path while the line is rebuilt every frame from the player.
class PathManager : public Behaviour {
  VANTREL_TYPE(PathManager, Behaviour)
 public:
  static inline SingletonSlot<PathManager> _instance;
  // The cached manager, or the first one found in the loaded scenes (then cached).
  static PathManager* Instance() { return _instance.find(); }
  static PathManager* Instance(Engine& engine) { return _instance.find(engine); }

  Ref<Transform> m_PlayerNode;
  Ref<Transform> m_TargetNode;
  float pathOffset = 0;
  float pathWidth = 0;
  float pathTime = 2;
  float pathAlpha = 0.5f;
  float followSpeed = 5;
  Gradient GradientColor;
  Ref<Material> pathMaterial;
  LineTextureMode textreMode = LineTextureMode::Stretch;
  bool hasFollowTrail = false;
  Ref<GameObject> followObject;

  void awake() override;
  void start() override;

  void FindPath();
  void AssignPath(Transform* source, Transform* destination);
  void AssignPath();
  void DeletePath();

  const std::vector<Vector3>& pathCorners() const { return corners; }
  LineRenderer* line() const { return pathLine.get(); }
  bool searchAllowed() const { return canFindPath; }

 private:
  void InitPath();
  // Replaces the line object and draws the path from `source` to `destination` on it.
  void buildLine(Transform* source, Transform* destination);
  Task Fade();
  Task Follow();

  std::vector<Vector3> corners;
  NavMeshPath path;
  Ref<LineRenderer> pathLine;
  bool canFindPath = true;
  Ref<ParticleSystem> pathTrail;
  std::vector<Ref<PathTarget>> pathtargets;
};

}  // namespace vantrel
