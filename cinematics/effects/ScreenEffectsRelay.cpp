/*
 * Forwards scene events to the blur and colour grading components, looking each one up through its
 * singleton at the time of the call and logging a line when none is found.
 */
#include "cinematics/effects/ScreenEffectsRelay.h"

#include "cinematics/effects/ColorGrading.h"
#include "cinematics/effects/RadialBlur.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(ScreenEffectsRelay)

void ScreenEffectsRelay::reflect(TypeBuilder<ScreenEffectsRelay>& t) {
  t.op("Blur", &ScreenEffectsRelay::Blur);
  t.op("Grade", &ScreenEffectsRelay::Grade);
}

void ScreenEffectsRelay::Blur() {
  if (RadialBlur* blur = RadialBlur::Instance(engine())) blur->Blur();
  else engine().log().log("ScreenEffectsRelay: no RadialBlur in the loaded scenes");
}

void ScreenEffectsRelay::Grade(float contribution) {
  if (ColorGrading* grading = ColorGrading::Instance(engine())) {
    // The value has to be stored first: SetValuies takes no argument, so it can only get it from
    // the field.
    grading->Contribution = contribution;
    grading->SetValuies();
  } else {
    engine().log().log("ScreenEffectsRelay: no ColorGrading in the loaded scenes");
  }
}

}  // namespace vantrel
