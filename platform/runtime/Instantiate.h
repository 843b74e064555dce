#pragma once

namespace vantrel {

class GameObject;
class Transform;

// A live, active copy of an object tree (inactive templates included) in the active scene,
// under `parent` when given, keeping the original's local pose. Each component is copied
// with its public scalar, vector and reference fields, set before its creation call;
// arrays, nested records and scene events start empty.
GameObject* instantiate(const GameObject& original, Transform* parent);

}  // namespace vantrel
