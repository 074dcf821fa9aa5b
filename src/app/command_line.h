// The command line of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bay {

struct CommandLine {
  bool help = false;
  bool helpScript = false;  // print the scenario commands' reference and exit
  bool markdown = false;    // with helpScript: as the doc's tables
  bool version = false;
  bool headless = false;
  bool verbose = false;    // stderr shows the diagnostic lines too, not only warnings and errors
  std::string script;      // scenario file (runs headless)
  std::string dataDir;     // empty: the user's data folder for the game
  std::string contentDir;  // empty: the content folder beside the program
  std::string channel;     // the publisher's channel information (JSON); empty: channel.json in the data folder
  std::string scene = "start";
  int width = 0, height = 0;            // 0: the mode's default size
  std::optional<std::uint64_t> frames;  // headless: stop after this many frames
  std::string screenshot;               // write a PNG of the last frame (--frames, default the first) and stop
  float renderScale = 1.0f;             // resolution of the 3D scene relative to the screen
  // The screen's safe area as a phone's cutout and bars would leave it: pixels kept clear at the
  // left, top, right and bottom edges.
  int safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
  float dpi = 0.0f;  // the screen's pixels per inch; 0: the display's own (96 headless)
  std::uint64_t seed = 1;
  // The system's preferred language as the game sees it ("" for none). Unset: the system's own
  // list in a window; headless runs, which must play the same everywhere, see none (English).
  std::optional<std::string> locale;
  int autoplayPark = 0;        // 1..40: the autopilot plays this Park level (runs headless); 0: none
  int autoplayCareer = 0;      // 1..40: the same for a Career level
  int autoplayCheckpoint = 0;  // 1..40: the same for a Checkpoint level
  bool tracePoses = false;     // with autoplayPark: print the car's pose hash after every frame
  std::string moreGamesUrl;    // the more-games catalogue's address for this run ("": the scene's)
  std::string promoUrl;        // the promotion record's address for this run ("": the scene's)
  bool bench = false;          // print the run's figures (bench_probe.h); windows run uncapped
  int benchPark = 0;           // with bench: go straight to this Park level and drive it back and forth
  // With bench: go straight to this mode's level ("park", "career", "checkpoint", "free", "drift",
  // "stunt"; the untimed modes have the one level 1) and drive it as benchPark does.
  std::string benchMode;
  int benchLevel = 0;
};

// Fills `out` from argv. On a wrong argument returns false with `error` set.
bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);
std::string usageText();

}  // namespace bay
