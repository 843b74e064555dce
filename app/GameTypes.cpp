/*
 * Calls the type registration of the engine and then of nine game modules, in a fixed order. There
 * is no guard here against a second call, so ignoring repeats is left to the registration
 * functions themselves.
 */
#include "app/GameTypes.h"

#include "characters/CharactersTypes.h"
#include "characters/actions/ActionTypes.h"
#include "cinematics/CinematicsTypes.h"
#include "story/cutscenes/CutsceneTypes.h"
#include "story/dialogue/DialogueTypes.h"
#include "cinematics/effects/EffectTypes.h"
#include "core/CoreTypes.h"
#include "driving/DrivingTypes.h"
#include "machines/MachinesTypes.h"
#include "platform/registry/EngineTypes.h"

namespace vantrel {

// One registration per module, lowest first.
void registerGameTypes() {
  registerEngineTypes();
  registerCoreTypes();
  registerCinematicsTypes();
  registerMachinesTypes();
  registerCharactersTypes();
  registerDrivingTypes();
  registerCharacterActionTypes();
  registerDialogueTypes();
  registerCutsceneTypes();
  registerScreenEffectTypes();
}

}  // namespace vantrel
