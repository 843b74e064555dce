/*
 * Keeps the menu's toggles, the stored preferences and the audio in step. On start the saved
 * values set the icons and the audio source on this object, and the settings panel opens by itself
 * if it has not been shown before. After that each toggle counts its presses, takes the new state
 * from whether the count is odd or even, stores it and updates icon, label or volume. Opening a
 * dialog disables the menu buttons, and closing it enables them again.
 */
#include "driving/MainMenu.h"

#include "core/GameLinks.h"
#include "core/PrefKeys.h"
#include "driving/DrivingUtil.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/SceneManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextLabel.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(MainMenu)

void MainMenu::reflect(TypeBuilder<MainMenu>& t) {
  // Names are registered exactly as the members are spelled, tripled letters included, so renaming
  // a member does not change the string it is known by here.
  t.field("Buttons", &MainMenu::Buttons);
  t.field("exitDialog", &MainMenu::exitDialog);
  t.field("settingButtton", &MainMenu::settingButtton);
  t.field("settingPanel", &MainMenu::settingPanel);
  t.field("sprites", &MainMenu::sprites);
  t.privateField("soundCounter", &MainMenu::soundCounter);
  t.privateField("musicCounter", &MainMenu::musicCounter);
  t.privateField("tiltCounter", &MainMenu::tiltCounter);
  t.op("PlayButton", &MainMenu::PlayButton);
  t.op("ModeSelectionButton", &MainMenu::ModeSelectionButton);
  t.op("settingButtonClick", &MainMenu::settingButtonClick);
  t.op("settiPanelCloseButton", &MainMenu::settiPanelCloseButton);
  t.op("ExitDialogYesButton", &MainMenu::ExitDialogYesButton);
  t.op("ExitDialogNoButton", &MainMenu::ExitDialogNoButton);
  t.op("soundButton", &MainMenu::soundButton);
  t.op("musicButton", &MainMenu::musicButton);
  t.op("tiltBtutton", &MainMenu::tiltBtutton);
  t.op("MoreAppsButton", &MainMenu::MoreAppsButton);
  t.op("FeedbackButton", &MainMenu::FeedbackButton);
}

namespace {
void playClip(GameObject* obj, const char* clip) {
  // A missing object or a missing Animation is passed over in silence; callers still switch the
  // menu buttons on or off.
  if (!obj) return;
  if (auto* a = obj->getComponent<Animation>()) a->Play(clip);
}
}  // namespace

void MainMenu::setIcon(int child, int sprite) {
  // The sign and size test comes before the cast to size_t, so an index outside the list leaves
  // the icon as it was.
  if (!settingButtton || sprite < 0 || sprite >= static_cast<int>(sprites.size())) return;
  Transform* icon = settingButtton->transform().child(child);
  if (icon) driving::setSprite(&icon->gameObject(), sprites[static_cast<size_t>(sprite)].get());
}

void MainMenu::setMusicVolume(float v) {
  if (auto* music = getComponent<AudioSource>()) music->setVolume(v);
}

void MainMenu::setMusicLabel(const char* text) {
  if (!settingButtton) return;
  // The label is the first child of child 1, the same child whose sprite shows the control mode.
  // Reordering the children in the scene breaks both.
  Transform* mode = settingButtton->transform().child(1);
  Transform* label = mode ? mode->child(0) : nullptr;
  if (label) driving::setLabel(&label->gameObject(), text);
}

void MainMenu::setButtonsEnabled(bool on) {
  if (!Buttons) return;
  // Only direct children are visited, and those without a Button are skipped, so nested buttons
  // keep their state.
  for (Transform* child : Buttons->transform().children())
    if (auto* b = child->gameObject().getComponent<Button>()) b->setEnabled(on);
}

void MainMenu::applySettings() {
  PrefStore& p = engine().prefs();
  auto* music = getComponent<AudioSource>();
  const int sound = PrefKeys::getInt(p, PrefKeys::sound);
  // The stored flag is inverted: 1 means sound off, 0 means on. Another value leaves both source
  // and icon as the scene set them.
  if (sound == 1) {
    if (music) music->setEnabled(false);
    setIcon(0, 1);
  } else if (sound == 0) {
    if (music) music->setEnabled(true);
    setIcon(0, 0);
  }
  const int musicSetting = PrefKeys::getInt(p, PrefKeys::music);
  // Same inversion as for sound. The 0.2 matches the volume the music button restores, so both
  // places must change together.
  if (musicSetting == 0) {
    setMusicVolume(0.2f);
  } else if (musicSetting == 1) {
    // Starts in the music button's own off state.
    setMusicVolume(0);
    setMusicLabel("turnMusic on");
  }
  // Any text other than exactly "tilt" shows the steering wheel, so the spelling must match what
  // the tilt toggle stores.
  setIcon(1, PrefKeys::getString(p, PrefKeys::Controls) == "tilt" ? 2 : 3);
}

void MainMenu::start() {
  applySettings();
  // A stored 0 opens the panel once; writing 1 right after keeps later starts from opening it.
  if (PrefKeys::getInt(engine().prefs(), PrefKeys::Setting) == 0) {
    settingButtonClick();
    PrefKeys::setInt(engine().prefs(), PrefKeys::Setting, 1);
  }
}

void MainMenu::update() {
  Engine& e = engine();
  const Input& in = e.input();
  // These keys end the frame's handling here, so escape is not looked at in the same update.
  if (e.app().platform() == PlatformKind::Device && (in.getKey("home") || in.getKey("menu"))) {
    PrefKeys::setInt(e.prefs(), PrefKeys::trovixad, 0);
    return;
  }
  // Escape only raises the dialog. Quitting needs its yes button, and its no button gives the menu
  // buttons back.
  if (in.getKey("escape")) {
    playClip(exitDialog.get(), "Dialog up");
    setButtonsEnabled(false);
  }
}

void MainMenu::PlayButton() { engine().scenes().loadScene("Level Selection"); }

void MainMenu::ModeSelectionButton() { engine().scenes().loadScene("Mode Selection"); }

void MainMenu::settingButtonClick() {
  playClip(settingPanel.get(), "Dialog up");
  setButtonsEnabled(false);
}

void MainMenu::settiPanelCloseButton() {
  playClip(settingPanel.get(), "Dialog Down");
  setButtonsEnabled(true);
}

void MainMenu::ExitDialogYesButton() { engine().app().quit(); }

void MainMenu::ExitDialogNoButton() {
  playClip(exitDialog.get(), "Dialog Down");
  setButtonsEnabled(true);
}

void MainMenu::soundButton() {
  Engine& e = engine();
  ++soundCounter;
  // The count is raised before the test, so press 1 is odd and stores 1 (off), and press 2 is even
  // and stores 0 (on). Muting here acts on the listener volume, while the music toggle acts on
  // this object's own source.
  if (soundCounter % 2 == 1) {
    e.log().log("Sound Off");
    PrefKeys::setInt(e.prefs(), PrefKeys::sound, 1);
    setIcon(0, 1);
    e.audio().listenerVolume = 0;
  } else {
    e.log().log("Sound On");
    PrefKeys::setInt(e.prefs(), PrefKeys::sound, 0);
    setIcon(0, 0);
    e.audio().listenerVolume = 1;
  }
}

void MainMenu::musicButton() {
  Engine& e = engine();
  ++musicCounter;
  if (musicCounter % 2 == 1) {
    e.log().log("Music Off");
    PrefKeys::setInt(e.prefs(), PrefKeys::music, 1);
    // The label names what the next press will do, not the current state: it offers to turn music
    // on while the music is off.
    setMusicLabel("turnMusic on");
    setMusicVolume(0);
  } else {
    PrefKeys::setInt(e.prefs(), PrefKeys::music, 0);
    setMusicLabel("musicOff");
    setMusicVolume(0.2f);
  }
}

void MainMenu::tiltBtutton() {
  Engine& e = engine();
  ++tiltCounter;
  // Odd presses choose tilt with sprite 2, even ones steering with sprite 3, the same pairing
  // applied at start.
  if (tiltCounter % 2 == 1) {
    e.log().log("tilt Controls");
    PrefKeys::setString(e.prefs(), PrefKeys::Controls, "tilt");
    setIcon(1, 2);
  } else {
    e.log().log("steering");
    PrefKeys::setString(e.prefs(), PrefKeys::Controls, "steering");
    setIcon(1, 3);
  }
}

void MainMenu::MoreAppsButton() { GameLinks::open(engine(), GameLinks::Link::MakerListing); }

void MainMenu::FeedbackButton() { GameLinks::open(engine(), GameLinks::Link::OtherAppPage); }

}  // namespace vantrel
