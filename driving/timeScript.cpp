/*
 * Counts Timer down by frame time while CanStartTime is set and writes it to the label taken from
 * the UI manager. StartTimer and StopTimer switch the countdown together with the time panel, and
 * both work without a UI manager, leaving the label reference as it was.
 */
#include "driving/timeScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/UIManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/TextLabel.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(timeScript)

void timeScript::reflect(TypeBuilder<timeScript>& t) {
  t.field("Timer", &timeScript::Timer);
  t.privateField("CanStartTime", &timeScript::CanStartTime);
  t.field("TextTime", &timeScript::TextTime);
  t.field("OnFailed", &timeScript::OnFailed);
  t.op("StartTimer", &timeScript::StartTimer);
  t.op("StopTimer", &timeScript::StopTimer);
  t.op("TimeFormat", &timeScript::TimeFormat);
}

std::string timeScript::format(float displaytime) {
  // Whole minutes and the seconds left over, each at least two digits after its sign.
  auto field = [](float v) {
    // Converting a non-finite or too large float to an integer is undefined, so those become 0 or
    // are clamped first.
    const long long n = std::isfinite(v) ? static_cast<long long>(std::clamp(v, -1e12f, 1e12f)) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, n < 0 ? "-%02lld" : "%02lld", n < 0 ? -n : n);
    return std::string(buf);
  };
  // 125.7 gives 2 and 5, shown as "02:05".
  return field(std::floor(displaytime / 60.0f)) + ":" + field(std::floor(std::fmod(displaytime, 60.0f)));
}

void timeScript::TimeFormat(float displaytime) {
  if (TextTime) TextTime->text = format(displaytime);
}

void timeScript::StartTimer(float Index) {
  if (UIManager* ui = UIManager::Instance(engine())) {
    if (ui->TimePanel) ui->TimePanel->setActive(true);
    TextTime = ui->textTime;
  }
  Timer = Index;
  CanStartTime = true;
}

void timeScript::StopTimer() {
  // Timer keeps its remaining value.
  CanStartTime = false;
  if (UIManager* ui = UIManager::Instance(engine())) {
    if (ui->TimePanel) ui->TimePanel->setActive(false);
    TextTime = ui->textTime;
  }
}

void timeScript::update() {
  if (!CanStartTime) return;
  // The frame that takes Timer to zero or below still only draws it; OnFailed first fires on the
  // next update.
  if (Timer > 0) {
    Timer -= engine().time().deltaTime;
    TimeFormat(Timer);
  } else {
    OnFailed.invoke();
  }
}

}  // namespace vantrel
