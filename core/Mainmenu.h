#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

class AudioClip;
class AudioSource;
class TextLabel;

// The mission mode's main menu: shows the coin balance, keeps the master sound on or muted
// by the stored setting, and leads to the level selection and the external links.
class Mainmenu : public Behaviour {
  VANTREL_TYPE(Mainmenu, Behaviour)
 public:
  Ref<TextLabel> Cointext;
  Ref<GameObject> BTNSoundOn;
  Ref<GameObject> BtnSoundOFF;
  Ref<AudioSource> Audio;
  Ref<AudioClip> BTN_ClickSound;

  void start() override;

  void PlayButton();
  void UpdateCoins();
  void SoundOn();
  void SoundOff();
  void Rate();
  void More();
  void Privacy();
  void btnClickSound();

 private:
  void SoundCheck();
};

}  // namespace vantrel
