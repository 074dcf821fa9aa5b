// Sound: audio sources on objects, named clips, the master volume and the global pause.
// The game makes its clips at start-up ("engine", "skid", "wind", "impact", "horn", "signal",
// "click", "menu_music") and adds them with Audio::addClip.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

// Mono samples in -1..1.
struct AudioClip {
  std::vector<float> samples;
  int sampleRate = 44100;
  float seconds() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
};

// Engine-wide audio state; it outlives scene loads.
class Audio {
public:
  virtual ~Audio() = default;
  virtual void setMasterVolume(float volume) = 0;  // 0..1, the listener's volume (clamped)
  virtual float masterVolume() const = 0;
  // Pauses or resumes every source, one-shots included. Sources that start while paused (in
  // this scene or one loaded later) wait silently until the resume.
  virtual void setPaused(bool paused) = 0;
  virtual bool paused() const = 0;
  // Adds or replaces a named clip; sources name it in their `clip` field.
  virtual void addClip(const std::string& name, AudioClip clip) = 0;
  virtual bool hasClip(std::string_view name) const = 0;
  // False for audio that plays nothing (headless runs, tests): there a clip needs only its name.
  virtual bool audible() const { return true; }

private:
  friend class AudioSource;  // it announces itself when it first plays
  virtual void attach(class AudioSource&) {}
};

// A source of sound on an object. The audio backend plays what the source's state says, once
// a frame after the late-frame handlers. isPlaying() is the source's own state: a global pause
// silences it without changing it.
class AudioSource : public Component {
public:
  std::string clip;     // name of the clip played by play()
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback rate, 1 = as recorded (the engine tone follows revolutions)
  bool loop = false;
  bool playOnStart = false;
  bool spatial = false;  // positioned at the object (true) or heard everywhere (false)

  static void describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnStart", &AudioSource::playOnStart)
        .field("spatial", &AudioSource::spatial)
        .op("Play", &AudioSource::play)
        .op("Pause", &AudioSource::pause)
        .op("Stop", &AudioSource::stop);
  }

  // Plays `clip` from its start (again, if it was playing).
  void play() {
    playing_ = true;
    paused_ = false;
    ++playCount_;
    announce();
  }
  // Plays `clipName` once over whatever the source plays, at `volumeScale` of its volume.
  void playOneShot(std::string_view clipName, float volumeScale = 1.0f) {
    oneShots_.push_back({std::string(clipName), volumeScale});
    announce();
  }
  // Holds the clip where it is; play() starts it over, resume() goes on from there.
  void pause() {
    if (playing_) paused_ = true;
  }
  void resume() { paused_ = false; }
  void stop() {
    playing_ = false;
    paused_ = false;
  }
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return playing_ && paused_; }

  void onStart() override {
    if (playOnStart) play();
  }
  void onDisabled() override { stop(); }  // a hidden or disabled source falls silent

  struct OneShot {
    std::string clip;
    float volumeScale;
  };

private:
  friend struct AudioSourceAccess;  // the audio backend's side
  void announce() {
    if (Audio* a = services().audio) a->attach(*this);
  }

  bool playing_ = false;
  bool paused_ = false;
  std::uint64_t playCount_ = 0;
  std::vector<OneShot> oneShots_;
};

// Hears spatial sources from its object's place and heading (put it on the camera). Without an
// active one, spatial sources are heard from the world origin, facing +Z.
class AudioListener : public Component {
public:
  static void describe(Describe<AudioListener>&) {}
};

}  // namespace bay
