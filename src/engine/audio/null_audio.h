// Audio that plays nothing: headless runs, tests, and machines without a sound device. It keeps
// the state the game can read back (volume, pause, which clips exist).
#pragma once

#include <set>
#include <string>

#include "platform/audio.h"

namespace bay {

class NullAudio final : public Audio {
public:
  void setMasterVolume(float volume) override { volume_ = !(volume > 0) ? 0 : volume > 1 ? 1 : volume; }
  float masterVolume() const override { return volume_; }
  void setPaused(bool paused) override { paused_ = paused; }
  bool paused() const override { return paused_; }
  void addClip(const std::string& name, AudioClip) override { clips_.insert(name); }
  bool hasClip(std::string_view name) const override { return clips_.count(name) > 0; }
  bool audible() const override { return false; }

private:
  float volume_ = 1.0f;
  bool paused_ = false;
  std::set<std::string, std::less<>> clips_;
};

}  // namespace bay
