/*
 * Registers the clip type and exposes its length to reflection.
 */
#include "platform/audio/AudioClip.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(AudioClip)

void AudioClip::reflect(TypeBuilder<AudioClip>& t) { t.field("length", &AudioClip::length); }

}  // namespace vantrel
