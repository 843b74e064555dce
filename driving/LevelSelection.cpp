/*
 * Turns pointer releases on the level screen into a stored level number and a scene load. start()
 * reads the unlocked level and hides the lock icons up to it, and update() sends each release to a
 * page change, a level choice, play or back. Both ways of choosing, by list index and by object
 * name, store the number, try playLevel() and then undo the choice if it is locked. levelNum and
 * the stored level must agree, since the HUD of the loaded level reads the stored one.
 */
#include "driving/LevelSelection.h"

#include "core/PrefKeys.h"
#include "driving/DrivingUtil.h"
#include "platform/anim/Animation.h"
#include "platform/content/SceneManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(LevelSelection)
VANTREL_DEFINE_TYPE(LevelSelectionButton)

void LevelSelection::reflect(TypeBuilder<LevelSelection>& t) {
  using L = LevelSelection;
  t.field("leftButton", &L::leftButton);
  t.field("rightButton", &L::rightButton);
  t.field("page1", &L::page1);
  t.field("page2", &L::page2);
  t.field("levelButton", &L::levelButton);
  t.field("backButton", &L::backButton);
  t.field("nextButton", &L::nextButton);
  t.field("loading", &L::loading);
  t.field("pageNo", &L::pageNo);
  t.field("levelNum", &L::levelNum);
  t.privateField("unlockLevelNum", &L::unlockLevelNum);
  t.field("lockDialog", &L::lockDialog);
  t.field("lockDialogOkButton", &L::lockDialogOkButton);
  t.op("OkButtonClick", &L::OkButtonClick);
  t.op("BackButton", &L::BackButton);
  t.op("LoadLevel", &L::LoadLevel);
}

// "Level12" has seven characters and gives 12; "Level5" has six and gives 5. "Level 5" gives -1,
// because with seven characters the space is read as a digit too, and an empty name also gives -1.
int LevelSelection::levelFromName(const std::string& name) {
  const size_t digits = name.size() >= 7 ? 2 : 1;
  if (name.size() < digits) return -1;
  int n = 0;
  for (size_t i = name.size() - digits; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

void LevelSelection::start() {
  Engine& e = engine();
  PrefStore& p = e.prefs();
  driving::applySoundSetting(e);
  e.log().log("plaer prefs" + std::to_string(PrefKeys::getInt(p, PrefKeys::trovixad)));
  // Keeps at least level 1 playable when nothing has been unlocked yet.
  if (PrefKeys::getInt(p, PrefKeys::UnlockedLevel) == 0) PrefKeys::setInt(p, PrefKeys::UnlockedLevel, 1);
  unlockLevelNum = PrefKeys::getInt(p, PrefKeys::UnlockedLevel);
  // Free mode (chosen on the mode screen) stores level 0: play then opens the free drive.
  levelNum = PrefKeys::getInt(p, PrefKeys::Level) == 0 && p.hasKey(PrefKeys::Level.str()) ? 0 : 1;
  pageNo = 1;
  // With 3 unlocked, the icons at indexes 0 to 2 go, which are levels 1 to 3. The list size caps
  // the loop when more levels are unlocked than there are buttons.
  for (int i = 0; i < unlockLevelNum && i < static_cast<int>(levelButton.size()); ++i) {
    Button* b = levelButton[static_cast<size_t>(i)].get();
    Transform* lock = b ? b->transform().child(0) : nullptr;
    if (lock) lock->gameObject().setActive(false);
  }
}

void LevelSelection::update() {
  Engine& e = engine();
  const Input& in = e.input();
  if (e.app().platform() == PlatformKind::Device && (in.getKey("home") || in.getKey("escape") || in.getKey("menu"))) {
    PrefKeys::setInt(e.prefs(), PrefKeys::trovixad, 0);
    // Ends the frame here on a device, so Escape doesn't reach the desktop branch below.
    return;
  }
  // On the desktop Escape goes back one step, as the back button does.
  if (in.getKeyDown("escape")) {
    BackButton();
    return;
  }
  if (GameObject* hit = driving::releasedOn(e, Camera::main(e))) {
    bool levelHit = false;
    for (size_t i = 0; i < levelButton.size(); ++i) {
      Button* b = levelButton[i].get();
      if (b && hit == &b->gameObject()) {
        selectLevel(static_cast<int>(i) + 1);
        levelHit = true;
      }
    }
    // A level tile outside the list (the free drive) selects the level its name gives.
    if (!levelHit && hit->getComponent<LevelSelectionButton>()) LoadLevel(hit->name());
    if (hit == leftButton.get()) pageNo = 1;
    if (hit == rightButton.get()) pageNo = 2;
    if (hit == lockDialogOkButton.get()) playDialog("Dialog");
    if (hit == backButton.get()) BackButton();
    if (hit == nextButton.get()) playLevel();
  }
  // Applied every frame from pageNo, so a release on an arrow takes effect in the same frame. Each
  // page hides the arrow that would lead to itself.
  if (pageNo == 1) {
    driving::show(page1.get(), true);
    driving::show(page2.get(), false);
    driving::show(leftButton.get(), false);
    driving::show(rightButton.get(), true);
  } else if (pageNo == 2) {
    driving::show(page1.get(), false);
    driving::show(page2.get(), true);
    driving::show(leftButton.get(), true);
    driving::show(rightButton.get(), false);
  }
}

void LevelSelection::playDialog(const char* clip) {
  if (!lockDialog) return;
  if (auto* a = lockDialog->getComponent<Animation>()) a->Play(clip);
}

// Stores level 1 only for the moment: a valid choice overwrites it straight after, and playLevel()
// stores levelNum again before loading.
void LevelSelection::resetSelection() {
  PrefKeys::setInt(engine().prefs(), PrefKeys::Level, 1);
  for (auto& b : levelButton)
    if (b) b->transform().setLocalScale(Vector3(1, 1, 1));
}

void LevelSelection::selectLevel(int n) {
  // Saved before levelNum changes, because playLevel() tests levelNum and a locked choice has to
  // be undone afterwards. With 3 unlocked and 2 chosen, picking 5 opens the dialog and then puts 2
  // back.
  const int before = levelNum;
  resetSelection();
  levelNum = n;
  engine().log().log("Level Number " + std::to_string(n) + " is Clicked ");
  PrefKeys::setInt(engine().prefs(), PrefKeys::Level, n);
  playLevel();
  keepPlayableChoice(before);
}

void LevelSelection::keepPlayableChoice(int before) {
  // A locked level only shows its dialog: the play button keeps the last level that plays.
  if (unlockLevelNum >= levelNum) return;
  levelNum = before;
  PrefKeys::setInt(engine().prefs(), PrefKeys::Level, before);
}

void LevelSelection::playLevel() {
  Engine& e = engine();
  e.log().log("unlocked Level No = " + std::to_string(unlockLevelNum) + " LevelNum = " + std::to_string(levelNum));
  // Level 0, the free drive, always passes, since start() raises an unlocked level of 0 to 1, and
  // it loads "Level0".
  if (unlockLevelNum < levelNum) {
    playDialog("Dialog up");
  } else {
    // The level loaded is the one stored, so its HUD shows the number of the map it plays.
    PrefKeys::setInt(e.prefs(), PrefKeys::Level, levelNum);
    driving::show(loading.get(), true);
    e.scenes().loadScene("Level" + std::to_string(levelNum));
  }
}

void LevelSelection::LoadLevel(std::string levelName) {
  resetSelection();
  engine().log().log("Level name" + levelName);
  const int n = levelFromName(levelName);
  // levelNum is still the earlier choice here, so the play button goes on with that level.
  if (n < 0) return;
  const int before = levelNum;
  levelNum = n;
  engine().log().log("Level Number " + std::to_string(n) + " is Clicked ");
  PrefKeys::setInt(engine().prefs(), PrefKeys::Level, n);
  playLevel();
  keepPlayableChoice(before);
}

void LevelSelection::OkButtonClick() { playDialog("Dialog Down"); }

void LevelSelection::BackButton() { engine().scenes().loadScene("Main Menu"); }

void LevelSelectionButton::reflect(TypeBuilder<LevelSelectionButton>& t) {
  t.field("maincamera", &LevelSelectionButton::maincamera);
  t.field("levelSelectionObj", &LevelSelectionButton::levelSelectionObj);
  t.op("GetName", &LevelSelectionButton::GetName);
}

// Expects the LevelSelection on the object set as maincamera; without it the pointer stays null
// and GetName() does nothing.
void LevelSelectionButton::start() {
  levelSelectionObj = maincamera ? maincamera->getComponent<LevelSelection>() : nullptr;
}

// Returns nothing despite its name: it passes this object's name to LoadLevel(), so the name has
// to end in the level number.
void LevelSelectionButton::GetName() {
  if (levelSelectionObj) levelSelectionObj->LoadLevel(gameObject().name());
}

}  // namespace vantrel
