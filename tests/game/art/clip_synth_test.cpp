// The clips the game makes at start-up: clean, seamless where they loop, at their pitch, and
// registered once however often the game's content is registered.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "art/clip_synth.h"
#include "art/game_art.h"
#include "engine/audio/null_audio.h"
#include "support/signal.h"

namespace bay::test {
namespace {

constexpr int kRate = 44100;

TEST(ClipSynth, StandardClipsAreCleanAndLoopsHaveNoSeam) {
  struct Expect {
    const char* name;
    bool loops;
    double minSeconds, maxSeconds;
  };
  const Expect expected[] = {{"engine", true, 0.5, 2},    {"skid", true, 0.5, 2},     {"wind", true, 1, 5},
                             {"impact", false, 0.1, 1},   {"horn", false, 0.3, 1.5},  {"signal", true, 0.8, 0.8},
                             {"click", false, 0.01, 0.2}, {"menu_music", true, 5, 30}};
  auto clips = gameClips(kRate);
  ASSERT_EQ(clips.size(), std::size(expected));
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const auto& [name, clip] = clips[i];
    SCOPED_TRACE(name);
    EXPECT_EQ(name, expected[i].name);
    EXPECT_GE(clip.seconds(), expected[i].minSeconds - 1e-3);
    EXPECT_LE(clip.seconds(), expected[i].maxSeconds + 1e-3);
    double peak = 0, step = 0;
    for (std::size_t k = 0; k < clip.samples.size(); ++k) {
      ASSERT_TRUE(std::isfinite(clip.samples[k]));
      peak = std::max(peak, double(std::fabs(clip.samples[k])));
      if (k) step = std::max(step, double(std::fabs(clip.samples[k] - clip.samples[k - 1])));
    }
    EXPECT_LE(peak, 0.95);
    EXPECT_GT(peak, 0.3);
    if (expected[i].loops) {
      // Going round from the last sample to the first is no bigger a jump than the clip makes.
      double seam = std::fabs(clip.samples.front() - clip.samples.back());
      EXPECT_LE(seam, step * 1.01);
    } else {
      EXPECT_LT(std::fabs(clip.samples.back()), 0.02) << "a one-shot fades out";
    }
  }
}

TEST(ClipSynth, ToneClipsSoundAtTheirPitch) {
  AudioClip engine = synthEngine(kRate), horn = synthHorn(kRate);
  // The engine fires at 50 Hz at pitch 1 (1500 rpm); the horn's two notes are 415 and 518 Hz.
  EXPECT_GT(strength(engine.samples, 50, kRate), 5 * strength(engine.samples, 73, kRate));
  EXPECT_GT(strength(horn.samples, 415, kRate), 5 * strength(horn.samples, 470, kRate));
  EXPECT_GT(strength(horn.samples, 518, kRate), 5 * strength(horn.samples, 470, kRate));
}

// Counts what reaches the audio, to see a second registration add nothing.
class CountingAudio final : public Audio {
public:
  void setMasterVolume(float) override {}
  float masterVolume() const override { return 1; }
  void setPaused(bool) override {}
  bool paused() const override { return false; }
  void addClip(const std::string& name, AudioClip clip) override {
    ++added;
    inner.addClip(name, std::move(clip));
  }
  bool hasClip(std::string_view name) const override { return inner.hasClip(name); }
  bool audible() const override { return false; }
  NullAudio inner;
  int added = 0;
};

TEST(ClipSynth, RegisteringTheGameArtTwiceAddsEachClipOnce) {
  CountingAudio audio;
  registerGameArt(audio);
  const int once = audio.added;
  EXPECT_GT(once, 0);
  registerGameArt(audio);
  EXPECT_EQ(audio.added, once);
  for (const auto& [name, clip] : gameClips(8000)) EXPECT_TRUE(audio.hasClip(name)) << name;
}

}  // namespace
}  // namespace bay::test
