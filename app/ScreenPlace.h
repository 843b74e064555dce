#pragma once
// Where an object is drawn on the screen, as a finger would find it: the `tap` command of
// the scenarios and the web page's probe (PageProbe) both aim with it.
#include <optional>

#include "platform/math/Vector2.h"
#include "platform/ui/WidgetLayout.h"

namespace vantrel {

class Engine;
class GameObject;

// In screen pixels from the bottom-left corner. `centre` is where a tap lands; `rect` is
// what the object covers: its widget rect, or its collider's box projected through the camera.
struct ScreenPlace {
  Vector2 centre;
  ScreenRect rect;
  bool widget = false;  // a widget rect on a canvas, rather than a collider seen by a camera
};

// The place of an active object: the touch rig's stick or button on it, else its widget rect when it has one of its own on a shown
// canvas, else the centre of its collider projected through the camera that draws it on top
// (the enabled camera of highest depth whose view and culling mask hold it). Nothing when
// the object is hidden, has neither, or no camera sees it, and for a collider that its
// WidgetGroups fade out entirely (a touch control shown only on touch screens).
std::optional<ScreenPlace> screenPlace(Engine& engine, const GameObject& object);

}  // namespace vantrel
