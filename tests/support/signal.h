// Measures of recorded or synthesised sound, for tests that listen.
#pragma once

#include <cmath>
#include <vector>

namespace bay::test {

// Root mean square of the samples (0 for none).
inline double rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

// Strength of one frequency in a signal (Goertzel), normalised by its length.
inline double strength(const std::vector<float>& s, double hz, int rate) {
  double w = 2 * M_PI * hz / rate, coeff = 2 * std::cos(w), a = 0, b = 0;
  for (float x : s) {
    double c = x + coeff * a - b;
    b = a, a = c;
  }
  return std::sqrt(a * a + b * b - coeff * a * b) / double(s.size());
}

}  // namespace bay::test
