/*
 * Draws one level and its check result as an SVG text. The view is framed first, because every
 * later coordinate goes through it, and the pieces are then written from back to front: ground,
 * walls, bay, obstacles, drive, cars and captions. The drive is replayed move by move from the
 * start pose, with each piece beginning where the last one ended. Levels without a found drive are
 * still drawn, with the car at its start and the reason in the header.
 */
#include "planner/level_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace bay::levels {

namespace {

constexpr double kScale = 16.0;  // pixels per metre
constexpr double kHeader = 64.0;

// Seen from above with +Z up the page, so a car starting at heading 0 drives up; +X is then on
// the left.
struct View {
  Vec2 min, max;
  // Mirrored, since +X points left: with `max.x` = 20, a point at x = 17.5 lands 2.5 m or 40
  // pixels from the left edge.
  double sx(double x) const { return (max.x - x) * kScale; }
  // SVG's y grows downwards, so z is flipped as well, and the header strip pushes the drawing
  // down.
  double sy(double z) const { return kHeader + (max.z - z) * kScale; }
  double width() const { return (max.x - min.x) * kScale; }
  double height() const { return kHeader + (max.z - min.z) * kScale; }
};

// One decimal, a tenth of a pixel for coordinates, keeps the file small.
std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

std::string points(const View& v, const Vec2* p, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? " " : "") + num(v.sx(p[i].x)) + "," + num(v.sy(p[i].z));
  return s;
}

std::string polygon(const View& v, const Box& b, const std::string& style) {
  Vec2 c[4];
  corners(b, c);
  return "<polygon points=\"" + points(v, c, 4) + "\" " + style + "/>\n";
}

// Covers the characters that matter in element text. Quotes are left alone, so the result is not
// fit for use inside an attribute.
std::string escaped(const std::string& t) {
  std::string s;
  for (char ch : t) {
    if (ch == '<')
      s += "&lt;";
    else if (ch == '>')
      s += "&gt;";
    else if (ch == '&')
      s += "&amp;";
    else
      s += ch;
  }
  return s;
}

std::string obstacleSvg(const View& v, const Obstacle& o) {
  Shape s = o.shape();
  if (s.isDisc) {
    // Two colours are enough here: the disc kinds are cone and bollard.
    const char* fill = o.kind == ObstacleKind::cone ? "#FF7A1A" : "#F4C430";
    return "<circle cx=\"" + num(v.sx(s.disc.centre.x)) + "\" cy=\"" + num(v.sy(s.disc.centre.z)) + "\" r=\"" +
           num(s.disc.radius * kScale) + "\" fill=\"" + fill + "\" stroke=\"#FFFFFF\" stroke-width=\"1.5\"/>\n";
  }
  switch (o.kind) {
    case ObstacleKind::barrier:
      return polygon(v, s.box, "fill=\"#D83A34\" stroke=\"#FFFFFF\" stroke-width=\"2\" stroke-dasharray=\"6 4\"");
    case ObstacleKind::parkedCar: {
      Box glass = s.box;
      // Only the half extents change, so the glass keeps the car's centre and heading. It has to
      // be written second to appear on top.
      glass.half = {s.box.half.x * 0.8, s.box.half.z * 0.45};
      return polygon(v, s.box, "fill=\"#C9D6DF\" stroke=\"#7A8A99\" stroke-width=\"1.5\"") +
             polygon(v, glass, "fill=\"#52606D\"");
    }
    case ObstacleKind::kerb:
      return polygon(v, s.box, "fill=\"#C0392B\" stroke=\"#D9D9D9\" stroke-width=\"2\" stroke-dasharray=\"8 8\"");
    case ObstacleKind::planter: return polygon(v, s.box, "fill=\"#6AA84F\" stroke=\"#8A6E4B\" stroke-width=\"2\"");
    case ObstacleKind::pillar: return polygon(v, s.box, "fill=\"#8E8A83\" stroke=\"#5E5A54\" stroke-width=\"1.5\"");
    default: return polygon(v, s.box, "fill=\"#B8B4AC\" stroke=\"#77736C\" stroke-width=\"1.5\"");
  }
}

std::string carSvg(const View& v, const CarSpec& car, const Pose& rear, const std::string& colour, double opacity) {
  Box body = car.body(rear);
  // A wedge on the bonnet shows which way the car faces.
  Vec2 f = forwardOf(rear.heading), l = leftOf(rear.heading), c = body.centre;
  // For a car 4 m long the tip lies 1.8 m ahead of the centre and the base 0.6 m ahead, inside the
  // outline.
  Vec2 tip[3] = {c + f * (car.length * 0.45), c + f * (car.length * 0.15) + l * (car.width * 0.3),
                 c + f * (car.length * 0.15) - l * (car.width * 0.3)};
  std::string o = "opacity=\"" + num(opacity) + "\"";
  return polygon(v, body, "fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"2.5\" " + o) + "<polygon points=\"" +
         points(v, tip, 3) + "\" fill=\"" + colour + "\" " + o + "/>\n";
}

}  // namespace

std::string levelSvg(const Level& level, const Lot& lot, const LevelReport& report, const CheckOptions& options) {
  const CarSpec& car = options.car;
  // Built with no padding, as only its start pose and the tight bounds of the pieces are wanted
  // here.
  ParkProblem problem = problemFor(level, lot, car, 0.0);
  // Without a found drive the path is the start pose with no moves, so the code below needs no
  // separate case.
  DrivePath path = report.found() ? report.plan.path : DrivePath{problem.start, {}};
  std::vector<Pose> samples = samplePoses(path, 0.25);

  // Frame the level's pieces and the drive, with a little asphalt round them.
  Vec2 lo = problem.areaMin, hi = problem.areaMax;
  // The drive may swing outside the pieces' bounds, so every sampled centre claims 3 m on each
  // side, leaving room for the car's body.
  for (const Pose& p : samples) {
    Vec2 c = car.centreOf(p);
    lo = {std::min(lo.x, c.x - 3.0), std::min(lo.z, c.z - 3.0)};
    hi = {std::max(hi.x, c.x + 3.0), std::max(hi.z, c.z + 3.0)};
  }
  double pad = 3.0, h = lot.halfSize + lot.wallThickness;
  // Cut at the wall's outer face, so the wall can show but no empty ground beyond it.
  View v{{std::max(-h, lo.x - pad), std::max(-h, lo.z - pad)}, {std::min(h, hi.x + pad), std::min(h, hi.z + pad)}};
  double minWidth = 34.0;  // room for the header's text
  // Done after the cut, so a narrow level may show ground past the wall. A 20 m view gains 7 m on
  // each side and ends up 34 m or 544 pixels wide.
  if (v.max.x - v.min.x < minWidth) {
    double grow = (minWidth - (v.max.x - v.min.x)) / 2.0;
    v.min.x -= grow;
    v.max.x += grow;
  }

  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num(v.width()) << "\" height=\"" << num(v.height())
    << "\" font-family=\"sans-serif\">\n";
  s << "<rect width=\"100%\" height=\"100%\" fill=\"#1C2430\"/>\n";
  s << "<rect x=\"0\" y=\"" << kHeader << "\" width=\"" << num(v.width()) << "\" height=\"" << num(v.height() - kHeader)
    << "\" fill=\"#3B3F45\"/>\n";
  for (const Shape& w : lot.walls()) s << polygon(v, w.box, "fill=\"#B8B4AC\"");

  Box bay = level.bay.outline();
  s << polygon(v, bay, "fill=\"#39D353\" fill-opacity=\"0.18\" stroke=\"#39D353\" stroke-width=\"3\"");
  // Heading 0 even when the bay is turned, because the win test runs along the world axes. The
  // square is 1.6 m wide.
  Box win{level.bay.centre, {kWinHalf, kWinHalf}, 0.0};
  s << polygon(v, win, "fill=\"none\" stroke=\"#F2F2F2\" stroke-width=\"1.2\" stroke-dasharray=\"4 3\"");
  for (const Obstacle& o : level.obstacles) s << obstacleSvg(v, o);

  // The drive: the path of the car's centre, one polyline per direction.
  Pose at = path.start;
  for (const Move& m : path.moves) {
    // A path of just this move, so that each move gets its own polyline and can carry its
    // direction's colour and dash pattern.
    DrivePath piece{at, {m}};
    std::string pts;
    for (const Pose& p : samplePoses(piece, 0.25)) {
      Vec2 c = car.centreOf(p);
      pts += num(v.sx(c.x)) + "," + num(v.sy(c.z)) + " ";
    }
    bool fwd = m.length > 0;
    s << "<polyline points=\"" << pts << "\" fill=\"none\" stroke=\"" << (fwd ? "#2E9BFF" : "#F4C430")
      << "\" stroke-width=\"3\"" << (fwd ? "" : " stroke-dasharray=\"7 4\"") << "/>\n";
    // Carries the pose forward. Without it every piece would be drawn from the start.
    at = endOf(piece);
  }
  std::vector<Pose> stops = turningPoints(path);
  // Leaves out the last stop. Writing the test as `i + 1 < size()` also copes with an empty list,
  // where `size() - 1` would wrap round to a huge number.
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) s << carSvg(v, car, stops[i], "#F2F2F2", 0.45);
  s << carSvg(v, car, path.start, "#F2F2F2", 1.0);
  if (report.found()) s << carSvg(v, car, endOf(path), "#39D353", 1.0);

  // A 5 m scale bar in the bottom corner.
  double bx = 10.0, by = v.height() - 12.0;
  // 5 m at 16 pixels per metre makes the bar 80 pixels long.
  s << "<line x1=\"" << bx << "\" y1=\"" << by << "\" x2=\"" << bx + 5.0 * kScale << "\" y2=\"" << by
    << "\" stroke=\"#F2F2F2\" stroke-width=\"3\"/>\n<text x=\"" << bx << "\" y=\"" << by - 6
    << "\" fill=\"#F2F2F2\" font-size=\"12\">5 m"
    << "   (+Z up, +X left)</text>\n";

  s << "<text x=\"10\" y=\"26\" fill=\"#FFFFFF\" font-size=\"20\">" << level.index << ". " << escaped(level.title)
    << "</text>\n";
  std::string line;
  // Layout faults come first, because in that case no search was run and the plan's status says
  // nothing. Just the first fault is shown, as the header has room for one line.
  if (!report.problems.empty()) {
    line = "layout fault: " + report.problems.front();
  } else if (report.found()) {
    line = "path " + num(report.summary.length) + " m, " + std::to_string(report.summary.directionChanges) +
           " direction changes, about " + num(report.summary.estimatedTime) + " s of " + num(level.timer) + " s";
  } else {
    line = std::string("no drive found (") + statusName(report.plan.status) + ")";
  }
  // Green asks for more than a drive: a level whose drive was found but whose timer is below the
  // required limit is shown in red.
  s << "<text x=\"10\" y=\"50\" fill=\"" << (report.passes() ? "#39D353" : "#E5484D") << "\" font-size=\"14\">"
    << escaped(line) << "</text>\n";
  s << "</svg>\n";
  return s.str();
}

}  // namespace bay::levels
