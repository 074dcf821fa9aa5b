// Sound through OpenAL Soft. Each playing AudioSource gets an OpenAL source; once a frame,
// after the late-frame handlers, the backend makes OpenAL play what the sources' state says.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/system.h"
#include "platform/audio.h"
#include "platform/log.h"

namespace bay {

class OpenAlAudio final : public Audio, public System {
public:
  // The default output device; nullptr (with a warning logged) when there is none, so the
  // game runs silent.
  static std::unique_ptr<OpenAlAudio> open(Log& log);
  // A device that mixes only when asked (tests): render() returns what a speaker would get.
  static std::unique_ptr<OpenAlAudio> openLoopback(Log& log, int sampleRate = 44100);
  ~OpenAlAudio() override;

  // Loopback only: mixes `frames` stereo frames (interleaved floats) into `out`. The frame's
  // render() of System stays reachable beside it.
  using System::render;
  void render(float* out, int frames);

  // Audio
  void setMasterVolume(float volume) override;
  float masterVolume() const override { return masterVolume_; }
  void setPaused(bool paused) override;
  bool paused() const override { return paused_; }
  // The app is in the background: every source falls silent and the device stops mixing, under
  // whatever the game's own pause says (which is kept for the way back).
  void suspend(bool on);
  bool suspended() const { return suspended_; }
  // Only the device's mixing, from any thread (the system's own thread announces the background
  // on a phone, while the game's thread may already be held).
  void pauseDevice(bool on);
  void addClip(const std::string& name, AudioClip clip) override;
  bool hasClip(std::string_view name) const override { return buffers_.count(name) > 0; }
  // The clips' samples as the device holds them (16-bit mono).
  std::size_t clipBytes() const { return clipBytes_; }
  void attach(AudioSource& source) override;

  // System
  void lateUpdate() override;
  void objectDestroyed(Object& object) override;

  // OpenAL sources held by playing or paused sources and by one-shots.
  std::size_t voicesInUse() const;

private:
  struct Device;
  struct Voice {
    unsigned al = 0;              // OpenAL source name, 0 until the first play
    std::uint64_t playCount = 0;  // the source's play() count we last started
    bool started = false;         // alSourcePlay ran since the last restart
  };
  struct OneShotVoice {
    AudioSource* owner;
    unsigned al;
    bool started = false;
  };

  OpenAlAudio(Log& log, std::unique_ptr<Device> device);
  unsigned takeSource();
  void releaseSource(unsigned al);
  void restart(AudioSource& source, Voice& voice);
  void enforce(AudioSource& source, Voice& voice);
  void applyParameters(AudioSource& source, unsigned al, float volumeScale);
  void updateListener(AudioSource& anySource);
  void warnOnce(const std::string& what);
  void applySilence();
  bool silent() const { return paused_ || suspended_; }

  Log& log_;
  std::unique_ptr<Device> device_;
  float masterVolume_ = 1.0f;
  bool paused_ = false;
  bool suspended_ = false;
  std::map<std::string, unsigned, std::less<>> buffers_;
  std::map<std::string, std::size_t, std::less<>> clipSizes_;
  std::size_t clipBytes_ = 0;
  std::unordered_map<AudioSource*, Voice> voices_;
  std::vector<OneShotVoice> oneShots_;
  std::vector<unsigned> freeSources_;
  std::set<std::string> warned_;
};

}  // namespace bay
