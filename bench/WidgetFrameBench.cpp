// How a missions frame grows with the widgets on screen: a canvas of n buttons in rows
// (each with a rect, under a group), the pointer subsystem as the window and the scenario
// runner have it, and the pointer moving over them every frame (or keeping still, when the
// hit test is not needed again).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"
#include "platform/ui/WidgetPointer.h"

namespace {

using namespace vantrel;

EngineConfig config() {
  EngineConfig c;
  c.dataDir = std::filesystem::temp_directory_path() / "vantrel-widget-bench";
  c.echoLog = false;
  return c;
}

void missionsFrame(benchmark::State& state, bool pointerMoves) {
  const int n = static_cast<int>(state.range(0));
  Engine engine(config());
  WidgetPointer pointer(engine);
  // Objects that are not widgets: a look-up must not grow with them.
  for (int i = 0; i < 2000; ++i) engine.createObject("Prop");
  GameObject* canvas = engine.createObject("Canvas");
  canvas->addComponent<Canvas>();
  GameObject* panel = engine.createObject("Panel");
  panel->transform().setParent(&canvas->transform());
  panel->addComponent<WidgetGroup>();
  for (int i = 0; i < n; ++i) {
    GameObject* go = engine.createObject("Button" + std::to_string(i));
    go->transform().setParent(&panel->transform());
    auto* b = go->addComponent<Button>();
    b->rect.x = static_cast<float>((i % 40) * 30 - 600);
    b->rect.y = static_cast<float>((i / 40) * 20 - 300);
    b->rect.width = 28;
    b->rect.height = 18;
    go->addComponent<TextLabel>()->text = "Button";
  }
  engine.frame(0.02f);
  int f = 0;
  engine.input().injectPointer({640, 360});
  for (auto _ : state) {
    if (pointerMoves)
      engine.input().injectPointer({static_cast<float>(f % 1280), static_cast<float>((f * 7) % 720)});
    ++f;
    engine.frame(0.02f);
  }
  benchmark::DoNotOptimize(pointer.hovered());
  state.SetComplexityN(n);
}

void BM_MissionsFrameWidgets(benchmark::State& state) { missionsFrame(state, true); }
BENCHMARK(BM_MissionsFrameWidgets)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

void BM_MissionsFrameWidgetsStillPointer(benchmark::State& state) { missionsFrame(state, false); }
BENCHMARK(BM_MissionsFrameWidgetsStillPointer)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
