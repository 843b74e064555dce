#include "app/GameTypes.h"

#include "characters/CharactersTypes.h"
#include "characters/actions/ActionTypes.h"
#include "cinematics/CinematicsTypes.h"
#include "cinematics/cutscenes/CutsceneTypes.h"
#include "cinematics/dialogue/DialogueTypes.h"
#include "cinematics/effects/EffectTypes.h"
#include "core/CoreTypes.h"
#include "driving/DrivingTypes.h"
#include "machines/MachinesTypes.h"
#include "platform/ik/IKTypes.h"
#include "platform/registry/EngineTypes.h"
#include "platform/render/ImageEffectTypes.h"
#include "platform/timeline/TimelineTypes.h"
#include "platform/tween/TweenAnimationTypes.h"

namespace vantrel {

// One registration per module, lowest first.
void registerGameTypes() {
  registerEngineTypes();
  registerIKTypes();
  registerTweenAnimationTypes();
  registerTimelineTypes();
  registerImageEffectTypes();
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
