// Every test executable registers the reflected types of what it links once, before its
// first test, as the game's main does. CMake names the modules (VANTREL_TEST_TYPES_<MODULE>).
#include <gtest/gtest.h>

#include "support/TestTypes.h"

#ifdef VANTREL_TEST_TYPES_APP
#include "app/GameTypes.h"
#endif
#ifdef VANTREL_TEST_TYPES_ENGINE
#include "platform/registry/EngineTypes.h"
#endif
#ifdef VANTREL_TEST_TYPES_CORE
#include "core/CoreTypes.h"
#endif
#ifdef VANTREL_TEST_TYPES_CINEMATICS
#include "cinematics/CinematicsTypes.h"
#include "cinematics/effects/EffectTypes.h"
#endif
#ifdef VANTREL_TEST_TYPES_CHARACTERS
#include "characters/CharactersTypes.h"
#include "characters/actions/ActionTypes.h"
#endif
#ifdef VANTREL_TEST_TYPES_DRIVING
#include "driving/DrivingTypes.h"
#endif
#ifdef VANTREL_TEST_TYPES_MACHINES
#include "machines/MachinesTypes.h"
#endif
#ifdef VANTREL_TEST_TYPES_STORY
#include "story/cutscenes/CutsceneTypes.h"
#include "story/dialogue/DialogueTypes.h"
#endif

namespace vantrel {

// The same order as registerGameTypes().
void registerTestTypes() {
#ifdef VANTREL_TEST_TYPES_APP
  // No flag here remembers an earlier call: a repeat, such as the one in TimelineHandlerTest, runs
  // each compiled-in step again, so the promise that later calls do nothing rests on the functions
  // called.
  registerGameTypes();
#endif
#ifdef VANTREL_TEST_TYPES_ENGINE
  registerEngineTypes();
#endif
#ifdef VANTREL_TEST_TYPES_CORE
  registerCoreTypes();
#endif
#ifdef VANTREL_TEST_TYPES_CINEMATICS
  registerCinematicsTypes();
#endif
#ifdef VANTREL_TEST_TYPES_MACHINES
  registerMachinesTypes();
#endif
#ifdef VANTREL_TEST_TYPES_CHARACTERS
  registerCharactersTypes();
#endif
#ifdef VANTREL_TEST_TYPES_DRIVING
  registerDrivingTypes();
#endif
#ifdef VANTREL_TEST_TYPES_CHARACTERS
  // Second half of the characters module, kept apart from the first so that the driving types,
  // when compiled in, are registered between the two.
  registerCharacterActionTypes();
#endif
#ifdef VANTREL_TEST_TYPES_STORY
  registerDialogueTypes();
  registerCutsceneTypes();
#endif
#ifdef VANTREL_TEST_TYPES_CINEMATICS
  // Comes last: with only CINEMATICS and STORY defined, the order is cinematics, dialogue,
  // cutscenes, screen effects.
  registerScreenEffectTypes();
#endif
}

}  // namespace vantrel

namespace {

class TypesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { vantrel::registerTestTypes(); }
};

// The initialiser is there for its side effect, adding the environment before RUN_ALL_TESTS calls
// SetUp. GoogleTest owns the object and deletes it, so nothing here may.
const auto* const kTypes = ::testing::AddGlobalTestEnvironment(new TypesEnvironment);

}  // namespace
