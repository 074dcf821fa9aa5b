// Audio that plays nothing: headless runs, tests, and machines without a sound device.
#pragma once

#include "platform/audio.h"

namespace bay {

class NullAudio final : public Audio {
public:
  void setMasterVolume(float volume) override { volume_ = volume < 0 ? 0 : volume > 1 ? 1 : volume; }
  float masterVolume() const override { return volume_; }
  void setPaused(bool paused) override { paused_ = paused; }
  bool paused() const override { return paused_; }

private:
  float volume_ = 1.0f;
  bool paused_ = false;
};

}  // namespace bay
