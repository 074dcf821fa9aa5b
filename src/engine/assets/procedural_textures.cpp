/*
 * Computes surface textures pixel by pixel from seeded noise. An integer hash gives values at
 * lattice points, noise() blends between them, and fbm() adds up several scales of that. Each
 * material function turns the result into a brightness factor, which fill() multiplies into a base
 * colour and stores as RGBA bytes; the kerb writes its own image. There is no random state, so a
 * name gives the same image on each call.
 */
#include "engine/assets/procedural_textures.h"

#include <algorithm>
#include <cmath>

namespace bay {

namespace {

// At 256 pixels, asphalt's finest noise, 128 cells across, still gets two pixels per cell.
constexpr int kSize = 256;

// Works in unsigned integers because the products are meant to wrap, which would be undefined for
// signed ones.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

float lattice(int x, int y, int period, std::uint32_t seed) {
  // C++'s % keeps the sign, so the period is added and reduced again: x = -1 with period 4 gives
  // 3. Cell `period` maps back to cell 0, which is what makes the noise repeat.
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  return float(hash(std::uint32_t(x), std::uint32_t(y), seed) & 0xFFFF) / 65535.0f;
}

// Value noise that repeats every `period` cells; u, v in cells.
float noise(float u, float v, int period, std::uint32_t seed) {
  // floor rather than a plain cast, which would round negative coordinates towards zero and give a
  // negative fraction.
  int x0 = int(std::floor(u)), y0 = int(std::floor(v));
  float fx = u - float(x0), fy = v - float(y0);
  // Eases the blend so its slope is zero at cell borders and the lattice does not show as creases:
  // 0.25 becomes 0.15625.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float a = lattice(x0, y0, period, seed), b = lattice(x0 + 1, y0, period, seed);
  float c = lattice(x0, y0 + 1, period, seed), d = lattice(x0 + 1, y0 + 1, period, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Fractal noise over the whole texture (x, y in 0..1), centred on 0, about -0.5..0.5.
float fbm(float x, float y, int basePeriod, int octaves, std::uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  int period = basePeriod;
  for (int o = 0; o < octaves; ++o) {
    // The seed changes with the octave so the layers don't reuse the same lattice values. Doubling
    // the period along with the frequency keeps a whole number of cells across the texture.
    sum += amp * (noise(x * float(period), y * float(period), period, seed + std::uint32_t(o)) - 0.5f);
    norm += amp;
    amp *= 0.5f;
    period *= 2;
  }
  // Dividing by the summed amplitudes makes the range independent of the octave count. A noise
  // value of 1 throughout gives 0.5 after the division and 0.25 after the halving, so results lie
  // within -0.25..0.25.
  return sum / norm * 0.5f;
}

struct Rgb {
  float r, g, b;
};
Rgb hex(unsigned c) {
  return {float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f, float(c & 0xFF) / 255.0f};
}

TextureImage fill(float (*shade)(float, float, Rgb&), Rgb base) {
  TextureImage t;
  t.width = t.height = kSize;
  t.rgba.resize(std::size_t(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // A fresh copy per pixel, because the shade function may tint it; grass does.
      Rgb c = base;
      // Samples at pixel centres: the first is at 0.5 / 256, the last at 255.5 / 256.
      float k = shade((float(x) + 0.5f) / kSize, (float(y) + 0.5f) / kSize, c);
      std::uint8_t* p = &t.rgba[(std::size_t(y) * kSize + x) * 4];
      // The factor can exceed 1, so clamp before the cast; adding 0.5 rounds to the nearest byte.
      p[0] = std::uint8_t(std::clamp(c.r * k, 0.0f, 1.0f) * 255.0f + 0.5f);
      p[1] = std::uint8_t(std::clamp(c.g * k, 0.0f, 1.0f) * 255.0f + 0.5f);
      p[2] = std::uint8_t(std::clamp(c.b * k, 0.0f, 1.0f) * 255.0f + 0.5f);
      p[3] = 255;
    }
  return t;
}

// Asphalt: fine grain, a few light stones, and soft darker patches.
float asphalt(float x, float y, Rgb&) {
  float grain = fbm(x, y, 64, 2, 11) * 0.10f;
  float patches = fbm(x, y, 4, 3, 23) * 0.14f;
  float stone = noise(x * 128, y * 128, 128, 37) > 0.93f ? 0.10f : 0.0f;
  return 1.0f + grain + patches + stone;
}

// Concrete: smooth mottling with slab joints along both axes.
float concrete(float x, float y, Rgb&) {
  float mottle = fbm(x, y, 8, 4, 41) * 0.12f;
  float joint = 1.0f;
  for (float t : {x, y}) {
    // Zero at t = 0.25 and 0.75. With 256 pixels the limit below catches two per joint, such as 63
    // and 64, whose d is about 0.008; the next one out has 0.023.
    float d = std::abs(std::fmod(t * 2.0f + 1.0f, 1.0f) - 0.5f) * 2.0f;  // 0 at the joint
    // min rather than a product, so crossing joints are no darker than a single one.
    if (d < 0.012f) joint = std::min(joint, 0.78f);
  }
  return (1.0f + mottle) * joint;
}

// Grass: patches of lighter and darker green with fine blades.
float grass(float x, float y, Rgb& c) {
  float patches = fbm(x, y, 4, 3, 53);
  float blades = fbm(x, y * 0.5f, 64, 2, 61) * 0.18f;
  // Lighter patches lose red and blue and so turn greener: at 0.2, red is scaled by 0.94 and blue
  // by 0.92 while the overall factor gains 0.05.
  c.r *= 1.0f - patches * 0.3f;
  c.b *= 1.0f - patches * 0.4f;
  return 1.0f + patches * 0.25f + blades;
}

// Road paint: near white, lightly worn.
float paint(float x, float y, Rgb&) {
  float wear = fbm(x, y, 16, 3, 71);
  float speck = noise(x * 96, y * 96, 96, 79) > 0.9f ? 0.08f : 0.0f;
  // Negative wear is cut off, so wear can darken the paint but not push it above white.
  return 1.0f - std::max(0.0f, wear) * 0.18f - speck;
}

// Kerb stones: a white block and a red one along u, with a dark joint between them.
TextureImage kerb() {
  TextureImage t;
  t.width = 128;
  t.height = 16;
  t.rgba.resize(std::size_t(t.width) * t.height * 4);
  const Rgb white = hex(0xD9D9D9), red = hex(0xC0392B);
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      Rgb c = x < t.width / 2 ? white : red;
      float k = 1.0f + fbm((float(x) + 0.5f) / t.width, (float(y) + 0.5f) / t.height, 8, 2, 91) * 0.08f;
      // Darkens columns 0, 1, 64 and 65, so there is a joint at the start of both blocks,
      // including where the texture repeats.
      if (x % (t.width / 2) < 2) k *= 0.55f;
      std::uint8_t* p = &t.rgba[(std::size_t(y) * t.width + x) * 4];
      p[0] = std::uint8_t(std::clamp(c.r * k, 0.0f, 1.0f) * 255.0f + 0.5f);
      p[1] = std::uint8_t(std::clamp(c.g * k, 0.0f, 1.0f) * 255.0f + 0.5f);
      p[2] = std::uint8_t(std::clamp(c.b * k, 0.0f, 1.0f) * 255.0f + 0.5f);
      p[3] = 255;
    }
  return t;
}

}  // namespace

// Keep in step with makeProceduralTexture(): a name listed here but not handled there passes
// isProceduralTexture() and yields an empty image.
const std::vector<std::string>& proceduralTextureNames() {
  static const std::vector<std::string> names = {"asphalt", "concrete", "grass", "paint", "kerb"};
  return names;
}

bool isProceduralTexture(std::string_view name) {
  for (auto& n : proceduralTextureNames())
    if (n == name) return true;
  return false;
}

TextureImage makeProceduralTexture(std::string_view name) {
  if (name == "asphalt") return fill(asphalt, hex(0x3B3F45));
  if (name == "concrete") return fill(concrete, hex(0xB8B4AC));
  if (name == "grass") return fill(grass, hex(0x6AA84F));
  if (name == "paint") return fill(paint, Rgb{1.0f, 1.0f, 1.0f});
  if (name == "kerb") return kerb();
  return {};
}

}  // namespace bay
