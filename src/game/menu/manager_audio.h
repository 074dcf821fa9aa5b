// The menu music: fades in from its start volume until it passes the music slider.
#pragma once

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/registry.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace bay {

class Manager_Audio : public Component {
public:
  Object* Audios = nullptr;  // carries the music source
  Slider* audioMusicSlider = nullptr;
  float vol = 0.0f;               // the slider's last value
  float BackGroundAudios = 0.0f;  // the music volume reached so far

  static void describe(Describe<Manager_Audio>& d) {
    d.field("Audios", &Manager_Audio::Audios)
        .field("audioMusicSlider", &Manager_Audio::audioMusicSlider)
        .field("vol", &Manager_Audio::vol)
        .field("BackGroundAudios", &Manager_Audio::BackGroundAudios);
  }

  void onFrame() override {
    if (audioMusicSlider) vol = audioMusicSlider->value();
    if (BackGroundAudios > vol) return;
    if (AudioSource* music = Audios ? Audios->getComponent<AudioSource>() : nullptr) music->volume = BackGroundAudios;
    BackGroundAudios += 0.02f * time().frameTime();
  }
};

}  // namespace bay
