/*
 * Lists the Reeds-Shepp words between two poses, or just finds the shortest length. solve moves
 * the end pose into the normalised frame and runs five groups of families; each passes its
 * formulas through symmetric, which tries four variants, and the solutions go to a Collector that
 * stores words or keeps a minimum. reedsSheppWords then scales the words to the radius, drives
 * each one and drops those that miss the target; reedsSheppLength uses the minimum without that
 * replay.
 */
#include "planner/reeds_shepp.h"

#include <array>
#include <cmath>
#include <limits>

namespace bay::levels {

namespace {

// The words are solved in a normalised frame: the start at the origin facing +x, radius 1, the
// end at (x, y) with heading phi, a left turn growing the heading. Each formula solves one family
// of words; the others follow from it by symmetry.
constexpr double kZero = 1e-9;
constexpr double kHalfPi = kPi / 2.0;

// Brings an angle into -pi to pi, both ends included, not 0 to 2 pi: 5 becomes about -1.283. The
// formulas read the sign as the driving direction.
double mod2pi(double a) {
  double v = std::fmod(a, 2.0 * kPi);
  if (v < -kPi)
    v += 2.0 * kPi;
  else if (v > kPi)
    v -= 2.0 * kPi;
  return v;
}

void polar(double x, double y, double& r, double& theta) {
  r = std::sqrt(x * x + y * y);
  theta = std::atan2(y, x);
}

// The end pose, with the sine and cosine of its heading worked out once.
struct End {
  double x, y, phi, sinPhi, cosPhi;
};

enum Turn : char { L = 'L', S = 'S', R = 'R' };

// Lengths are in units of the radius, so an arc's length is its angle; negative means reverse.
struct Word {
  std::array<Turn, 5> turns{};
  std::array<double, 5> lengths{};
  int count = 0;
};

// Gathers the words found, or only the length of the shortest.
class Collector {
public:
  explicit Collector(std::vector<Word>* out) : out_(out) {}
  // `flip` drives the word backwards (time flip), `mirror` swaps left and right (reflection).
  void add(std::initializer_list<Turn> turns, std::initializer_list<double> lengths, bool flip, bool mirror) {
    // Reverse pieces are negative, hence the absolute values. flip and mirror do not change the
    // total, so they are ignored here.
    if (!out_) {
      double total = 0.0;
      for (double len : lengths) total += std::abs(len);
      shortest_ = std::min(shortest_, total);
      return;
    }
    Word w;
    auto t = turns.begin();
    for (double len : lengths) {
      Turn turn = *t++;
      if (mirror && turn != S) turn = turn == L ? R : L;
      w.turns[w.count] = turn;
      w.lengths[w.count] = flip ? -len : len;
      ++w.count;
    }
    out_->push_back(w);
  }
  double shortest() const { return shortest_; }

private:
  std::vector<Word>* out_;
  double shortest_ = std::numeric_limits<double>::infinity();
};

void tauOmega(double u, double v, double xi, double eta, double phi, double& tau, double& omega) {
  double delta = mod2pi(u - v), a = std::sin(u) - std::sin(delta), b = std::cos(u) - std::cos(delta) - 1.0;
  double t1 = std::atan2(eta * a - xi * b, xi * a + eta * b),
         t2 = 2.0 * (std::cos(delta) - std::cos(v) - std::cos(u)) + 3.0;
  tau = t2 < 0 ? mod2pi(t1 + kPi) : mod2pi(t1);
  omega = mod2pi(tau - u + v - phi);
}

// The vector between the two left-circle centres gives the straight's length u and, by its angle,
// the first turn t. An end 4 straight ahead gives t = 0, u = 4, v = 0.
bool lpSpLp(const End& e, double& t, double& u, double& v) {
  polar(e.x - e.sinPhi, e.y - 1.0 + e.cosPhi, u, t);
  if (t < -kZero) return false;
  v = mod2pi(e.phi - t);
  return v >= -kZero;
}

bool lpSpRp(const End& e, double& t, double& u, double& v) {
  double t1, u1;
  polar(e.x + e.sinPhi, e.y - 1.0 - e.cosPhi, u1, t1);
  u1 = u1 * u1;
  // Circle centres closer than 2 have no crossing tangent. At distance 2.5 the straight is
  // sqrt(6.25 - 4) = 1.5.
  if (u1 < 4.0) return false;
  u = std::sqrt(u1 - 4.0);
  t = mod2pi(t1 + std::atan2(2.0, u));
  v = mod2pi(t - e.phi);
  return t >= -kZero && v >= -kZero;
}

bool lpRmL(const End& e, double& t, double& u, double& v) {
  double xi = e.x - e.sinPhi, eta = e.y - 1.0 + e.cosPhi, u1, theta;
  polar(xi, eta, u1, theta);
  // Keeps asin within its domain. A centre distance of 2 gives u = -2 asin(0.5) = -pi/3. The sign
  // of v is left open, so the last arc may go either way.
  if (u1 > 4.0) return false;
  u = -2.0 * std::asin(0.25 * u1);
  t = mod2pi(theta + 0.5 * u + kPi);
  v = mod2pi(e.phi - t + u);
  return t >= -kZero && u <= kZero;
}

bool lpRupLumRm(const End& e, double& t, double& u, double& v) {
  double xi = e.x + e.sinPhi, eta = e.y - 1.0 - e.cosPhi, rho = 0.25 * (2.0 + std::sqrt(xi * xi + eta * eta));
  // rho above 1, a centre distance over 2, has no acos. Distance 0 gives rho 0.5 and u = pi/3;
  // cccc drives the inner arcs as u and -u.
  if (rho > 1.0) return false;
  u = std::acos(rho);
  tauOmega(u, -u, xi, eta, e.phi, t, v);
  return t >= -kZero && v <= kZero;
}

bool lpRumLumRp(const End& e, double& t, double& u, double& v) {
  double xi = e.x + e.sinPhi, eta = e.y - 1.0 - e.cosPhi, rho = (20.0 - xi * xi - eta * eta) / 16.0;
  if (rho < 0.0 || rho > 1.0) return false;
  u = -std::acos(rho);
  if (u < -kHalfPi) return false;
  tauOmega(u, u, xi, eta, e.phi, t, v);
  return t >= -kZero && v >= -kZero;
}

bool lpRmSmLm(const End& e, double& t, double& u, double& v) {
  double xi = e.x - e.sinPhi, eta = e.y - 1.0 + e.cosPhi, rho, theta;
  polar(xi, eta, rho, theta);
  if (rho < 2.0) return false;
  double r = std::sqrt(rho * rho - 4.0);
  // The second arc is a fixed quarter turn in reverse, supplied by ccsc. The straight must be in
  // reverse too: r = 3 gives u = -1.
  u = 2.0 - r;
  t = mod2pi(theta + std::atan2(r, -2.0));
  v = mod2pi(e.phi - kHalfPi - t);
  return t >= -kZero && u <= kZero && v <= kZero;
}

bool lpRmSmRm(const End& e, double& t, double& u, double& v) {
  double xi = e.x + e.sinPhi, eta = e.y - 1.0 - e.cosPhi, rho, theta;
  polar(-eta, xi, rho, theta);
  if (rho < 2.0) return false;
  t = theta;
  u = 2.0 - rho;
  v = mod2pi(t + kHalfPi - e.phi);
  return t >= -kZero && u <= kZero && v <= kZero;
}

bool lpRmSLmRp(const End& e, double& t, double& u, double& v) {
  double xi = e.x + e.sinPhi, eta = e.y - 1.0 - e.cosPhi, rho, theta;
  polar(xi, eta, rho, theta);
  if (rho < 2.0) return false;
  // With rho squared at 29 the straight is 4 - 5 = -1; below 20 it would be forwards and is
  // refused.
  u = 4.0 - std::sqrt(rho * rho - 4.0);
  if (u > kZero) return false;
  t = mod2pi(std::atan2((4.0 - u) * xi - 2.0 * eta, -2.0 * xi + (u - 4.0) * eta));
  v = mod2pi(t - e.phi);
  return t >= -kZero && v >= -kZero;
}

// The four symmetric uses of one formula: as is, time-flipped, reflected, and both.
template <typename F, typename Emit>
void symmetric(F formula, const End& e, Emit emit) {
  double t, u, v;
  // The outputs may be written even when a formula fails, so they are read only on true. The sine
  // changes sign with phi and the cosine does not, which spares new trigonometry.
  if (formula(e, t, u, v)) emit(t, u, v, false, false);
  if (formula(End{-e.x, e.y, -e.phi, -e.sinPhi, e.cosPhi}, t, u, v)) emit(t, u, v, true, false);
  if (formula(End{e.x, -e.y, -e.phi, -e.sinPhi, e.cosPhi}, t, u, v)) emit(t, u, v, false, true);
  if (formula(End{-e.x, -e.y, e.phi, e.sinPhi, e.cosPhi}, t, u, v)) emit(t, u, v, true, true);
}

// The same end seen from the end: for families solved by driving the word back to front.
End backwards(const End& e) {
  return {e.x * e.cosPhi + e.y * e.sinPhi, e.x * e.sinPhi - e.y * e.cosPhi, e.phi, e.sinPhi, e.cosPhi};
}

void csc(const End& e, Collector& c) {
  symmetric(lpSpLp, e, [&](double t, double u, double v, bool f, bool m) { c.add({L, S, L}, {t, u, v}, f, m); });
  symmetric(lpSpRp, e, [&](double t, double u, double v, bool f, bool m) { c.add({L, S, R}, {t, u, v}, f, m); });
}

void ccc(const End& e, Collector& c) {
  symmetric(lpRmL, e, [&](double t, double u, double v, bool f, bool m) { c.add({L, R, L}, {t, u, v}, f, m); });
  symmetric(lpRmL, backwards(e), [&](double t, double u, double v, bool f, bool m) {
    c.add({L, R, L}, {v, u, t}, f, m);
  });
}

void cccc(const End& e, Collector& c) {
  symmetric(lpRupLumRm, e, [&](double t, double u, double v, bool f, bool m) {
    c.add({L, R, L, R}, {t, u, -u, v}, f, m);
  });
  symmetric(lpRumLumRp, e, [&](double t, double u, double v, bool f, bool m) {
    c.add({L, R, L, R}, {t, u, u, v}, f, m);
  });
}

void ccsc(const End& e, Collector& c) {
  symmetric(lpRmSmLm, e, [&](double t, double u, double v, bool f, bool m) {
    c.add({L, R, S, L}, {t, -kHalfPi, u, v}, f, m);
  });
  symmetric(lpRmSmRm, e, [&](double t, double u, double v, bool f, bool m) {
    c.add({L, R, S, R}, {t, -kHalfPi, u, v}, f, m);
  });
  // These words are solved from the far end, so turns and lengths are emitted in the opposite
  // order.
  End b = backwards(e);
  symmetric(lpRmSmLm, b, [&](double t, double u, double v, bool f, bool m) {
    c.add({L, S, R, L}, {v, u, -kHalfPi, t}, f, m);
  });
  symmetric(lpRmSmRm, b, [&](double t, double u, double v, bool f, bool m) {
    c.add({R, S, R, L}, {v, u, -kHalfPi, t}, f, m);
  });
}

void ccscc(const End& e, Collector& c) {
  symmetric(lpRmSLmRp, e, [&](double t, double u, double v, bool f, bool m) {
    c.add({L, R, S, L, R}, {t, -kHalfPi, u, -kHalfPi, v}, f, m);
  });
}

void solve(const Pose& from, const Pose& to, double radius, Collector& collect) {
  // Our ground frame maps onto the normalised one with z as x and x as y: both turn the same way.
  double dz = to.z - from.z, dx = to.x - from.x, c = std::cos(from.heading), s = std::sin(from.heading);
  double phi = wrapAngle(to.heading - from.heading);
  // Turns the displacement into the start's heading and divides by the radius: from heading 0 with
  // radius 5, an end 10 ahead and 5 to the left becomes x = 2, y = 1.
  End e{(dz * c + dx * s) / radius, (-dz * s + dx * c) / radius, phi, std::sin(phi), std::cos(phi)};
  csc(e, collect);
  ccc(e, collect);
  cccc(e, collect);
  ccsc(e, collect);
  ccscc(e, collect);
}

}  // namespace

std::vector<std::vector<Move>> reedsSheppWords(const Pose& from, const Pose& to, double radius) {
  std::vector<Word> words;
  Collector collect(&words);
  solve(from, to, radius, collect);
  std::vector<std::vector<Move>> out;
  const double tolerance = 1e-6 * std::max(1.0, radius);
  for (const Word& w : words) {
    std::vector<Move> moves;
    for (int i = 0; i < w.count; ++i) {
      // Empty pieces are dropped, so a word can shrink to one straight, or to no moves when both
      // poses coincide.
      if (std::abs(w.lengths[i]) < kZero) continue;
      double k = w.turns[i] == S ? 0.0 : (w.turns[i] == L ? 1.0 : -1.0) / radius;
      moves.push_back({k, w.lengths[i] * radius});
    }
    // A word is kept only if it really arrives, in case a formula meets a corner case.
    Pose end = endOf({from, moves});
    if (std::abs(end.x - to.x) > tolerance || std::abs(end.z - to.z) > tolerance ||
        std::abs(wrapAngle(end.heading - to.heading)) > 1e-6)
      continue;
    // Words come out unsorted and may repeat: an end straight ahead is reached by L S L and its
    // mirror as the same straight.
    out.push_back(std::move(moves));
  }
  return out;
}

double reedsSheppLength(const Pose& from, const Pose& to, double radius) {
  Collector collect(nullptr);
  solve(from, to, radius, collect);
  return collect.shortest() * radius;
}

}  // namespace bay::levels
