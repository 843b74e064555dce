#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace vantrel {

class Engine;

// The external links of the game as content settings: one prefab ("GameLinks") holds them
// and every scene that opens a link places that prefab.
class GameLinks : public Behaviour {
  VANTREL_TYPE(GameLinks, Behaviour)
 public:
  std::string StorePage;     // the app's store page (rate buttons)
  std::string MakerListing;  // the maker's listing of apps (more button)
  std::string PrivacyPolicy;
  std::string OtherAppPage;  // another app's store page (driving mode's rating and feedback)
  std::string SocialPage;    // the maker's page on a social network

  enum class Link { StorePage, MakerListing, PrivacyPolicy, OtherAppPage, SocialPage };
  // Opens one link of the first GameLinks in the loaded scenes; without one (or with an
  // empty setting) it logs one line and opens nothing.
  static void open(Engine& engine, Link which);
};

}  // namespace vantrel
