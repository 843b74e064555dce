#pragma once

namespace vantrel {

// Registers the timeline files' records and the director's signals for reflection.
void registerTimelineTypes();

}  // namespace vantrel
