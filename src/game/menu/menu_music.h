// The menu music: fades in from its start volume until it passes the music slider.
#pragma once

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/registry.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace bay {

class MenuMusic : public Component {
public:
  Object* Audios = nullptr;  // carries the music source
  Slider* audioMusicSlider = nullptr;
  float vol = 0.0f;               // the slider's last value
  float BackGroundAudios = 0.0f;  // the music volume reached so far

  static void describe(Describe<MenuMusic>& d) {
    d.field("Audios", &MenuMusic::Audios)
        .field("audioMusicSlider", &MenuMusic::audioMusicSlider)
        .field("vol", &MenuMusic::vol)
        .field("BackGroundAudios", &MenuMusic::BackGroundAudios);
  }

  void onFrame() override {
    if (audioMusicSlider) vol = audioMusicSlider->value();
    if (BackGroundAudios > vol) return;
    if (AudioSource* music = Audios ? Audios->getComponent<AudioSource>() : nullptr) music->volume = BackGroundAudios;
    BackGroundAudios += 0.02f * time().frameTime();
  }
};

}  // namespace bay
