#pragma once
#include <string_view>

namespace vantrel {

class Component;
class Engine;
class GameObject;

// Reaches behaviours of other subsystems by their reflected names, so that the game-flow
// core does not depend on the folders built on top of it. Everything returns null when the
// type, the object or the field is not there.
namespace reflected {

// The first active component of the named type in the loaded scenes.
Component* findComponent(Engine& engine, std::string_view typeName);
// The component a reference field (path as in scenarios: "field" or "field.sub") of the
// first active component of the named type points at.
Component* componentField(Engine& engine, std::string_view typeName, std::string_view fieldPath);
// The scene object a reference field of that component points at (a component reference
// gives its object).
GameObject* objectField(Engine& engine, std::string_view typeName, std::string_view fieldPath);

}  // namespace reflected
}  // namespace vantrel
