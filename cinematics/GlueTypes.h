#pragma once

namespace vantrel {

// Registers the scene-glue behaviours (event sources, fades, small object behaviours and
// footstep effects) under the names scene files use.
void registerGlueTypes();

}  // namespace vantrel
