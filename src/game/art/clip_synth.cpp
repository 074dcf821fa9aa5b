#include "art/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bay {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2.0 * kPi;

// Deterministic white noise, so every run makes the same clips.
class Noise {
public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_) / 2147483648.0f - 1.0f;
  }

private:
  std::uint32_t state_;
};

// Robert Bristow-Johnson's biquad band-pass (constant peak gain) and low-pass.
class Biquad {
public:
  static Biquad bandPass(double rate, double freq, double q) {
    double w = kTau * freq / rate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    return Biquad(alpha / a0, 0, -alpha / a0, -2 * std::cos(w) / a0, (1 - alpha) / a0);
  }
  static Biquad lowPass(double rate, double freq, double q = 0.7071) {
    double w = kTau * freq / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    return Biquad((1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0);
  }
  float operator()(float x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return float(y);
  }

private:
  Biquad(double b0, double b1, double b2, double a1, double a2) : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}
  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

int samplesFor(double seconds, int rate) { return int(std::lround(seconds * rate)); }

// Makes a clip of `length` samples loop without a seam: `s` holds `fade` samples more than
// that, and its tail is blended into its head (equal power, as the material is noisy).
void closeLoop(std::vector<float>& s, int length, int fade) {
  for (int i = 0; i < fade; ++i) {
    double t = double(i) / fade;
    s[i] = float(s[i] * std::sin(t * kPi / 2) + s[length + i] * std::cos(t * kPi / 2));
  }
  s.resize(length);
}

void normalise(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m > 0)
    for (float& v : s) v *= peak / m;
}

// Band-limited square wave: odd harmonics below `limit` Hz.
double square(double phase, double freq, double limit) {
  double v = 0;
  for (int k = 1; k * freq < limit; k += 2) v += std::sin(k * phase) / k;
  return v * 4 / kPi;
}

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A sine oscillator that turns a unit phasor: exact enough for seconds of sound and far
// cheaper than std::sin per sample (the menu tune sums dozens of long notes).
class Phasor {
public:
  Phasor(double hz, int rate, double phase = 0) : c_(std::cos(phase)), s_(std::sin(phase)) {
    double w = kTau * hz / rate;
    dc_ = std::cos(w), ds_ = std::sin(w);
  }
  double next() {
    double v = s_;
    double c = c_ * dc_ - s_ * ds_;
    s_ = s_ * dc_ + c_ * ds_, c_ = c;
    if (++count_ % 4096 == 0) {  // keep it on the unit circle
      double r = 1.0 / std::sqrt(c_ * c_ + s_ * s_);
      c_ *= r, s_ *= r;
    }
    return v;
  }

private:
  double c_, s_, dc_, ds_;
  unsigned count_ = 0;
};

}  // namespace

AudioClip synthEngine(int rate) {
  // One second holds a whole number of periods of every component: the loop needs no fade
  // for the tones, only for the combustion noise.
  const double f0 = 50.0;
  const int n = rate, fade = rate / 20;
  const double harmonics[] = {1.0, 0.55, 0.42, 0.25, 0.16, 0.1, 0.06};
  std::vector<float> tone(n + fade), noise(n + fade);
  Noise white(7);
  Biquad band = Biquad::bandPass(rate, 450, 0.8);
  for (int i = 0; i < n + fade; ++i) {
    double t = double(i) / rate, phase = kTau * f0 * t;
    double v = 0.22 * std::sin(phase / 2 + 0.4);  // a rough cylinder: half-order rumble
    for (int k = 0; k < 7; ++k) v += harmonics[k] * std::sin((k + 1) * phase + 0.7 * k);
    tone[i] = float(v);
    double pulse = std::pow(0.5 + 0.5 * std::cos(phase), 3.0);  // each firing puffs noise
    noise[i] = float(band(white.next()) * (0.3 + pulse) * 0.9);
  }
  closeLoop(noise, n, fade);
  AudioClip c{std::vector<float>(n), rate};
  for (int i = 0; i < n; ++i) c.samples[i] = float(std::tanh(0.55 * tone[i] + noise[i]));
  normalise(c.samples, 0.8f);
  return c;
}

AudioClip synthSkid(int rate) {
  const int n = rate, fade = rate / 10;
  std::vector<float> s(n + fade);
  Noise white(11);
  Biquad band = Biquad::bandPass(rate, 1700, 1.6), low = Biquad::lowPass(rate, 5000);
  double squeal = 0;
  for (int i = 0; i < n + fade; ++i) {
    double t = double(i) / rate;
    // Rubber stick-slip: a squeal that wavers around 1 kHz over the hiss.
    double f = 1050 + 40 * std::sin(kTau * 5.0 * t) + 15 * std::sin(kTau * 13.0 * t);
    squeal += kTau * f / rate;
    double flutter = 0.75 + 0.25 * std::sin(kTau * 9.0 * t);
    s[i] = float(low(band(white.next()) * 2.2f) + 0.28 * flutter * (std::sin(squeal) + 0.3 * std::sin(2 * squeal)));
  }
  closeLoop(s, n, fade);
  normalise(s, 0.7f);
  return {std::move(s), rate};
}

AudioClip synthWind(int rate) {
  const int n = 3 * rate, fade = rate / 2;
  std::vector<float> s(n + fade);
  Noise white(23);
  Biquad low = Biquad::lowPass(rate, 350), low2 = Biquad::lowPass(rate, 350);
  for (int i = 0; i < n + fade; ++i) {
    double t = double(i) / rate;
    double gust = 0.6 + 0.3 * std::sin(kTau * t / 3.0) + 0.1 * std::sin(kTau * t * 2.0 / 3.0 + 1.0);
    s[i] = float(low2(low(white.next())) * gust);
  }
  closeLoop(s, n, fade);
  normalise(s, 0.6f);
  return {std::move(s), rate};
}

AudioClip synthImpact(int rate) {
  const int n = samplesFor(0.45, rate);
  std::vector<float> s(n);
  Noise white(31);
  Biquad low = Biquad::lowPass(rate, 1800), rattle = Biquad::bandPass(rate, 3200, 2.0);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    double t = double(i) / rate;
    double attack = std::min(1.0, t / 0.002);
    phase += kTau * (40 + 55 * std::exp(-t / 0.05)) / rate;  // the thump drops in pitch
    double thump = std::sin(phase) * std::exp(-t / 0.09);
    double crunch = low(white.next()) * 2.5 * std::exp(-t / 0.045);
    double tail = rattle(white.next()) * 0.6 * std::exp(-t / 0.12);
    s[i] = float(attack * (thump + crunch + tail));
  }
  normalise(s, 0.9f);
  return {std::move(s), rate};
}

AudioClip synthHorn(int rate) {
  const int n = samplesFor(0.7, rate);
  std::vector<float> s(n);
  Biquad low = Biquad::lowPass(rate, 3200);
  for (int i = 0; i < n; ++i) {
    double t = double(i) / rate;
    // Two horns a major third apart, one a little off its note: the dual-tone car horn.
    double v = square(kTau * 415 * t, 415, 6000) + 0.9 * square(kTau * 518 * t, 518, 6000);
    double env = std::min(1.0, t / 0.015) * std::min(1.0, (0.7 - t) / 0.06);
    s[i] = float(std::tanh(low(float(v * 0.4))) * env);
  }
  normalise(s, 0.75f);
  return {std::move(s), rate};
}

AudioClip synthSignal(int rate) {
  const int n = samplesFor(0.8, rate);
  std::vector<float> s(n, 0.0f);
  Noise white(41);
  // A relay click is a pair of transients a few milliseconds apart; the tock is lower.
  auto click = [&](double at, double freq, double level) {
    for (double offset : {0.0, 0.011}) {
      int start = samplesFor(at + offset, rate);
      for (int i = 0; i < samplesFor(0.012, rate) && start + i < n; ++i) {
        double t = double(i) / rate, env = std::exp(-t / 0.0018) * (offset > 0 ? 0.6 : 1.0);
        s[start + i] += float(level * env *
                              (std::sin(kTau * freq * t) + 0.4 * std::sin(kTau * freq * 2.7 * t) + 0.3 * white.next()));
      }
    }
  };
  click(0.0, 2600, 1.0);
  click(0.4, 1700, 0.8);
  normalise(s, 0.7f);
  return {std::move(s), rate};
}

AudioClip synthClick(int rate) {
  const int n = samplesFor(0.05, rate);
  std::vector<float> s(n);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    double t = double(i) / rate;
    phase += kTau * (1200 + 700 * std::exp(-t / 0.004)) / rate;
    s[i] = float(std::sin(phase) * std::exp(-t / 0.007) * std::min(1.0, t / 0.0005));
  }
  normalise(s, 0.5f);
  return {std::move(s), rate};
}

AudioClip synthMenuMusic(int rate) {
  // Four bars at 96 beats a minute over Cmaj7, Am7, Fmaj7, G6: soft pad, a plucked arpeggio
  // and a round bass. Notes that ring past the end wrap to the start, so the loop is seamless.
  const double beat = 60.0 / 96.0, bar = 4 * beat;
  const int n = samplesFor(4 * bar, rate);
  std::vector<double> mix(n, 0.0);
  const int chords[4][4] = {{60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 64}};
  const int bass[4] = {36, 33, 41, 43};
  auto note = [&](double start, double length, double freq, double level, double attack, double decay, bool pluck) {
    int first = samplesFor(start, rate);
    int count = samplesFor(pluck ? decay * 5 : length + decay * 5, rate);
    Phasor h1(freq, rate), h2(2 * freq, rate, 0.3), h3(pluck ? 3 * freq : freq * 1.003, rate);
    const double fall = std::exp(-1.0 / (decay * rate));
    double tail = 1.0;
    for (int i = 0; i < count; ++i) {
      double t = double(i) / rate;
      double env = std::min(1.0, t / attack);
      if (pluck || t >= length) tail *= fall;
      env *= tail;
      double v =
          pluck ? h1.next() + 0.25 * h2.next() + 0.08 * h3.next() : h1.next() + 0.18 * h2.next() + 0.5 * h3.next();
      mix[(first + i) % n] += level * env * v;
    }
  };
  const int arpeggio[8] = {0, 1, 2, 3, 2, 1, 2, 1};
  for (int c = 0; c < 4; ++c) {
    double at = c * bar;
    for (int k = 0; k < 4; ++k) note(at, bar * 0.92, midiHz(chords[c][k]), 0.10, 0.35, 0.5, false);
    for (int e = 0; e < 8; ++e)
      note(at + e * beat / 2, beat / 2, midiHz(chords[c][arpeggio[e]] + 12), 0.16, 0.004, 0.32, true);
    note(at, beat * 1.8, midiHz(bass[c]), 0.35, 0.01, 0.5, true);
    note(at + 2 * beat, beat * 1.8, midiHz(bass[c]), 0.25, 0.01, 0.45, true);
  }
  AudioClip clip{std::vector<float>(n), rate};
  Biquad low = Biquad::lowPass(rate, 4000);
  for (int pass = 0; pass < 2; ++pass)  // run the filter through once to settle it at the seam
    for (int i = 0; i < n; ++i) clip.samples[i] = low(float(mix[i]));
  normalise(clip.samples, 0.5f);
  return clip;
}

std::vector<std::pair<std::string, AudioClip>> gameClips(int rate) {
  std::vector<std::pair<std::string, AudioClip>> clips;
  clips.emplace_back("engine", synthEngine(rate));
  clips.emplace_back("skid", synthSkid(rate));
  clips.emplace_back("wind", synthWind(rate));
  clips.emplace_back("impact", synthImpact(rate));
  clips.emplace_back("horn", synthHorn(rate));
  clips.emplace_back("signal", synthSignal(rate));
  clips.emplace_back("click", synthClick(rate));
  clips.emplace_back("menu_music", synthMenuMusic(rate));
  return clips;
}

void addGameClips(Audio& audio) {
  static const char* const kNames[] = {"engine", "skid", "wind", "impact", "horn", "signal", "click", "menu_music"};
  bool missing = false;
  for (const char* name : kNames) missing = missing || !audio.hasClip(name);
  if (!missing) return;  // added already: synthesis takes a while
  if (!audio.audible()) {
    // Silence needs only the names: save headless runs the synthesis.
    for (const char* name : kNames) audio.addClip(name, {});
    return;
  }
  for (auto& [name, clip] : gameClips()) audio.addClip(name, std::move(clip));
}

}  // namespace bay
