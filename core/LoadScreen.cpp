/*
 * Loads a scene in place of the open ones and shows its progress frame by frame. LoadScene and
 * OnLOAd both lead to LoadingRoutine, which runs as a task; the view object, slider and label are
 * each optional.
 */
#include "core/LoadScreen.h"

#include <cmath>

#include "platform/content/SceneManager.h"
#include "platform/math/Mathf.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(LoadScreen)

void LoadScreen::reflect(TypeBuilder<LoadScreen>& t) {
  t.readOnly<LoadScreen*>("_Instance", [](const LoadScreen& self) { return _Instance.get(self.engine()); });
  t.field("loadScene", &LoadScreen::loadScene);
  t.field("Slide", &LoadScreen::Slide);
  t.field("text", &LoadScreen::text);
  t.op("LoadScene", &LoadScreen::LoadScene);
  t.op("OnLOAd", &LoadScreen::OnLOAd);
}

std::string loadingPercentText(float fraction) {
  const double percent = static_cast<double>(fraction) * 100.0;
  // Adding a half before the floor rounds halves up, and the extra 0.001 catches a half that float
  // arithmetic left just short: 0.125 becomes 13.001 and shows "13%", and 12.4999 percent also
  // shows "13%".
  return std::to_string(static_cast<long>(std::floor(percent + 0.5 + 1e-3))) + "%";
}

void LoadScreen::LoadScene(std::string Name) { OnLOAd(std::move(Name)); }

void LoadScreen::OnLOAd(std::string ActivityName) { startTask(LoadingRoutine(std::move(ActivityName))); }

Task LoadScreen::LoadingRoutine(std::string ActivityName) {
  auto operation = engine().scenes().loadSceneAsync(ActivityName, LoadMode::Single);
  if (loadScene) loadScene->setActive(true);
  while (!operation->isDone()) {
    const float p = mathf::clamp(operation->progress() * 0.9f, 0.0f, 1.0f);
    if (Slide) Slide->setValue(p);
    if (text) text->text = loadingPercentText(p);
    // Gives the frame back; without it the loop would block the engine while the load is pending.
    co_await nextFrame();
  }
}

}  // namespace vantrel
