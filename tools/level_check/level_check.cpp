// level_check: proves every Park level can be won with 2 stars by a careful player.
// Usage: level_check [FILE] [--svg DIR] [--radius M] [--margin M] [--pass C,H,S,W,N] [--level N] [--count N]
// Exit status: 0 every level passes, 1 some level fails, 2 the data or the command line is bad.
#include <sys/stat.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "planner/level_checker.h"
#include "planner/level_data.h"
#include "planner/level_svg.h"

using namespace bay::levels;

namespace {

// Args starts with this count, so main refuses a file holding any other number of levels unless
// --count says otherwise.
constexpr int kGameLevels = 40;

// %g drops trailing zeros, so 2.0 prints as "2" and 0.25 as "0.25".
std::string number(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

// Keeps the field order parsePass reads, so a pass shown in the help can be given back to --pass.
// The node limit goes through to_string because %g would turn 1000000 into 1e+06.
std::string passText(const SearchPass& p) {
  return number(p.cellSize) + "," + std::to_string(p.headingCells) + "," + number(p.step) + "," + number(p.weight) +
         "," + std::to_string(p.maxExpansions);
}

// The radius, margin and passes come from a fresh CheckOptions and follow its defaults. The file
// path and the 40 are plain text, to be kept in step with Args by hand.
std::string usage() {
  const CheckOptions defaults;
  std::string passes;
  for (const SearchPass& p : defaults.planner.passes)
    passes += "\n                 " + passText(p) + (p.improve ? " (for a quicker drive once one is found)" : "");
  return "usage: level_check [FILE] [options]\n"
         "  FILE         the levels (default tools/content_gen/park_levels/levels.json)\n"
         "  --svg DIR    write a top-down picture of each level and its drive to DIR/level_NN.svg\n"
         "               (DIR is made if missing)\n"
         "  --radius M   the car's smallest turning radius at the rear axle (default " +
         number(defaults.car.turnRadius) +
         ")\n"
         "  --margin M   clearance kept round the car's body (default " +
         number(defaults.planner.margin) +
         ")\n"
         "  --pass C,H,S,W,N\n"
         "               search once only, with cells of C metres and H headings, moves S metres\n"
         "               long, the guide weighted W and at most N nodes; by default, in turn:" +
         passes +
         "\n"
         "  --level N    check only level N\n"
         "  --count N    levels the file must hold, 0 for any (default 40, as in the game)\n";
}

// An empty svgDir means no pictures, an unset only means every level, and a count of 0 accepts a
// file of any size.
struct Args {
  std::string file = "tools/content_gen/park_levels/levels.json";
  std::string svgDir;
  std::optional<int> only;
  int count = kGameLevels;
  CheckOptions options;
};

// Being noreturn, it lets the parsers below go on as if their input were good, with no error value
// to pass back.
[[noreturn]] void usageError(const std::string& what) {
  std::cerr << "level_check: " << what << "\n" << usage();
  std::exit(2);
}

double numberArg(const std::string& flag, const char* text, double lo, double hi) {
  char* end = nullptr;
  double v = std::strtod(text, &end);
  // The end pointer catches text with no number ("abc") and text with a tail ("2m"). The range
  // test is written as a negation so that NaN, which fails every comparison, is refused too.
  if (end == text || *end != '\0' || !(v >= lo && v <= hi))
    usageError(flag + " needs a number from " + number(lo) + " to " + number(hi) + ", got \"" + text + "\"");
  return v;
}

// Goes through numberArg, so "1e2" is accepted as 100 while "2.5" is refused, since int(2.5) is 2.
// The range is checked first, which keeps the cast to int within bounds.
int intArg(const std::string& flag, const char* text, int lo, int hi) {
  double v = numberArg(flag, text, lo, hi);
  if (v != double(int(v))) usageError(flag + " needs a whole number, got \"" + std::string(text) + "\"");
  return int(v);
}

SearchPass parsePass(const char* text) {
  SearchPass p;
  char tail = 0;
  long n = 0;
  // The extra %c only matches if something follows the fifth number: "0.25,72,0.5,2,400000"
  // converts 5 items, the same with an "x" on the end converts 6. Too few items stop the test
  // before any unset field is looked at.
  if (std::sscanf(text, "%lf,%d,%lf,%lf,%ld%c", &p.cellSize, &p.headingCells, &p.step, &p.weight, &n, &tail) != 5 ||
      p.cellSize < 0.05 || p.cellSize > 2.0 || p.headingCells < 8 || p.headingCells > 720 || p.step < 0.1 ||
      p.step > 5.0 || p.weight < 1.0 || p.weight > 10.0 || n < 1)
    usageError(std::string("--pass needs cell,headings,step,weight,nodes such as 0.25,72,0.5,2,400000; got \"") + text +
               "\"");
  p.maxExpansions = n;
  return p;
}

// Options may come in any order, and one given twice keeps its last value.
Args parseArgs(int argc, char** argv) {
  Args a;
  bool fileGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Moves the loop's own i on, so the value isn't read again as an option. It takes whatever
    // comes next, even with a leading dash: "--margin -1" reaches numberArg and fails on its
    // range.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) usageError(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::cout << usage();
      std::exit(0);
    } else if (arg == "--svg") {
      a.svgDir = value();
    } else if (arg == "--radius") {
      a.options.car.turnRadius = numberArg(arg, value(), 2.0, 20.0);
    } else if (arg == "--margin") {
      a.options.planner.margin = numberArg(arg, value(), 0.0, 1.0);
    } else if (arg == "--pass") {
      // Replaces the whole default list, so just this one search is run.
      a.options.planner.passes = {parsePass(value())};
    } else if (arg == "--level") {
      // The real upper limit depends on the file, so main checks it after loading.
      a.only = intArg(arg, value(), 0, 100000);
    } else if (arg == "--count") {
      a.count = intArg(arg, value(), 0, 100000);
    } else if (!arg.empty() && arg[0] == '-') {
      usageError("unknown option " + arg);
    } else if (fileGiven) {
      usageError("one levels file only; also got \"" + arg + "\"");
    } else {
      a.file = arg;
      fileGiven = true;
    }
  }
  return a;
}

// The width is a minimum: a longer number is printed whole and pushes the rest of its row to the
// right.
std::string fixed(double v, int width, int decimals = 1) {
  char b[64];
  std::snprintf(b, sizeof b, "%*.*f", width, decimals, v);
  return b;
}

// Cuts or fills to exactly width bytes, with "~" marking a cut. Width must be at least 1, as the
// mark takes one place.
std::string padded(std::string s, std::size_t width) {
  if (s.size() > width) s = s.substr(0, width - 1) + "~";
  return s + std::string(width - s.size(), ' ');
}

// A file that can't be opened leaves the stream failed, so the write does nothing and the result
// is false.
bool writeSvg(const std::string& dir, const Level& level, const Lot& lot, const LevelReport& report,
              const CheckOptions& options) {
  char name[32];
  std::snprintf(name, sizeof name, "/level_%02d.svg", level.index);
  std::ofstream out(dir + name);
  out << levelSvg(level, lot, report, options);
  return bool(out);
}

}  // namespace

// A failing level is counted and the run goes on; bad data, bad arguments or an unwritable picture
// end it at once with 2.
int main(int argc, char** argv) {
  Args args = parseArgs(argc, argv);
  LevelSet set;
  try {
    set = loadLevelSet(args.file);
  } catch (const LevelDataError& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
  if (args.count > 0 && int(set.levels.size()) != args.count) {
    std::cerr << args.file << ": holds " << set.levels.size() << " levels; the game has " << args.count << "\n";
    return 2;
  }
  // The loader insists that a level's index is its place in the file, so a number below the size
  // matches exactly one level in the loop.
  if (args.only && *args.only >= int(set.levels.size()))
    usageError("--level " + std::to_string(*args.only) + ": the file has levels 0 to " +
               std::to_string(set.levels.size() - 1));
  if (!args.svgDir.empty()) {
    struct stat st {};
    // The result of mkdir is ignored because the second stat settles it, whether the folder was
    // there, was just made, or the name belongs to a plain file. Doing this before the searches
    // makes a bad folder fail early.
    if (::stat(args.svgDir.c_str(), &st) != 0) ::mkdir(args.svgDir.c_str(), 0755);
    if (::stat(args.svgDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
      usageError("--svg " + args.svgDir + ": not a folder and can't be made");
  }

  std::printf(
      "%s: turning radius %.2f m, margin %.2f m; times for %.1f m/s forwards, %.1f m/s in reverse, %.0f s a direction "
      "change\n\n",
      args.file.c_str(), args.options.car.turnRadius, args.options.planner.margin, args.options.driver.forwardSpeed,
      args.options.driver.reverseSpeed, args.options.driver.directionChangeTime);
  std::printf("level  %-30s  result   path m  changes  est s  limit  needs  3* spare  2* spare  search\n", "title");
  int failed = 0;
  double totalSeconds = 0.0;
  for (const Level& level : set.levels) {
    if (args.only && level.index != *args.only) continue;
    auto t0 = std::chrono::steady_clock::now();
    LevelReport r = checkLevel(level, set.lot, args.options);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    totalSeconds += seconds;
    // SHORT means a drive was found but the level still doesn't pass; FAIL means no drive was
    // found.
    const char* result = r.passes() ? "ok" : (r.found() ? "SHORT" : "FAIL");
    std::string line = fixed(level.index, 5, 0) + "  " + padded(level.title, 30) + "  " + padded(result, 6);
    if (r.found()) {
      line += fixed(r.summary.length, 8) + fixed(r.summary.directionChanges, 9, 0) + fixed(r.summary.estimatedTime, 7) +
              fixed(level.timer, 7, 0) + fixed(r.requiredTimer, 7) + fixed(r.threeStarSpare(), 10) +
              fixed(r.twoStarSpare(), 10);
    } else {
      // Fills the seven number columns above, 8 + 9 + 7 + 7 + 7 + 10 + 10 = 58, so the search
      // column stays in line.
      line += std::string(58, ' ');
    }
    line += "  " + std::to_string(r.plan.expansions) + " nodes, " + fixed(seconds, 0, 2) + " s";
    const auto& passes = args.options.planner.passes;
    // The sign is tested first because a negative pass can't index the list. An improving pass is
    // named as such even when it is also a later one.
    if (r.plan.pass >= 0 && passes[std::size_t(r.plan.pass)].improve)
      line += ", improved";
    else if (r.plan.pass > 0)
      line += ", finer search";
    if (r.plan.cutShort) line += " (stopped at its limit: maybe not the quickest)";
    std::printf("%s\n", line.c_str());
    if (!r.passes()) {
      ++failed;
      for (auto& p : r.problems) std::printf("       %s: %s\n", levelName(level).c_str(), p.c_str());
      // Skipped when problems were listed, as those already explain the missing drive.
      if (r.problems.empty() && !r.found())
        std::printf("       %s: no drive into the bay (%s)\n", levelName(level).c_str(), statusName(r.plan.status));
      if (r.found())
        std::printf(
            "       %s: timer %.0f s is below the %.1f s a careful player needs for 2 stars with room to spare\n",
            levelName(level).c_str(), level.timer, r.requiredTimer);
    }
    // Comes after the report, so failing levels get a picture too.
    if (!args.svgDir.empty() && !writeSvg(args.svgDir, level, set.lot, r, args.options)) {
      std::cerr << "level_check: can't write a picture into " << args.svgDir << "\n";
      return 2;
    }
  }
  std::printf("\n%s: %d of %zu levels fail (%.1f s)\n", failed ? "FAILED" : "all levels pass", failed,
              args.only ? std::size_t(1) : set.levels.size(), totalSeconds);
  // The count itself can't be the exit status: two failing levels would look like bad data.
  return failed ? 1 : 0;
}
