/*
 * Carries the player and the vehicle across a reload in two steps: their places are noted from the
 * old scene, then written onto whatever the same selectors find in the new one. reload() makes the
 * first attempt itself, and later settle() calls retry what is still pending until the frame
 * budget runs out. A failed load returns before the pending state is touched.
 */
#include "app/SceneReload.h"

#include "app/ScenarioText.h"
#include "driving/DriveScript.h"
#include "platform/content/SceneManager.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace vantrel {

namespace {

// How long a reloaded scene may take to make its player again.
constexpr int kSettleFrames = 60;

using scenario_text::vector;

// Null while the scene has no such object. Every selector other than "#Player" means the vehicle
// here, so a new selector needs its own branch.
GameObject* find(Engine& engine, const std::string& selector) {
  if (selector == "#Player") return engine.findWithTag("Player");
  auto* drive = engine.findObjectOfType<DriveScript>();
  return drive ? &drive->gameObject() : nullptr;
}

}  // namespace

bool SceneReload::reload(Engine& engine, std::vector<std::string>* replay, std::string* why) {
  Scene* open = engine.activeScene();
  if (!open) {
    *why = "no scene is open";
    return false;
  }
  const std::string name = open->name();
  // Read before the load, which replaces these objects; a selector that finds nothing adds no
  // entry.
  std::vector<Place> places;
  for (const char* selector : {"#Player", "@DriveScript"})
    if (GameObject* go = find(engine, selector))
      places.push_back({selector, go->transform().position(), go->transform().eulerAngles()});
  if (!engine.scenes().loadSceneNow(name, LoadMode::Single, why)) return false;
  if (replay) replay->push_back("load \"" + name + "\"");
  engine.log().log("Reloaded scene '" + name + "' from its file");
  pending_ = std::move(places);
  // The settle() call below uses one of the 60 attempts, which leaves 59 for later frames.
  framesLeft_ = kSettleFrames;
  settle(engine, replay);
  return true;
}

void SceneReload::settle(Engine& engine, std::vector<std::string>* replay) {
  if (pending_.empty()) return;
  std::erase_if(pending_, [&](const Place& p) {
    GameObject* go = find(engine, p.selector);
    if (!go) return false;
    go->transform().setPosition(p.position);
    go->transform().setEulerAngles(p.euler);
    if (replay) {
      replay->push_back("set " + p.selector + " Transform.position " + vector(p.position));
      replay->push_back("set " + p.selector + " Transform.eulerAngles " + vector(p.euler));
    }
    return true;
  });
  if (--framesLeft_ <= 0) pending_.clear();
}

}  // namespace vantrel
