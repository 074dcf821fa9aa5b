// The soak: the autopilots play every level of Park, Career and Checkpoint again and again in one
// process, as a long session would, and the resident memory is sampled after each lap. Memory
// that grows lap after lap is something kept per load that is never given back.
// Usage: bayline_soak [--minutes M] [--laps N] [--levels A-B] [--modes park,career,checkpoint]
//                     [--content DIR] [--data-dir DIR]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/subsystems.h"
#include "art/game_art.h"
#include "autopilot/career_autoplay.h"
#include "autopilot/checkpoint_autoplay.h"
#include "autopilot/park_autoplay.h"
#include "engine/host/engine.h"
#include "engine/host/engine_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/store/sqlite_store.h"
#include "game_registry.h"

namespace {

// A mode an autopilot plays: its name on the command line and the autopilot.
struct Mode {
  const char* name;
  int (*play)(bay::Engine&, int, std::ostream&);
};
const Mode kModes[] = {
    {"park", [](bay::Engine& e, int level, std::ostream& out) { return bay::runParkAutoplay(e, level, out); }},
    {"career", bay::runCareerAutoplay},
    {"checkpoint", bay::runCheckpointAutoplay}};

// The modes of a comma-separated list, in the order of kModes; empty if a name is unknown.
std::vector<const Mode*> parseModes(const std::string& list) {
  std::vector<const Mode*> out;
  std::stringstream in(list);
  std::vector<std::string> names;
  for (std::string name; std::getline(in, name, ',');) names.push_back(name);
  for (const std::string& name : names) {
    bool known = false;
    for (const Mode& m : kModes) known |= name == m.name;
    if (!known) return {};
  }
  for (const Mode& m : kModes)
    for (const std::string& name : names)
      if (name == m.name) {
        out.push_back(&m);
        break;
      }
  return out;
}

// Takes the second number of statm, the resident pages, and turns it into MiB: 25600 pages of 4096
// bytes give 100. If the file can't be opened or parsed the result is 0, which the growth figure
// at the end allows for.
double residentMiB() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  double minutes = 60.0;
  long maxLaps = 0;  // 0: until the time is up
  int first = 1, last = 40;
  std::string content = "content", dataDir, modeList = "park,career,checkpoint";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "bayline_soak: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--minutes") {
      minutes = std::atof(next().c_str());
    } else if (a == "--laps") {
      maxLaps = std::atol(next().c_str());
    } else if (a == "--levels") {
      std::string r = next();
      if (std::sscanf(r.c_str(), "%d-%d", &first, &last) != 2 || first < 1 || last > 40 || first > last) {
        std::cerr << "bayline_soak: --levels expects A-B within 1-40, got \"" << r << "\"\n";
        return 2;
      }
    } else if (a == "--modes") {
      modeList = next();
    } else if (a == "--content") {
      content = next();
    } else if (a == "--data-dir") {
      dataDir = next();
    } else {
      std::cerr << "bayline_soak: unknown option \"" << a << "\"\n";
      return 2;
    }
  }
  const std::vector<const Mode*> modes = parseModes(modeList);
  if (modes.empty()) {
    std::cerr << "bayline_soak: --modes expects park, career and checkpoint, comma-separated, got \"" << modeList
              << "\"\n";
    return 2;
  }
  if (dataDir.empty()) {
    char pattern[] = "/tmp/bayline-soak-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    dataDir = pattern;
  }

  bay::Log log;
  log.setEchoToStderr(false);
  std::unique_ptr<bay::SqliteStore> store = bay::SqliteStore::open(dataDir + "/settings.db", log);
  bay::Registry registry;
  bay::registerEngineTypes(registry);
  bay::registerGame(registry);
  bay::Engine::Options options;
  options.contentDir = content;
  bay::PhysicsWorld physics;
  auto engine = std::make_unique<bay::Engine>(options, registry, log, store.get());
  bay::startGame(engine->publisher());
  bay::Subsystems::Options parts;
  parts.physics = &physics;
  parts.ui = true;
  parts.dataDir = dataDir;
  auto subsystems = std::make_unique<bay::Subsystems>(*engine, parts);
  bay::registerGameArt(engine->audio());

  const auto start = std::chrono::steady_clock::now();
  auto elapsedMin = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60;
  };
  std::vector<double> samples;
  long loads = 0, wins = 0;
  std::string playing;
  for (const Mode* mode : modes) playing += (playing.empty() ? "" : ", ") + std::string(mode->name);
  std::printf("soak: %s levels %d-%d, %.1f min, rss at start %.1f MiB\n", playing.c_str(), first, last, minutes,
              residentMiB());
  for (long lap = 1; maxLaps == 0 || lap <= maxLaps; ++lap) {
    for (const Mode* mode : modes)
      for (int level = first; level <= last; ++level) {
        std::ostringstream out;
        const bool won = mode->play(*engine, level, out) == 0;
        wins += won;
        ++loads;
        if (!won) std::printf("soak: lap %ld, %s", lap, out.str().c_str());  // the autopilot's own line
      }
    samples.push_back(residentMiB());
    // The log keeps its lines in memory (up to its cap), so its count is printed beside the rss.
    std::size_t logBytes = 0;
    for (const auto& l : log.lines()) logBytes += l.text.capacity() + sizeof l;
    std::printf("soak: lap %ld, %ld loads, %ld won, %.1f min, rss %.1f MiB, log %zu lines (%.1f MiB)\n", lap, loads,
                wins, elapsedMin(), samples.back(), log.lines().size(), double(logBytes) / (1024.0 * 1024.0));
    std::fflush(stdout);
    if (maxLaps == 0 && elapsedMin() >= minutes) break;
  }
  const double base = samples.front(), end = samples.back();
  const double growth = base > 0 ? (end - base) / base * 100.0 : 0.0;
  std::printf("figure: soak_laps %zu laps\n", samples.size());
  std::printf("figure: soak_loads %ld loads\n", loads);
  std::printf("figure: soak_rss_after_first_lap %.1f MiB\n", base);
  std::printf("figure: soak_rss_last %.1f MiB\n", end);
  std::printf("figure: soak_rss_growth %.2f %%\n", growth);
  // With the modes taking turns the heap settles only in the second lap (each mode's scenes then
  // reuse what the others left): growth after that is what a leak would show.
  if (samples.size() >= 3) {
    const double settled = samples[1];
    std::printf("figure: soak_rss_after_second_lap %.1f MiB\n", settled);
    std::printf("figure: soak_rss_growth_after_second_lap %.2f %%\n", (end - settled) / settled * 100.0);
  }
  subsystems.reset();
  engine.reset();
  return 0;
}
