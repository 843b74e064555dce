// Mission 3 of the real bundle while its briefing runs: one frame with the dialogue box
// typing a long line, the foreman holding his delivery sheet (two-bone hand IK, the prop
// following a bone), his head turned to the camera and both figures' foot placement.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchData.h"

#include "app/GameTypes.h"
#include "characters/actions/ActionTrigger.h"
#include "story/dialogue/DialogueManager.h"
#include "story/dialogue/DialogueTrigger.h"
#include "platform/content/SceneManager.h"
#include "platform/prefs/PrefStore.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/TextLabel.h"

namespace {

namespace fs = std::filesystem;
using namespace vantrel;

using bench::BenchData;

void BM_DialogueTypingWithIKFrame(benchmark::State& state) {
  registerGameTypes();
  BenchData data;
  Engine engine(data.config());
  engine.prefs().setInt("Activity", 3);
  std::string error;
  if (!engine.scenes().loadSceneNow("GamePlay", LoadMode::Single, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 150; ++i) engine.frame();  // Controller in, mission 3 shown
  GameObject* talk = engine.find("Activities/Mission 3/Briefing Talk");
  GameObject* sheet = engine.find("Activities/Mission 3/Site Foreman/Actions/Clipboard", true);
  auto* trigger = talk ? talk->getComponent<DialogueTrigger>() : nullptr;
  auto* hold = sheet ? sheet->getComponent<ActionTrigger>() : nullptr;
  if (!trigger || !hold) {
    state.SkipWithError("mission 3's briefing is not in the bundle");
    return;
  }
  // A line long enough to keep typing for the whole run.
  trigger->dialogues.dialogue.resize(1);
  trigger->dialogues.dialogue[0].sentences.assign(static_cast<size_t>(state.max_iterations) + 1000, 'x');
  trigger->dialogues.dialogue[0].Actions = hold;
  trigger->TriggerDialogue();
  DialogueManager* manager = DialogueManager::Instance();
  if (!manager || !manager->dialoging()) {
    state.SkipWithError("the briefing did not start");
    return;
  }
  for (auto _ : state) engine.frame();
  state.counters["typed"] = static_cast<double>(engine.find("Cinematics/Dialogue Box/Text")
                                                    ->getComponent<TextLabel>()->text.size());
}
BENCHMARK(BM_DialogueTypingWithIKFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
