#pragma once

namespace vantrel {

class Component;
class GameObject;

// Whether a user-interface control may be operated: the component is enabled (when it is
// a behaviour), its object is active in the hierarchy and not being destroyed, and every
// enabled WidgetGroup on its object and its ancestors is interactable (an object
// whose destruction is pending, or whose ancestor's is, is not usable). A group with
// ignoreParentGroups ends the walk after its own object. The control's own
// `interactable` flag is the control's to add (Button, Slider).
bool widgetUsable(const Component& control);

// Whether touches reach widgets on this object: every enabled enclosing WidgetGroup
// blocks touches (groups that do not let touches fall through to what lies behind).
bool widgetReceivesTouches(const GameObject& object);

// The product of the alphas of the enabled enclosing WidgetGroups (1 with none).
float widgetAlpha(const GameObject& object);

}  // namespace vantrel
