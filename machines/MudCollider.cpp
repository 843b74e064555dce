/*
 * Shows dust and a mud image when large mud enters the trigger, stores that fact, and hides the
 * dust through a delayed task. The mud image stays, as the task touches only the dust.
 */
#include "machines/MudCollider.h"

#include "core/PrefKeys.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(MudCollider)

void MudCollider::reflect(TypeBuilder<MudCollider>& t) {
  t.field("DustParticles", &MudCollider::DustParticles);
  t.field("MudImage", &MudCollider::MudImage);
}

void MudCollider::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("MudLarge")) return;
  engine().log().log("Bucket");
  GameObject* dust = DustParticles.get();
  if (!dust) return;
  dust->setActive(true);
  GameObject* mud = MudImage.get();
  if (!mud) return;
  mud->setActive(true);
  PrefKeys::setInt(engine().prefs(), PrefKeys::MudActive, 1);
  startTask("Delay", Delay());
}

Task MudCollider::Delay() {
  co_await waitSeconds(kDustSeconds);
  // Fetched again after the wait, as the object may have gone meanwhile.
  if (GameObject* dust = DustParticles.get()) dust->setActive(false);
  // With digs at 0 s and 3 s, the dust goes at 4 s and the second task, due at 7 s, is ended here.
  stopTasks("Delay");
}

}  // namespace vantrel
