/*
 * Hands the timeline's clip, key, marker, track, asset and signal types to the reflection registry
 * in a single call.
 */
#include "platform/timeline/TimelineTypes.h"

#include "platform/reflect/Reflect.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"

namespace vantrel {

void registerTimelineTypes() {
  registerTypes<TimelineClip, TimelineKey, TimelineMarker, TimelineTrackAsset, TimelineAsset, TimelineSignal>();
}

}  // namespace vantrel
