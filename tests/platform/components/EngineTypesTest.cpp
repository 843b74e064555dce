/*
 * Checks that registerEngineTypes() puts the engine's components and asset types into the global
 * registry under the names that content refers to. A table gives each component's expected fields
 * and operations, and one loop looks them all up. The registry is shared by the whole process, so
 * each test registers first and neither relies on the other having run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reflect/TypeInfo.h"
#include "platform/registry/EngineTypes.h"

namespace vantrel {
namespace {

// The names scene files, scenarios and the game use for the engine's own components.
struct NamedType {
  const char* type;
  std::vector<const char*> fields;
  std::vector<const char*> operations;
};

// Each row is a minimum: a missing name fails, while extra fields or operations on the type go
// unnoticed. Values such as isPlaying and emittedCount are C++ methods but are looked up here as
// fields.
const NamedType kEngineComponents[] = {
    {"Transform", {"localPosition", "localEulerAngles", "localScale", "position", "eulerAngles"}, {}},
    {"Animator", {"enabled", "speed", "applyRootMotion", "controller"}, {"SetTrigger", "ResetTrigger", "Play"}},
    {"Camera", {"enabled", "fieldOfView", "nearClipPlane", "farClipPlane"}, {}},
    {"AudioSource",
     {"enabled", "clip", "volume", "pitch", "loop", "spatialBlend", "playOnAwake", "isPlaying"},
     {"Play", "Stop", "Pause", "UnPause", "PlayOneShot"}},
    {"Button", {"enabled", "interactable", "onClick"}, {}},
    {"TextLabel", {"text", "fontSize", "color"}, {}},
    {"Slider", {"value", "minValue", "maxValue", "interactable", "onValueChanged"}, {}},
    {"Image", {"sprite", "color", "fillAmount"}, {}},
    {"WidgetGroup", {"alpha", "interactable", "blocksTouches", "ignoreParentGroups"}, {}},
    {"Canvas", {"enabled", "renderMode", "sortingOrder"}, {}},
    {"ParticleSystem", {"isPlaying", "emittedCount"}, {"Play", "Stop", "Emit"}},
    {"LineRenderer", {"positionCount", "startWidth", "endWidth", "positions"}, {}},
    {"PlayableDirector", {"time", "duration", "state", "tracks"}, {"Play", "Stop", "Pause"}},
};

TEST(EngineTypesTest, EveryEngineComponentIsRegisteredWithItsNames) {
  registerEngineTypes();
  for (const auto& named : kEngineComponents) {
    SCOPED_TRACE(named.type);
    const TypeInfo* type = TypeRegistry::global().find(named.type);
    // An ASSERT, since type is dereferenced next; a missing type therefore ends the test and the
    // later rows are not checked.
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->isComponent);
    // Transform alone is excused from having a create function; every other component in the table
    // needs one.
    if (std::string(named.type) != "Transform") {
      EXPECT_TRUE(type->create) << "scene files cannot add it";
    }
    for (const char* f : named.fields) EXPECT_NE(type->field(f), nullptr) << f;
    for (const char* op : named.operations) EXPECT_NE(type->operation(op), nullptr) << op;
  }
  for (const char* asset : {"Asset", "Prefab", "Sprite", "AudioClip", "AnimatorController"}) {
    const TypeInfo* type = TypeRegistry::global().find(asset);
    ASSERT_NE(type, nullptr) << asset;
    EXPECT_TRUE(type->isAsset) << asset;
  }
  EXPECT_NE(TypeRegistry::global().find("GameObject"), nullptr);
  EXPECT_NE(TypeRegistry::global().find("Behaviour"), nullptr);
}

TEST(EngineTypesTest, RegisteringAgainChangesNothing) {
  registerEngineTypes();
  // Counted after the first call, because the registry may be empty or already filled when this
  // test starts.
  size_t count = TypeRegistry::global().all().size();
  const TypeInfo* button = TypeRegistry::global().find("Button");
  registerEngineTypes();
  EXPECT_EQ(TypeRegistry::global().all().size(), count);
  // The same address, not merely an equal entry, so a TypeInfo pointer held across a second
  // registration still refers to the registered type.
  EXPECT_EQ(TypeRegistry::global().find("Button"), button);
}

}  // namespace
}  // namespace vantrel
