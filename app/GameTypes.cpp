#include "app/GameTypes.h"

#include "characters/CharactersTypes.h"
#include "characters/actions/ActionTypes.h"
#include "cinematics/CameraTypes.h"
#include "cinematics/GlueTypes.h"
#include "cinematics/cutscenes/CutsceneTypes.h"
#include "cinematics/dialogue/DialogueTypes.h"
#include "core/CoreTypes.h"
#include "core/MissionTypes.h"
#include "machines/MachinesTypes.h"
#include "platform/ik/IKTypes.h"
#include "platform/runtime/EngineTypes.h"
#include "platform/timeline/TimelineTypes.h"
#include "platform/tween/TweenAnimationTypes.h"

namespace vantrel {

void registerGameTypes() {
  registerEngineTypes();
  registerIKTypes();
  registerTweenAnimationTypes();
  registerTimelineTypes();
  registerCoreTypes();
  registerMissionTypes();
  registerGlueTypes();
  registerCameraTypes();
  registerMachinesTypes();
  registerCharactersTypes();
  registerCharacterActionTypes();
  registerDialogueTypes();
  registerCutsceneTypes();
}

}  // namespace vantrel
