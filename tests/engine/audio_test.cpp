// Sound on OpenAL's loopback device: what the sources' state makes a speaker hear, and the global
// pause across scene loads.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/openal_audio.h"
#include "support/signal.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

// The clips and the loopback mixer share this rate, so at pitch 1 a 440 Hz clip is heard at 440
// Hz.
constexpr int kRate = 44100;

// A mono tone at half of full scale, an rms of about 0.35, which leaves the tests' threshold of
// 0.1 well clear of both silence and the full level.
AudioClip sine(double hz, double seconds) {
  AudioClip c;
  c.sampleRate = kRate;
  c.samples.resize(std::size_t(seconds * kRate));
  for (std::size_t i = 0; i < c.samples.size(); ++i)
    c.samples[i] = float(0.5 * std::sin(2 * M_PI * hz * double(i) / kRate));
  return c;
}

// The fields are pasted in after a comma, so they must be at least one JSON member, with no comma
// at the end.
std::string source(const std::string& name, const std::string& fields) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "AudioSource", )" + fields + "}]}";
}

class AudioTest : public ::testing::Test {
protected:
  // Skipping here also skips the test body. The raw pointer is taken before the move: the
  // subsystems own the device from then on, and the tests keep using it through `audio`.
  void SetUp() override {
    auto al = OpenAlAudio::openLoopback(world.log, kRate);
    if (!al) GTEST_SKIP() << "OpenAL has no loopback device here";
    audio = al.get();
    audio->addClip("tone", sine(440, 1.0));
    audio->addClip("beep", sine(880, 0.05));
    world.subsystems->useSound(std::move(al));
  }
  // Mixes a while, throwing away the first block: OpenAL ramps gains over a few samples.
  std::vector<float> listen(int frames = 4096) {
    // Two floats for each frame, left and right interleaved. Every call moves playback on by 512 +
    // `frames`, so by default 4608 frames, about 104 ms, go by.
    std::vector<float> warm(2 * 512), out(2 * std::size_t(frames));
    audio->render(warm.data(), 512);
    audio->render(out.data(), frames);
    return out;
  }
  // Nothing is checked on the way: the loaded scene must have an object of this name with an
  // AudioSource.
  AudioSource& sourceNamed(const std::string& name) { return *world.scene().find(name)->getComponent<AudioSource>(); }

  TestWorld world;
  OpenAlAudio* audio = nullptr;
};

TEST_F(AudioTest, GlobalPauseSilencesEverySourceAndOutlivesASceneLoad) {
  world.writeScene("a", R"({"objects": [)" + source("Music", R"("clip": "tone", "loop": true, "playOnStart": true)") +
                            "," + source("Horn", R"("clip": "tone", "loop": true)") + "]}");
  world.writeScene(
      "b", R"({"objects": [)" + source("Engine", R"("clip": "tone", "loop": true, "playOnStart": true)") + "]}");
  ASSERT_TRUE(world.engine->loadScene("a"));
  world.frames(1);
  sourceNamed("Horn").play();
  // Changes to a source are followed by a frame before listening; the global pause and the master
  // volume are tested without one.
  world.frames(1);
  double both = rms(listen());
  EXPECT_GT(both, 0.1);

  world.engine->audio().setPaused(true);
  EXPECT_EQ(rms(listen()), 0.0) << "paused at once, before the next frame";
  sourceNamed("Horn").playOneShot("tone");
  world.frames(2);
  EXPECT_EQ(rms(listen()), 0.0) << "a one-shot started while paused waits";
  EXPECT_TRUE(sourceNamed("Music").isPlaying()) << "the source's own state is untouched";

  ASSERT_TRUE(world.engine->loadScene("b"));
  world.frames(2);
  EXPECT_TRUE(world.engine->audio().paused());
  EXPECT_TRUE(sourceNamed("Engine").isPlaying());
  EXPECT_EQ(rms(listen()), 0.0) << "the new scene's sources start paused";
  // Music, Horn and the one-shot are gone, which leaves Engine alone.
  EXPECT_EQ(audio->voicesInUse(), 1u) << "the old scene's sources went with their objects";

  world.engine->audio().setPaused(false);
  EXPECT_GT(rms(listen()), 0.1);
}

TEST_F(AudioTest, SourceStateVolumeAndMasterVolumeReachTheSpeaker) {
  world.writeScene("s", R"({"objects": [)" + source("S", R"("clip": "tone", "loop": true)") + "]}");
  ASSERT_TRUE(world.engine->loadScene("s"));
  AudioSource& s = sourceNamed("S");
  world.frames(1);
  EXPECT_EQ(rms(listen()), 0.0) << "nothing plays before play()";

  s.play();
  world.frames(1);
  double full = rms(listen());
  EXPECT_GT(full, 0.1);

  s.volume = 0.5f;
  world.frames(1);
  // Taken as a ratio to the full level, so the absolute gain of the device doesn't matter. The
  // window holds about 41 periods of the tone, so where it starts hardly changes the rms.
  EXPECT_NEAR(rms(listen()) / full, 0.5, 0.02);
  world.engine->audio().setMasterVolume(0.5f);
  // The two volumes multiply: 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(rms(listen()) / full, 0.25, 0.02);
  world.engine->audio().setMasterVolume(1.0f);

  s.pause();
  world.frames(1);
  EXPECT_EQ(rms(listen()), 0.0);
  EXPECT_FALSE(s.isPlaying());
  world.engine->audio().setPaused(true);
  world.engine->audio().setPaused(false);
  world.frames(1);
  EXPECT_EQ(rms(listen()), 0.0) << "the global resume leaves a source the game paused alone";
  s.resume();
  world.frames(1);
  // The source's volume is still 0.5, hence a lower threshold than for the full tone.
  EXPECT_GT(rms(listen()), 0.05);

  world.scene().find("S")->setActive(false);
  EXPECT_FALSE(s.isPlaying()) << "a hidden source falls silent";
  world.frames(1);
  EXPECT_EQ(rms(listen()), 0.0);
}

TEST_F(AudioTest, ClipWithoutLoopEndsAndOneShotsMixOver) {
  world.writeScene("s", R"({"objects": [)" + source("S", R"("clip": "beep")") + "]}");
  ASSERT_TRUE(world.engine->loadScene("s"));
  AudioSource& s = sourceNamed("S");
  s.play();
  world.frames(1);
  // The beep lasts about 2205 frames. This call uses 512 + 1024 = 1536 of them, so the clip is
  // still sounding; the next one runs past its end.
  EXPECT_GT(rms(listen(1024)), 0.05);
  listen(4096);  // past the 50 ms clip
  world.frames(1);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(rms(listen()), 0.0);

  s.playOneShot("tone", 0.5f);
  s.playOneShot("tone", 0.5f);
  world.frames(1);
  // The same clip twice on one source takes two voices: the second one-shot doesn't cut off the
  // first.
  EXPECT_EQ(audio->voicesInUse(), 2u);
  EXPECT_GT(rms(listen()), 0.1);

  s.playOneShot("no_such_clip");
  world.frames(1);
  EXPECT_TRUE(world.logged("no clip \"no_such_clip\""));
}

TEST_F(AudioTest, PitchScalesTheFrequencyHeard) {
  world.writeScene("s", R"({"objects": [)" + source("S", R"("clip": "tone", "loop": true, "pitch": 2)") + "]}");
  ASSERT_TRUE(world.engine->loadScene("s"));
  sourceNamed("S").play();
  world.frames(1);
  std::vector<float> stereo = listen(8192), left;
  // Even indices are the left channel. One channel is enough, and strength() gets evenly spaced
  // samples.
  for (std::size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
  // At pitch 2 the 440 Hz tone moves to 880 Hz. Comparing the two strengths shows that the tone
  // moved and was not just joined by another.
  EXPECT_GT(strength(left, 880, kRate), 10 * strength(left, 440, kRate));
}

}  // namespace
}  // namespace bay::test
