/*
 * Turns a Link value into one of the addresses set on a GameLinks object in the scene and hands it
 * to the app to open.
 */
#include "core/GameLinks.h"

#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(GameLinks)

void GameLinks::reflect(TypeBuilder<GameLinks>& t) {
  t.field("StorePage", &GameLinks::StorePage);
  t.field("MakerListing", &GameLinks::MakerListing);
  t.field("PrivacyPolicy", &GameLinks::PrivacyPolicy);
  t.field("OtherAppPage", &GameLinks::OtherAppPage);
  t.field("SocialPage", &GameLinks::SocialPage);
}

void GameLinks::open(Engine& engine, Link which) {
  const GameLinks* links = engine.findObjectOfType<GameLinks>(true);
  // Stays null when no GameLinks is found, so the single check below covers that case and an empty
  // setting.
  const std::string* url = nullptr;
  if (links) {
    // There is no default case: an enumerator added without a case here leaves url null and ends
    // in the log line.
    switch (which) {
      case Link::StorePage: url = &links->StorePage; break;
      case Link::MakerListing: url = &links->MakerListing; break;
      case Link::PrivacyPolicy: url = &links->PrivacyPolicy; break;
      case Link::OtherAppPage: url = &links->OtherAppPage; break;
      case Link::SocialPage: url = &links->SocialPage; break;
    }
  }
  if (!url || url->empty()) {
    engine.log().log("No link configured");
    return;
  }
  engine.app().openLink(*url);
}

}  // namespace vantrel
