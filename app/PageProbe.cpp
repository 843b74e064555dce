/*
 * Answers short text queries about the running game by looking at the engine afresh each time. A
 * query is split into a verb and an argument, a named object is looked up in the open scenes, and
 * the reply is kept in a member so that the exported C function can hand the page a pointer to it.
 * Single-object and whole-layout queries both take their rectangles from screenPlace, so they
 * agree on where an object is.
 */
#include "app/PageProbe.h"

#include <cstdio>

#include "app/ScreenPlace.h"
#include "platform/input/TouchButton.h"
#include "platform/input/TouchStick.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace vantrel {

namespace {

constexpr int kUiLayer = 5;

// The first live scene with a match wins. A path with a slash is walked from the roots, while a
// bare name goes through findNamed.
GameObject* find(const Engine& engine, const std::string& path) {
  for (const auto& s : engine.openScenes()) {
    if (!s->isLive()) continue;
    GameObject* found = path.find('/') != std::string::npos ? objectpath::findFromRoots(s->roots(), path)
                                                            : objectpath::findNamed(s->roots(), path);
    if (found) return found;
  }
  return nullptr;
}

std::string pathOf(const GameObject& go) {
  std::string path = go.name();
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

std::string rectText(const ScreenRect& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.1f %.1f %.1f %.1f", r.x, r.y, r.width, r.height);
  return buf;
}

// Whether an object is something drawn on its own that the layout check must find on the
// screen: a widget with a rect of its own, or a control of the 3D scene.
bool placed(const GameObject& go) {
  if (go.getComponent<TouchStick>() || go.getComponent<TouchButton>()) return true;
  // For an object on a canvas hasOwnRect alone decides; the collider test below is reached only
  // outside a canvas.
  if (WidgetLayout::canvasOf(go)) return WidgetLayout::hasOwnRect(go);
  return go.getComponent<Collider>() && (go.layer() == kUiLayer || go.getComponent<SpriteRenderer>());
}

}  // namespace

std::string PageProbe::layout() const {
  std::string out;
  engine_.forEachObject(false, [&](GameObject& go) {
    if (!placed(go)) return true;
    if (auto place = screenPlace(engine_, go)) out += pathOf(go) + "\t" + rectText(place->rect) + "\n";
    return true;
  });
  return out;
}

const std::string& PageProbe::answer(const std::string& query) {
  const size_t space = query.find(' ');
  // Only the first space splits, so an argument may hold spaces itself: "text Main Menu" asks for
  // "Main Menu". Without a space the whole query is the verb.
  const std::string verb = query.substr(0, space), arg = space == std::string::npos ? "" : query.substr(space + 1);
  // Cleared first, so an unknown verb or a missing object answers "" and not the previous reply.
  answer_.clear();
  if (verb == "screen") {
    answer_ = std::to_string(engine_.app().screenWidth()) + " " + std::to_string(engine_.app().screenHeight());
  } else if (verb == "where") {
    if (GameObject* go = find(engine_, arg))
      if (auto place = screenPlace(engine_, *go)) answer_ = rectText(place->rect);
  } else if (verb == "text") {
    if (GameObject* go = find(engine_, arg))
      if (TextLabel* label = go->getComponent<TextLabel>()) answer_ = label->text;
  } else if (verb == "pref") {
    answer_ = std::to_string(engine_.prefs().getInt(arg));
  } else if (verb == "layout") {
    answer_ = layout();
  }
  return answer_;
}

#ifdef __EMSCRIPTEN__
void PageProbe::install() { EM_ASM({ Module.vantrelProbe = $0; }, this); }
#else
void PageProbe::install() {}
#endif

}  // namespace vantrel

#ifdef __EMSCRIPTEN__
// The pointer leads into the probe's answer_, so it holds only until the next query; ccall turns
// it into a JavaScript string before returning.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vantrel_probe(vantrel::PageProbe* probe, const char* query) {
  return probe->answer(query ? query : "").c_str();
}
#endif
