/*
 * Draws a route over the navigation mesh as a line, in one of two modes. On request, FindPath
 * picks the ends, AssignPath builds the line and starts Fade, and canFindPath blocks further
 * searches until a Fade finishes; Follow may run beside it, moving an object along the corners.
 * With followPlayer set, start launches Track, which keeps redrawing the line, and FindPath
 * returns at once. Both modes share the corners, the line object and the material's alpha.
 */
#include "characters/PathManager.h"

#include "characters/PathTarget.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavMesh.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(PathManager)

void PathManager::reflect(TypeBuilder<PathManager>& t) {
  t.readOnly<PathManager*>("_instance", [](const PathManager& self) { return _instance.get(self.engine()); });
  t.field("m_PlayerNode", &PathManager::m_PlayerNode);
  t.field("m_TargetNode", &PathManager::m_TargetNode);
  t.field("pathOffset", &PathManager::pathOffset);
  t.field("pathWidth", &PathManager::pathWidth);
  t.field("pathTime", &PathManager::pathTime);
  t.field("pathAlpha", &PathManager::pathAlpha);
  t.field("followSpeed", &PathManager::followSpeed);
  t.field("GradientColor", &PathManager::GradientColor);
  t.field("pathMaterial", &PathManager::pathMaterial);
  t.field("textreMode", &PathManager::textreMode);
  t.field("hasFollowTrail", &PathManager::hasFollowTrail);
  t.field("followObject", &PathManager::followObject);
  t.field("followPlayer", &PathManager::followPlayer);
  t.field("followInterval", &PathManager::followInterval);
  t.privateField("corners", &PathManager::corners);
  t.privateField("pathLine", &PathManager::pathLine);
  t.privateField("canFindPath", &PathManager::canFindPath);
  t.privateField("pathTrail", &PathManager::pathTrail);
  t.privateField("pathtargets", &PathManager::pathtargets);
  t.op("FindPath", &PathManager::FindPath);
  // AssignPath is overloaded, so the cast selects the version without arguments.
  t.op("AssignPath", static_cast<void (PathManager::*)()>(&PathManager::AssignPath));
  t.op("DeletePath", &PathManager::DeletePath);
}

void PathManager::awake() { _instance.claim(this); }

void PathManager::start() {
  InitPath();
  if (followPlayer) startTask(Track());
}

// The player wins when both tags are found. Null makes Track draw an empty line for that pass.
Transform* PathManager::currentSource() const {
  if (GameObject* player = engine().findWithTag("Player")) return &player->transform();
  // A driven machine is the one machine shown while the player is hidden in it.
  if (GameObject* machine = engine().findWithTag("Vehicle")) return &machine->transform();
  return nullptr;
}

Transform* PathManager::currentTarget() const {
  PathTarget* first = engine().findObjectOfType<PathTarget>();
  return first ? &first->transform() : nullptr;
}

void PathManager::InitPath() {
  GameObject* go = engine().createObject("PathLine", gameObject().scene());
  LineRenderer* lr = go->addComponent<LineRenderer>();
  lr->material = pathMaterial;
  lr->textureMode = textreMode;
  // The faces follow the line object's own transform, turned to lie flat facing up.
  lr->alignment = LineAlignment::TransformZ;
  go->transform().setRotation(Quaternion::euler(Vector3(90, 0, 0)));
  lr->castShadows = false;
  lr->receiveShadows = false;
  pathLine = lr;
  pathTrail = followObject ? followObject->getComponentInChildren<ParticleSystem>(true) : nullptr;
}

// Resetting the reference lets a repeated call do nothing and lets Track notice that it needs a
// new line.
void PathManager::DeletePath() {
  if (LineRenderer* lr = pathLine.get()) engine().destroy(&lr->gameObject());
  pathLine.reset();
}

// InitPath has just run, so pathLine can be used without a check. The corners are replaced only
// when a route is found; otherwise the points already held are drawn. No fade starts here, which
// lets Follow call this every frame.
void PathManager::buildLine(Transform* source, Transform* destination) {
  DeletePath();
  InitPath();
  path = NavMeshPath();
  if (source && destination &&
      NavMesh::calculatePath(engine(), source->position(), destination->position(), NavMesh::AllAreas, path)) {
    corners = path.corners;
    for (Vector3& c : corners) c.y += pathOffset;
  }
  pathLine->startWidth = pathWidth;
  pathLine->endWidth = pathWidth;
  pathLine->setPositions(corners);
}

void PathManager::AssignPath(Transform* source, Transform* destination) {
  buildLine(source, destination);
  startTask(Fade());
}

// Uses the two nodes as they stand and does not consult canFindPath, but still closes it to
// FindPath until Fade ends.
void PathManager::AssignPath() {
  AssignPath(m_PlayerNode.get(), m_TargetNode.get());
  canFindPath = false;
  if (pathTrail) pathTrail->play();
}

void PathManager::FindPath() {
  // A line that follows the player is always up; a search would only fade it.
  if (followPlayer || !canFindPath) return;
  GameObject* player = engine().findWithTag("Player");
  if (!player) {
    engine().log().error("No Player TAG Found");
    return;
  }
  pathtargets.clear();
  for (PathTarget* t : engine().findObjectsOfType<PathTarget>()) pathtargets.emplace_back(t);
  if (pathtargets.empty()) {
    engine().log().error("No Path Found");
    return;
  }
  // Kept because Follow rebuilds the line from this node on later frames.
  m_PlayerNode = &player->transform();
  AssignPath(&player->transform(), &pathtargets.front()->transform());
  // Follow reads the corners as soon as it starts, so the path has to be assigned first.
  if (hasFollowTrail && followObject) startTask(Follow());
  canFindPath = false;
  if (pathTrail) pathTrail->play();
}

Task PathManager::Fade() {
  // The material is shared, so every line drawn with it fades together.
  Material* mat = pathMaterial.get();
  if (mat) mat->setFloat("_Alpha", pathAlpha);
  float current = pathAlpha;
  co_await waitSeconds(pathTime);
  // The limit lies below zero so that a value near 0 is still written despite rounding. From a
  // pathAlpha of 0.5 the loop writes 0.5, 0.45 and so on to about 0, taking a little over half a
  // second after pathTime.
  while (static_cast<double>(current) > -0.05) {
    co_await waitSeconds(0.05f);
    if ((mat = pathMaterial.get())) mat->setFloat("_Alpha", current);
    current -= 0.05f;
  }
  canFindPath = true;
}

Task PathManager::Track() {
  for (;;) {
    Transform* source = currentSource();
    Transform* target = currentTarget();
    // Emptied first so that a lost source, target or route clears the line instead of leaving the
    // last one drawn.
    corners.clear();
    path = NavMeshPath();
    if (source && target &&
        NavMesh::calculatePath(engine(), source->position(), target->position(), NavMesh::AllAreas, path)) {
      corners = path.corners;
      for (Vector3& c : corners) c.y += pathOffset;
    }
    if (!pathLine) InitPath();
    pathLine->startWidth = pathWidth;
    pathLine->endWidth = pathWidth;
    pathLine->setPositions(corners);
    if (Material* mat = pathMaterial.get()) mat->setFloat("_Alpha", pathAlpha);
    // The lower bound keeps the endless loop from searching without a pause: an interval of 0
    // waits 0.02 s, while 0.5 waits 0.5 s.
    co_await waitSeconds(followInterval > 0.02f ? followInterval : 0.02f);
  }
}

Task PathManager::Follow() {
  // Corner 0 is where the object is placed, so the run heads for corner 1. Index 0 then serves as
  // the end mark.
  size_t currentCorner = 1;
  if (!corners.empty() && followObject) {
    followObject->transform().setPosition(corners.front());
    followObject->setActive(true);
  }
  while (currentCorner != 0) {
    // The line is rebuilt every frame and may come back with fewer corners, so the index is
    // checked before each use.
    if (currentCorner >= corners.size() || !followObject) co_return;
    Transform& f = followObject->transform();
    const Vector3 corner = corners[currentCorner];
    f.setPosition(Vector3::moveTowards(f.position(), corner, followSpeed * engine().time().deltaTime));
    // Coming within 1 unit counts as reaching a corner. With three corners the index goes 1, 2,
    // then 3 % 3 = 0, which ends the loop.
    if (Vector3::distance(f.position(), corner) < 1) currentCorner = (currentCorner + 1) % corners.size();
    Transform* target = pathtargets.empty() || !pathtargets.front() ? nullptr : &pathtargets.front()->transform();
    buildLine(m_PlayerNode.get(), target);
    pathLine->colorGradient = GradientColor;
    co_await nextFrame();
  }
  if (pathTrail) pathTrail->stop();
}

}  // namespace vantrel
