#include "app/GameTypes.h"

#include "characters/CharactersTypes.h"
#include "characters/actions/ActionTypes.h"
#include "cinematics/CameraTypes.h"
#include "cinematics/GlueTypes.h"
#include "cinematics/cutscenes/CutsceneTypes.h"
#include "cinematics/dialogue/DialogueTypes.h"
#include "cinematics/effects/EffectTypes.h"
#include "core/CoreTypes.h"
#include "core/MissionTypes.h"
#include "machines/MachinesTypes.h"
#include "platform/ik/IKTypes.h"
#include "platform/render/ImageEffectTypes.h"
#include "platform/runtime/EngineTypes.h"
#include "platform/timeline/TimelineTypes.h"
#include "platform/tween/TweenAnimationTypes.h"

namespace vantrel {

void registerGameTypes() {
  registerEngineTypes();
  registerIKTypes();
  registerTweenAnimationTypes();
  registerTimelineTypes();
  registerImageEffectTypes();
  registerCoreTypes();
  registerMissionTypes();
  registerGlueTypes();
  registerCameraTypes();
  registerMachinesTypes();
  registerCharactersTypes();
  registerCharacterActionTypes();
  registerDialogueTypes();
  registerCutsceneTypes();
  registerScreenEffectTypes();
}

}  // namespace vantrel
