#include "app/SceneReload.h"

#include <charconv>

#include "driving/DriveScript.h"
#include "platform/content/SceneManager.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace vantrel {

namespace {

std::string num(float v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string vec(Vector3 v) { return "(" + num(v.x) + "," + num(v.y) + "," + num(v.z) + ")"; }

// Where one thing stood before the reload, and how to find it again after.
struct Place {
  std::string selector;
  Vector3 position;
  Vector3 euler;
};

GameObject* find(Engine& engine, const std::string& selector) {
  if (selector == "#Player") return engine.findWithTag("Player");
  auto* drive = engine.findObjectOfType<DriveScript>();
  return drive ? &drive->gameObject() : nullptr;
}

}  // namespace

bool reloadOpenScene(Engine& engine, std::vector<std::string>* replay, std::string* why) {
  Scene* open = engine.activeScene();
  if (!open) {
    *why = "no scene is open";
    return false;
  }
  const std::string name = open->name();
  std::vector<Place> places;
  for (const char* selector : {"#Player", "@DriveScript"})
    if (GameObject* go = find(engine, selector))
      places.push_back({selector, go->transform().position(), go->transform().eulerAngles()});
  if (!engine.scenes().loadSceneNow(name, LoadMode::Single, why)) return false;
  if (replay) replay->push_back("load \"" + name + "\"");
  for (const Place& p : places) {
    GameObject* go = find(engine, p.selector);
    if (!go) continue;
    go->transform().setPosition(p.position);
    go->transform().setEulerAngles(p.euler);
    if (replay) {
      replay->push_back("set " + p.selector + " Transform.position " + vec(p.position));
      replay->push_back("set " + p.selector + " Transform.eulerAngles " + vec(p.euler));
    }
  }
  engine.log().log("Reloaded scene '" + name + "' from its file");
  return true;
}

}  // namespace vantrel
