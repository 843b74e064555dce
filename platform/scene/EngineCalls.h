#pragma once

namespace vantrel {

class Behaviour;
class Component;
class Engine;
class GameObject;
class Scene;

// What a scene object tells its engine as it changes. The scene types need only the
// engine's name; the engine (platform/runtime/SceneLifecycle.cpp) defines these calls,
// which hand each change on to its scene lifecycle.
void engineComponentAttached(Engine& engine, Component& c);
// Every component put on an object, live or not, joins the engine's ComponentIndex; it
// leaves when it is freed.
void engineComponentIndexed(Engine& engine, Component& c);
void engineComponentFreed(Engine& engine, Component& c);
// An object given a listed tag joins the engine's TagIndex; it leaves before its tag changes
// and when it is freed.
void engineObjectTagged(Engine& engine, GameObject& go);
void engineObjectUntagged(Engine& engine, GameObject& go);
void engineBehaviourEnabledChanged(Engine& engine, Behaviour& b);
void engineObjectActiveChanged(Engine& engine, GameObject& go, bool wasActiveInHierarchy);
void engineReparented(Engine& engine, GameObject& go, Scene* newScene, bool wasActiveInHierarchy);

}  // namespace vantrel
