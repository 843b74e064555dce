/*
 * Shows the result of a finished level and handles the buttons on that screen. start() reads the
 * outcome and level from the preferences, shows the matching panel, plays its sound, updates the
 * unlocked level and the total earning, and fills the labels. From then on update() waits for a
 * pointer release over a button's collider and loads a scene or closes the rating dialog. The
 * preferences are the only link to the level just played, so they must be written before this
 * scene starts.
 */
#include "driving/GameOver.h"

#include "core/GameLinks.h"
#include "core/PrefKeys.h"
#include "driving/DrivingUtil.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/SceneManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(GameOver)

void GameOver::reflect(TypeBuilder<GameOver>& t) {
  t.field("crash", &GameOver::crash);
  t.field("timeUp", &GameOver::timeUp);
  t.field("levelComplete", &GameOver::levelComplete);
  t.field("restartButton", &GameOver::restartButton);
  t.field("mainMenuButton", &GameOver::mainMenuButton);
  t.field("nextButton", &GameOver::nextButton);
  t.field("loading", &GameOver::loading);
  t.field("earningTxt", &GameOver::earningTxt);
  t.field("timeTxt", &GameOver::timeTxt);
  t.field("levelTxt", &GameOver::levelTxt);
  t.field("dialog", &GameOver::dialog);
  t.field("dialogYesButton", &GameOver::dialogYesButton);
  t.field("dialogNoButton", &GameOver::dialogNoButton);
  t.field("dialogFacebookButton", &GameOver::dialogFacebookButton);
  t.field("levelCompleteClip", &GameOver::levelCompleteClip);
  t.field("gameOverClip", &GameOver::gameOverClip);
  t.field("totalEarning", &GameOver::totalEarning);
}

void GameOver::playOnce(AudioClip* clip) {
  // Adds a new source on each call, so the clip cannot replace one already set on another source
  // of this object.
  AudioSource* a = gameObject().addComponent<AudioSource>();
  a->playOnAwake = false;
  a->clip = clip;
  a->play();
}

void GameOver::start() {
  Engine& e = engine();
  PrefStore& p = e.prefs();
  driving::applySoundSetting(e);
  const std::string outcome = PrefKeys::getString(p, PrefKeys::GameOver);
  const int level = PrefKeys::getInt(p, PrefKeys::Level);
  if (outcome == "TimeUp") {
    playOnce(gameOverClip.get());
    driving::show(timeUp.get(), true);
  } else if (outcome == "Crash") {
    playOnce(gameOverClip.get());
    driving::show(crash.get(), true);
  } else if (outcome == "LevelComplete") {
    const int unlocked = PrefKeys::getInt(p, PrefKeys::UnlockedLevel);
    // Only finishing the highest unlocked level opens another: with 5 unlocked, completing level 5
    // stores 6, while replaying level 3 changes nothing.
    if (unlocked == level) PrefKeys::setInt(p, PrefKeys::UnlockedLevel, unlocked + 1);
    playOnce(levelCompleteClip.get());
    // RateUs stays 0 until one of the dialog's two link buttons is used, so until then the dialog
    // slides in at each completed level.
    if (PrefKeys::getInt(p, PrefKeys::RateUs) == 0) driving::moveAxis(dialog.get(), 'y', 0, 1, 0, EaseType::easeOutBack);
    if (level < 20) {
      driving::show(nextButton.get(), true);
      driving::show(levelComplete.get(), true);
    } else if (level == 20) {
      driving::show(levelComplete.get(), true);
      driving::show(nextButton.get(), false);
    }
  }
  // Has to run after the outcome branches, since it reads whether the next button was left active.
  centreButtonsWithoutNext();
  // The sum is stored back at once: a total of 500 and an earning of 200 leave 700 in the
  // preferences.
  totalEarning = PrefKeys::getInt(p, PrefKeys::TotalEarning) + PrefKeys::getInt(p, PrefKeys::Earning);
  PrefKeys::setInt(p, PrefKeys::TotalEarning, totalEarning);
  driving::setLabel(levelTxt.get(), std::to_string(level));
  driving::setLabel(timeTxt.get(), std::string(" ").append(std::to_string(PrefKeys::getInt(p, PrefKeys::Time))).append(" Sec"));
  driving::setLabel(earningTxt.get(), " $ " + std::to_string(PrefKeys::getInt(p, PrefKeys::Earning)));
}

void GameOver::centreButtonsWithoutNext() {
  // The result's buttons stand in a row with the next button last; when it is not shown
  // (a lost level, the last level) the other two move over by half a step to stay centred.
  GameObject* next = nextButton.get();
  GameObject* restart = restartButton.get();
  GameObject* menu = mainMenuButton.get();
  if (!next || !restart || !menu || next->activeSelf()) return;
  // Half the distance between neighbouring buttons. With restart at -2, menu at 0 and next at 2
  // the shift is 1, which puts the remaining two at -1 and 1, centred on the same point.
  const float shift = (next->transform().position().x - menu->transform().position().x) / 2;
  for (GameObject* b : {restart, menu}) {
    Vector3 at = b->transform().position();
    at.x += shift;
    b->transform().setPosition(at);
  }
}

void GameOver::slideDialogAway() { driving::moveAxis(dialog.get(), 'y', -5, 1, 0, EaseType::easeInBack); }

void GameOver::update() {
  Engine& e = engine();
  GameObject* hit = driving::releasedOn(e, Camera::main(e));
  // Past this point hit is not null, so a button reference left unassigned can never match in the
  // comparisons below.
  if (!hit) return;
  PrefStore& p = e.prefs();
  const int level = PrefKeys::getInt(p, PrefKeys::Level);
  if (hit == restartButton.get()) {
    driving::show(loading.get(), true);
    // The scene name is built from the stored number, so level 7 loads "Level7".
    e.scenes().loadScene("Level" + std::to_string(level));
  }
  if (hit == mainMenuButton.get()) {
    driving::show(loading.get(), true);
    e.scenes().loadScene("Main Menu");
  }
  if (hit == nextButton.get() && level <= 14) {
    driving::show(loading.get(), true);
    PrefKeys::setInt(p, PrefKeys::Level, level + 1);
    e.scenes().loadScene("Level" + std::to_string(level + 1));
  }
  if (hit == dialogYesButton.get()) {
    GameLinks::open(e, GameLinks::Link::OtherAppPage);
    // Following either link records the answer, which keeps the dialog away on later results.
    PrefKeys::setInt(p, PrefKeys::RateUs, 1);
    slideDialogAway();
  }
  if (hit == dialogFacebookButton.get()) {
    GameLinks::open(e, GameLinks::Link::SocialPage);
    PrefKeys::setInt(p, PrefKeys::RateUs, 1);
    slideDialogAway();
  }
  // Declining stores nothing, so the question returns after the next completed level.
  if (hit == dialogNoButton.get()) slideDialogAway();
}

}  // namespace vantrel
