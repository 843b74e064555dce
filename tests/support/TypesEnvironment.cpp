// Every test executable registers the reflected types once before its first test, as the
// game's main does: the engine's own for the engine tests, every module's for the others.
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "platform/registry/EngineTypes.h"

namespace {

class TypesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
#ifdef VANTREL_ENGINE_TYPES_ONLY
    vantrel::registerEngineTypes();
#else
    vantrel::registerGameTypes();
#endif
  }
};

const auto* const kTypes = ::testing::AddGlobalTestEnvironment(new TypesEnvironment);

}  // namespace
