// Sound: audio sources on objects, the master volume and the global pause.
// Clips are made by the game at start-up and named ("engine", "skid", "horn", ...).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

// A source of sound on an object. The audio backend plays what the source's state says.
class AudioSource : public Component {
public:
  std::string clip;        // name of the clip played by play()
  float volume = 1.0f;     // 0..1
  float pitch = 1.0f;      // playback rate, 1 = as recorded
  bool loop = false;
  bool playOnStart = false;
  bool spatial = false;    // positioned at the object (true) or heard everywhere (false)

  static void describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnStart", &AudioSource::playOnStart)
        .field("spatial", &AudioSource::spatial)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
  }

  void play() { playing_ = true; paused_ = false; ++playCount_; }
  // Plays `clipName` once over whatever the source plays, at `volumeScale` of its volume.
  void playOneShot(std::string_view clipName, float volumeScale = 1.0f) {
    oneShots_.push_back({std::string(clipName), volumeScale});
  }
  void pause() { if (playing_) paused_ = true; }
  void stop() { playing_ = false; paused_ = false; }
  bool isPlaying() const { return playing_ && !paused_; }

  void onStart() override { if (playOnStart) play(); }

  // --- For the audio backend ---
  struct OneShot {
    std::string clip;
    float volumeScale;
  };
  std::vector<OneShot> takeOneShots() { return std::exchange(oneShots_, {}); }
  std::uint64_t playCount() const { return playCount_; }  // bumps on every play(): restart
  void finished() { playing_ = false; }                    // a clip without loop ran out

private:
  bool playing_ = false;
  bool paused_ = false;
  std::uint64_t playCount_ = 0;
  std::vector<OneShot> oneShots_;
};

// Engine-wide audio state; it outlives scene loads.
class Audio {
public:
  virtual ~Audio() = default;
  virtual void setMasterVolume(float volume) = 0;  // 0..1, the listener's volume
  virtual float masterVolume() const = 0;
  virtual void setPaused(bool paused) = 0;         // pauses or resumes every source
  virtual bool paused() const = 0;
};

}  // namespace bay
