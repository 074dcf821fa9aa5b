/*
 * Turns the program's arguments into a CommandLine in two stages. A loop reads the options from
 * left to right and checks each value on the spot; then a series of tests refuses combinations
 * that don't fit, which has to wait until the whole line is read. The first problem ends the parse
 * with false and a sentence in error, and out may by then hold the options read before it, so it
 * is meant for use only after true. The small parsers accept a value only if the whole text
 * matches.
 */
#include "app/command_line.h"

#include <charconv>
#include <cstdlib>

#include "platform/web_address.h"

namespace bay {

namespace {
// The usage text and the error messages spell out 40 themselves, so a change here has to be made
// there too.
constexpr std::uint64_t kLevels = 40;  // the buttons of each level list

// Decimal digits only: from_chars takes no leading space or sign, and a number too big for 64 bits
// comes back as an error. The pointer must reach the end of the text, so "12x" fails, though out
// already holds 12 by then; callers must not use out after false.
bool parseUnsigned(const std::string& s, std::uint64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// Splits at the first x, so "1280x720" gives 1280 and 720, while "1280x720x2" fails because
// "720x2" is not a number. The caller's w and h change only when both halves pass.
bool parseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  std::uint64_t a = 0, b = 0;
  if (!parseUnsigned(s.substr(0, x), a) || !parseUnsigned(s.substr(x + 1), b)) return false;
  // The range is tested while the numbers are still 64 bits wide, so the casts to int below can't
  // lose anything.
  if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
  w = int(a);
  h = int(b);
  return true;
}
// A number from lo to hi, the whole text of it.
bool parseNumberIn(const std::string& s, double lo, double hi, float& out) {
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  // The range is written as a negated test so that "nan", which strtod reads and which fails every
  // comparison, is refused too. An empty text would pass the end test as 0, so only the range
  // keeps it out: both callers' ranges start above 0.
  if (end != s.c_str() + s.size() || !(d >= lo && d <= hi)) return false;
  out = float(d);
  return true;
}
// "L,T,R,B": four whole numbers of pixels.
bool parseInsets(const std::string& s, CommandLine& out) {
  std::uint64_t v[4] = {};
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    // The first three numbers end at a comma and the last at the end of the text. In "80,0,80,0"
    // the pieces start at 0, 3, 5 and 8. A missing number leaves no comma to find, and a fifth one
    // leaves a comma inside the last piece; both fail.
    std::size_t comma = i < 3 ? s.find(',', start) : s.size();
    if (comma == std::string::npos || !parseUnsigned(s.substr(start, comma - start), v[i]) || v[i] > 16384)
      return false;
    // One past a comma is at most the length of the text, so the next substr can't throw; after a
    // trailing comma it yields an empty piece, which parseUnsigned refuses.
    start = comma + 1;
  }
  // Stored only after all four have passed, so a bad list leaves no half-set insets.
  out.safeLeft = int(v[0]), out.safeTop = int(v[1]), out.safeRight = int(v[2]), out.safeBottom = int(v[3]);
  return true;
}
}  // namespace

// Kept by hand beside the parser: a new option needs its lines here as well as its branch in
// parseCommandLine, and the ranges quoted here repeat the ones tested there.
std::string usageText() {
  return "usage: bayline [options]\n"
         "  --help               show this help and exit\n"
         "  --help-script        list the scenario commands (--script) and exit; with --markdown, as\n"
         "                       the command tables of docs/automation.md\n"
         "  --version            show the version and exit\n"
         "  --verbose            show every line of the log on stderr, and the libraries' start-up\n"
         "                       messages (by default stderr shows warnings and errors; the log\n"
         "                       file bayline.log in the data folder has every line)\n"
         "  --headless           run without a window (fixed frame time, seeded random numbers)\n"
         "  --script FILE        run the scenario FILE headless and exit with its result\n"
         "                       (0 passed, 1 an expectation failed, 2 the scenario does not parse)\n"
         "  --data-dir DIR       keep settings and the log in DIR instead of the user's data folder\n"
         "  --size WxH           screen size in pixels (window: 1280x720, headless: 1920x1080)\n"
         "  --frames N           headless, or with --screenshot: stop after N frames\n"
         "  --screenshot FILE    write a PNG of the last frame to FILE and exit (with --headless:\n"
         "                       rendered offscreen at --size)\n"
         "  --render-scale S     draw the 3D scene at S (0.25 to 1) of the screen's resolution\n"
         "  --safe-area L,T,R,B  keep touch targets this many pixels clear of the left, top, right\n"
         "                       and bottom edges, as a phone's cutout and bars would\n"
         "  --dpi N              the screen's pixels per inch (touch targets are at least 9 mm;\n"
         "                       default: the display's, 96 headless)\n"
         "  --scene NAME         the first scene (default: start)\n"
         "  --content DIR        read scenes and templates from DIR\n"
         "  --channel FILE       the channel information the publisher stand-in answers (a JSON\n"
         "                       object, a regular file of at most 64 KiB: a missing one is an\n"
         "                       error; default: channel.json in the data folder, if there)\n"
         "  --seed N             seed of the random numbers (default 1)\n"
         "  --locale TAG         play as on a system whose language is TAG (zh-CN, zh-TW, fr, ...;\n"
         "                       \"\" for none): Chinese tags give the Chinese texts, others English.\n"
         "                       Default: the system's language in a window, none headless\n"
         "  --autoplay park N    the autopilot plays Park level N (1 to 40) headless and prints its\n"
         "                       result (exit 0 won, 1 lost or out of time)\n"
         "  --autoplay career N  the same for Career level N (1 to 40)\n"
         "  --autoplay checkpoint N  the same for Checkpoint level N (1 to 40)\n"
         "  --trace-poses        with --autoplay park: print \"frame N hash H\", the car's pose hash\n"
         "                       after every frame, to find where two builds' drives differ\n"
         "  --more-games-url URL the address of the more-games catalogue for this run (the shipped\n"
         "                       scenes name none; http or https with a host, as --promo-url)\n"
         "  --promo-url URL      fetch the promotion pop-up's record from URL in this run\n"
         "  --bench              print figures as \"bench: NAME VALUE UNIT\" lines: when each scene\n"
         "                       first showed, its frame rate and cost, draw calls, memory; the\n"
         "                       window's frames are not held to the display's rate\n"
         "  --bench-park N       with --bench: start in Park level N (1 to 40) and drive the car\n"
         "                       forwards and back (the level's clock stopped)\n"
         "  --bench-level MODE N with --bench: the same in any mode's level: park N, career N,\n"
         "                       checkpoint N (1 to 40), free 1, drift 1 or stunt 1\n";
}

// Reading starts at index 0, so args must not include the program's own name. Options that aren't
// given leave their fields as the caller's CommandLine had them, and a repeated option overwrites
// its earlier value.
bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The word after an option is its value, unless it is the next option: a forgotten value
    // must not swallow it.
    auto value = [&](std::string& into) {
      // The index moves on only when a value is taken, so the loop's own increment then steps past
      // it. An empty word counts as missing.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a value";
        return false;
      }
      // Only a double dash marks an option here: "-1" is taken as a value and left to the number
      // parser to refuse.
      if (args[i + 1].starts_with("--")) {
        error = a + " needs a value, not the option \"" + args[i + 1] + "\"";
        return false;
      }
      into = args[++i];
      return true;
    };
    // Downloads take only these; saying so here beats a warning in the log once the menu is up.
    auto webAddress = [&](std::string& into) {
      if (!value(into)) return false;
      // An empty answer means the address is accepted; otherwise the answer is the reason, which
      // ends the message.
      if (!webAddressRefusal(into).empty()) {
        error = a + " expects an http:// or https:// address, got \"" + into + "\": " + webAddressRefusal(into);
        return false;
      }
      return true;
    };
    // Holds the text of values that must be parsed before they are stored; the plain text options
    // write straight to their field.
    std::string v;
    if (a == "--help" || a == "-h")
      out.help = true;
    else if (a == "--help-script")
      out.helpScript = true;
    else if (a == "--markdown")
      out.markdown = true;
    else if (a == "--version")
      out.version = true;
    else if (a == "--headless")
      out.headless = true;
    else if (a == "--verbose")
      out.verbose = true;
    else if (a == "--script") {
      if (!value(out.script)) return false;
    } else if (a == "--data-dir") {
      if (!value(out.dataDir)) return false;
    } else if (a == "--content") {
      if (!value(out.contentDir)) return false;
    } else if (a == "--channel") {
      if (!value(out.channel)) return false;
    } else if (a == "--scene") {
      if (!value(out.scene)) return false;
    } else if (a == "--size") {
      if (!value(v)) return false;
      if (!parseSize(v, out.width, out.height)) {
        error = "--size expects WIDTHxHEIGHT, e.g. 1280x720, got \"" + v + "\"";
        return false;
      }
    } else if (a == "--frames") {
      if (!value(v)) return false;
      std::uint64_t n = 0;
      if (!parseUnsigned(v, n)) {
        error = "--frames expects a whole number, got \"" + v + "\"";
        return false;
      }
      // A given 0 differs from no --frames at all: the tests after the loop ask first whether
      // there is a value, then what it is.
      out.frames = n;
    } else if (a == "--screenshot") {
      if (!value(out.screenshot)) return false;
    } else if (a == "--render-scale") {
      if (!value(v)) return false;
      if (!parseNumberIn(v, 0.25, 1.0, out.renderScale)) {
        error = "--render-scale expects a number from 0.25 to 1, got \"" + v + "\"";
        return false;
      }
    } else if (a == "--safe-area") {
      if (!value(v)) return false;
      if (!parseInsets(v, out)) {
        error = "--safe-area expects LEFT,TOP,RIGHT,BOTTOM in whole pixels, e.g. 80,0,80,0, got \"" + v + "\"";
        return false;
      }
    } else if (a == "--dpi") {
      if (!value(v)) return false;
      if (!parseNumberIn(v, 50, 2000, out.dpi)) {
        error = "--dpi expects pixels per inch from 50 to 2000, got \"" + v + "\"";
        return false;
      }
    } else if (a == "--seed") {
      if (!value(v)) return false;
      if (!parseUnsigned(v, out.seed)) {
        error = "--seed expects a whole number, got \"" + v + "\"";
        return false;
      }
    } else if (a == "--promo-url") {
      if (!webAddress(out.promoUrl)) return false;
    } else if (a == "--locale") {
      // This option reads its word itself because value() refuses an empty one, so the test for a
      // following option is repeated here.
      if (i + 1 >= args.size()) {  // an empty tag is a value: a system that names no language
        error = "--locale needs a language tag, e.g. zh-CN, or \"\" for none";
        return false;
      }
      if (args[i + 1].starts_with("--")) {
        error = "--locale needs a language tag, not the option \"" + args[i + 1] + "\"";
        return false;
      }
      out.locale = args[++i];
    } else if (a == "--more-games-url") {
      if (!webAddress(out.moreGamesUrl)) return false;
    } else if (a == "--trace-poses") {
      out.tracePoses = true;
    } else if (a == "--bench") {
      out.bench = true;
    } else if (a == "--bench-park") {
      if (!value(v)) return false;
      std::uint64_t n = 0;
      // Level 0 must be refused, since a zero benchPark means "not given" in the tests after the
      // loop.
      if (!parseUnsigned(v, n) || n < 1 || n > kLevels) {
        error = "--bench-park expects a level number from 1 to 40, got \"" + v + "\"";
        return false;
      }
      out.benchPark = int(n);
    } else if (a == "--bench-level") {
      // This option takes two words, so they are looked at in place instead of through value(). A
      // missing mode becomes "", which matches no mode and leads to the error below.
      const std::string mode = i + 1 < args.size() ? args[i + 1] : "";
      const bool levelled = mode == "park" || mode == "career" || mode == "checkpoint";
      if (!levelled && mode != "free" && mode != "drift" && mode != "stunt") {
        error = i + 1 >= args.size()
                    ? "--bench-level needs a mode and a level: park N, career N, checkpoint N, free 1, drift 1 or stunt 1"
                    : "--bench-level knows park, career, checkpoint, free, drift and stunt, got \"" + mode + "\"";
        return false;
      }
      // Now i stands on the mode and args[i + 1] is the level. For "--bench-level career 7" the
      // second increment leaves i on "7", and the loop goes on after it.
      ++i;
      // Modes without a level list accept just 1, so "drift 2" is refused.
      const std::uint64_t most = levelled ? kLevels : 1;
      std::uint64_t n = 0;
      if (i + 1 >= args.size() || !parseUnsigned(args[i + 1], n) || n < 1 || n > most) {
        error = "--bench-level " + mode +
                (levelled ? " expects a level number from 1 to 40, got " : " has the one level 1, got ") +
                (i + 1 >= args.size() ? std::string("nothing") : "\"" + args[i + 1] + "\"");
        return false;
      }
      ++i;
      out.benchMode = mode;
      out.benchLevel = int(n);
    } else if (a == "--autoplay") {
      const std::string mode = i + 1 < args.size() ? args[i + 1] : "";
      // Pointing at the field to fill lets the three modes share one level check; null stands for
      // a missing or unknown mode.
      int* target = mode == "park"         ? &out.autoplayPark
                    : mode == "career"     ? &out.autoplayCareer
                    : mode == "checkpoint" ? &out.autoplayCheckpoint
                                           : nullptr;
      if (!target) {
        error =
            i + 1 >= args.size()
                ? "--autoplay needs a mode and a level: --autoplay park N, career N or checkpoint N"
                : "--autoplay plays only park, career and checkpoint levels: --autoplay park N, got \"" + mode + "\"";
        return false;
      }
      ++i;
      std::uint64_t n = 0;
      // The level is checked before anything is stored, and 0 is refused because a zero field
      // means that this autoplay wasn't asked for.
      if (i + 1 >= args.size() || !parseUnsigned(args[i + 1], n) || n < 1 || n > kLevels) {
        error = "--autoplay " + mode + " expects a level number from 1 to 40, got " +
                (i + 1 >= args.size() ? std::string("nothing") : "\"" + args[i + 1] + "\"");
        return false;
      }
      ++i;
      *target = int(n);
    } else {
      // Bare words end here, and so does "--size=800x600": a value has to be a word of its own.
      error = "unknown argument \"" + a + "\"";
      return false;
    }
  }
  // From here on options are tested against each other, after the loop, so their order on the
  // command line doesn't matter.
  if (out.benchPark && !out.bench) {
    error = "--bench-park goes only with --bench";
    return false;
  }
  if (out.benchLevel && !out.bench) {
    error = "--bench-level goes only with --bench";
    return false;
  }
  // Must come before --bench-park is folded into benchLevel below: after that both fields are set
  // for a plain --bench-park, and this test would refuse it.
  if (out.benchLevel && out.benchPark) {
    error = "--bench-park and --bench-level don't go together (--bench-level park N is --bench-park N)";
    return false;
  }
  // One option from here on: --bench-park N is --bench-level park N.
  if (out.benchPark) out.benchMode = "park", out.benchLevel = out.benchPark;
  if (out.bench && (!out.script.empty() || out.autoplayPark || !out.screenshot.empty())) {
    error = "--bench doesn't go with --script, --autoplay or --screenshot";
    return false;
  }
  if (out.tracePoses && !out.autoplayPark) {
    error = "--trace-poses goes only with --autoplay park";
    return false;
  }
  if (out.markdown && !out.helpScript) {
    error = "--markdown goes only with --help-script";
    return false;
  }
  // Even --frames 0 is refused here, because the test is whether a count was given.
  if ((out.autoplayPark || out.autoplayCareer || out.autoplayCheckpoint) &&
      (!out.script.empty() || !out.screenshot.empty() || out.frames)) {
    error = "--autoplay doesn't go with --script, --screenshot or --frames (it plays until the level ends)";
    return false;
  }
  // Set before the --frames test below, so a script with --frames 100 passes it without --headless
  // being typed.
  if (!out.script.empty() || out.autoplayPark || out.autoplayCareer || out.autoplayCheckpoint) out.headless = true;
  // A timed window stops after --frames too.
  if (out.frames && !out.headless && out.screenshot.empty() && !out.bench) {
    error = "--frames needs --headless or --screenshot";
    return false;
  }
  if (!out.screenshot.empty() && !out.script.empty()) {
    error =
        "--screenshot and --script don't go together (a scenario takes its screenshots with the screenshot command)";
    return false;
  }
  // With 0 frames there would be no last frame to write. Without --frames the screenshot is
  // allowed, since no count was given.
  if (!out.screenshot.empty() && out.frames && *out.frames == 0) {
    error = "--screenshot needs at least one frame";
    return false;
  }
  // On success error is left as the caller passed it.
  return true;
}

}  // namespace bay
