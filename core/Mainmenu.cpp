/*
 * Runs the main menu from stored preferences: start() shows the coin count and applies the sound
 * setting, and the button handlers change scene, open links or switch the sound. The two sound
 * handlers only store a value and leave its effect to SoundCheck(), so the listener volume and
 * both buttons follow the same preference.
 */
#include "core/Mainmenu.h"

#include "core/GameLinks.h"
#include "core/LoadScreen.h"
#include "core/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/TextLabel.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Mainmenu)

void Mainmenu::reflect(TypeBuilder<Mainmenu>& t) {
  t.field("Cointext", &Mainmenu::Cointext);
  t.field("BTNSoundOn", &Mainmenu::BTNSoundOn);
  t.field("BtnSoundOFF", &Mainmenu::BtnSoundOFF);
  t.field("Audio", &Mainmenu::Audio);
  t.field("BTN_ClickSound", &Mainmenu::BTN_ClickSound);
  t.op("PlayButton", &Mainmenu::PlayButton);
  t.op("UpdateCoins", &Mainmenu::UpdateCoins);
  t.op("SoundOn", &Mainmenu::SoundOn);
  t.op("SoundOff", &Mainmenu::SoundOff);
  t.op("Rate", &Mainmenu::Rate);
  t.op("More", &Mainmenu::More);
  t.op("Privacy", &Mainmenu::Privacy);
  t.op("btnClickSound", &Mainmenu::btnClickSound);
}

void Mainmenu::start() {
  UpdateCoins();
  SoundCheck();
  // Replaces a value given to Audio through its registered field with the source on this object.
  Audio = getComponent<AudioSource>();
}

void Mainmenu::PlayButton() {
  if (LoadScreen* screen = LoadScreen::Instance(engine())) screen->LoadScene("Level Selection");
  // The scene load runs as a task, so this line is still reached after it is requested.
  btnClickSound();
}

void Mainmenu::UpdateCoins() {
  // Reads the coin count from the preferences, not from the DataManager graph.
  if (Cointext) Cointext->text = std::to_string(PrefKeys::getInt(engine().prefs(), PrefKeys::Coins));
}

void Mainmenu::SoundCheck() {
  // The preference works as a mute flag, not a level: 0 means full volume, and other values mean
  // silence.
  const bool muted = PrefKeys::getInt(engine().prefs(), PrefKeys::Volume) != 0;
  engine().audio().listenerVolume = muted ? 0.0f : 1.0f;
  if (BTNSoundOn) BTNSoundOn->setActive(!muted);
  if (BtnSoundOFF) BtnSoundOFF->setActive(muted);
}

void Mainmenu::SoundOn() {
  // Despite the method's name, 1 mutes: SoundCheck() then hides BTNSoundOn and shows BtnSoundOFF.
  // SoundOff() is the reverse.
  PrefKeys::setInt(engine().prefs(), PrefKeys::Volume, 1);
  SoundCheck();
}

void Mainmenu::SoundOff() {
  PrefKeys::setInt(engine().prefs(), PrefKeys::Volume, 0);
  SoundCheck();
}

void Mainmenu::Rate() {
  GameLinks::open(engine(), GameLinks::Link::StorePage);
  btnClickSound();
}

void Mainmenu::More() {
  GameLinks::open(engine(), GameLinks::Link::MakerListing);
  btnClickSound();
}

void Mainmenu::Privacy() {
  GameLinks::open(engine(), GameLinks::Link::PrivacyPolicy);
  btnClickSound();
}

void Mainmenu::btnClickSound() {
  if (Audio && BTN_ClickSound) Audio->playOneShot(BTN_ClickSound.get());
}

}  // namespace vantrel
