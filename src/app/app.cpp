#include "app/app.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/bench_drive.h"
#include "app/bench_probe.h"
#include "app/command_line.h"
#include "app/content_dir.h"
#include "app/data_dir.h"
#include "app/desktop_loop.h"
#include "app/subsystems.h"
#include "app/terminal_output.h"
#include "autopilot/career_autoplay.h"
#include "autopilot/checkpoint_autoplay.h"
#include "autopilot/park_autoplay.h"
#include "engine/automation/script_reference.h"
#include "engine/automation/script_runner.h"
#include "engine/core/access.h"
#include "engine/host/engine.h"
#include "engine/host/engine_registry.h"
#include "engine/input/sdl_input.h"
#include "engine/input/sdl_locales.h"
#include "engine/net/curl_web.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/services/android/android_publisher.h"
#include "engine/services/android/logcat_sink.h"
#include "engine/services/channel_file.h"
#include "engine/store/sqlite_store.h"
#include "game/art/game_art.h"
#include "game/game_registry.h"

#ifndef BAYLINE_VERSION
#define BAYLINE_VERSION "dev"
#endif

namespace bay {

namespace {

int runScript(Engine& engine, Subsystems& subsystems, const std::string& path) {
  // A folder opens like a file and reads as nothing: it is no scenario either.
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  if (in && !std::filesystem::is_directory(path, ec)) ss << in.rdbuf();
  if (!in || in.bad() || std::filesystem::is_directory(path, ec)) {
    std::cerr << "bayline: can't read scenario \"" << path << "\"\n";
    return 2;
  }
  ScriptRunner runner(engine, std::cout, std::cerr);
  Renderer& renderer = *subsystems.renderer();
  runner.setScreenshot([&renderer](const std::string& file) { return renderer.screenshot(file); });
  runner.setTransfersInFlight([&subsystems] { return subsystems.web().running(); });
  runner.setLoseContext([&renderer] {
    std::string why;
    return renderer.loseContext(why) ? std::string() : why;
  });
  return runner.run(ss.str(), path);
}

}  // namespace

int runApp(int argc, char** argv) {
  CommandLine cl;
  std::string error;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!parseCommandLine(args, cl, error)) {
    std::cerr << "bayline: " << error << "\n" << usageText();
    return 2;
  }
  if (cl.help) {
    std::cout << usageText();
    return 0;
  }
  if (cl.helpScript) {
    std::cout << (cl.markdown ? scriptReferenceMarkdown() : scriptReferenceText());
    return 0;
  }
  if (cl.version) {
    std::cout << "bayline " << BAYLINE_VERSION << "\n";
    return 0;
  }

  const bool windowed = !cl.headless && cl.script.empty();
  if (windowed && !displayReady()) return 1;

  // A channel file named on the command line must be there: a wrong one is a wrong command line.
  std::optional<std::string> channelText;
  if (!cl.channel.empty()) {
    channelText = readChannelText(cl.channel, error);
    if (!channelText) {
      std::cerr << "bayline: --channel " << error << "\n";
      return 2;
    }
  }

  std::string dataDir = resolveDataDir(cl.dataDir, error);
  if (dataDir.empty()) {
    std::cerr << "bayline: " << error << "\n";
    return 1;
  }
  Log log;
  setTerminalOutput(log, cl.verbose);
#ifdef __ANDROID__
  sendLogToLogcat(log);          // a phone has no stderr to read
  AndroidPublisher bridge(log);  // outlives the engine, whose frames and unloads reach it
#endif
  if (!log.openFile(dataDir + "/bayline.log")) log.warn("can't write the log file in " + dataDir);
  std::unique_ptr<SqliteStore> store = SqliteStore::open(dataDir + "/settings.db", log);

  Registry registry;
  registerEngineTypes(registry);
  registerGame(registry);
  if (!cl.moreGamesUrl.empty()) registry.addPreset("MoreGameController", "DownloadXMLURL", cl.moreGamesUrl);
  // The shipped scenes name no server: a run is pointed at one, as a scenario's preset would.
  if (!cl.promoUrl.empty()) registry.addPreset("CrossPromotion", "jsonRawURL", cl.promoUrl);
  if (cl.benchLevel) BenchDrive::stopTheClock(registry);
  Engine::Options options;
  options.contentDir = resolveContentDir(cl.contentDir, argc > 0 ? argv[0] : nullptr);
  options.seed = cl.seed;
  PhysicsWorld physics;  // outlives the engine: objects leave it as they go
  Engine engine(options, registry, log, store.get());
  if (auto channel = channelInfoSetting(channelText, cl.channel, dataDir, log))
    engine.publisher().setChannelInfo(*channel);
  startGame(engine.publisher());
  if (cl.locale)
    engine.setLocales(std::make_unique<FixedLocales>(cl.locale->empty() ? std::vector<std::string>{}
                                                                        : std::vector<std::string>{*cl.locale}));
  else if (windowed)
    engine.setLocales(std::make_unique<SdlLocales>());

  // Input, sound, drawing and the UI. A window reads SDL's input and plays sound; headless runs
  // are silent and take their input from the scenario, on a screen of --size (1920x1080).
  // The renderer draws every frame into the window; headless runs draw only for screenshots,
  // offscreen.
  Subsystems::Options parts;
  parts.physics = &physics;
  parts.sdlInput = windowed;
  parts.sound = windowed;
  parts.renderer.emplace();
  if (cl.width) parts.renderer->headlessSize = glm::ivec2(cl.width, cl.height);
  parts.renderer->contentDir = options.contentDir;
  parts.ui = true;
  parts.dataDir = dataDir;     // the game's caches live beside the settings
  parts.openLinks = windowed;  // headless runs record the links they would open
  Subsystems subsystems(engine, parts);
  if (!windowed && cl.width) InputFeed(engine.input()).setScreenSize(Vec2(float(cl.width), float(cl.height)));
  InputFeed(engine.input())
      .setSafeAreaInsets({float(cl.safeLeft), float(cl.safeTop), float(cl.safeRight), float(cl.safeBottom)});
  if (cl.dpi > 0) InputFeed(engine.input()).setDpi(cl.dpi);
  if (cl.dpi > 0 && subsystems.sdlInput()) subsystems.sdlInput()->keepDpi(cl.dpi);
  registerGameArt(engine.audio());  // the game's meshes and sounds, once the sound backend is chosen
#ifdef __ANDROID__
  // The activity's publisher service instead of the stand-in, bound once the sound backend has
  // reset the scene's services (docs/android.md).
  installAndroidPublisher(engine, bridge);
  startGame(bridge);
#endif
  Renderer& renderer = *subsystems.renderer();
  renderer.settings().renderScale = cl.renderScale;

  if (cl.autoplayPark)
    return runParkAutoplay(engine, cl.autoplayPark, std::cout, cl.tracePoses);  // loads its own scene
  if (cl.autoplayCareer) return runCareerAutoplay(engine, cl.autoplayCareer, std::cout);
  if (cl.autoplayCheckpoint) return runCheckpointAutoplay(engine, cl.autoplayCheckpoint, std::cout);
  std::unique_ptr<BenchProbe> probe;
  if (cl.bench) probe = std::make_unique<BenchProbe>(engine, &renderer, subsystems.sound(), std::cout);
  BenchDrive drive;
  if (cl.benchLevel) {
    if (std::string why = drive.start(engine, cl.benchMode, cl.benchLevel); !why.empty()) {
      std::cerr << "bayline: can't bench " << cl.benchMode << " level " << cl.benchLevel << ": " << why << "\n";
      return 1;
    }
  } else if (!engine.loadScene(cl.scene)) {
    std::cerr << "bayline: can't start: the first scene \"" << cl.scene << "\" did not load (see the log above)\n";
    return 1;
  }
  if (!cl.script.empty()) return runScript(engine, subsystems, cl.script);
  if (cl.headless) {
    const float dt = 1.0f / 60.0f;
    std::optional<std::uint64_t> frames = cl.frames;
    if (!cl.screenshot.empty() && !frames) frames = 1;
    // A quit confirmed in the publisher's dialog ends the run after that frame.
    for (std::uint64_t i = 0; (!frames || i < *frames) && !engine.publisher().gameEnded(); ++i) {
      if (cl.benchLevel) drive.step();
      engine.frame(dt);
      if (probe) probe->frameDone();
    }
    if (probe) probe->finish();
    if (cl.screenshot.empty()) return 0;
    std::string why = renderer.screenshot(cl.screenshot);
    if (!why.empty()) std::cerr << "bayline: screenshot failed: " << why << "\n";
    return why.empty() ? 0 : 1;
  }
  engine.publisher().showDialogsIn(&engine.scene());  // the service's video and quit dialog come up in the window
  DesktopOptions desktop;
  if (cl.width) desktop.width = cl.width, desktop.height = cl.height, desktop.sizeAsked = true;
  desktop.placementStore = store.get();
  desktop.screenshot = cl.screenshot;
  desktop.frames = cl.frames;
  if (probe) {
    desktop.uncapped = true;
    // The figures of the last frame are taken while the window still holds the GPU's copies.
    desktop.afterFrame = [&probe, frames = cl.frames, n = std::uint64_t(0)]() mutable {
      probe->frameDone();
      if (frames && ++n >= *frames) probe->finish();
    };
    if (cl.benchLevel) desktop.beforeFrame = [&drive] { drive.step(); };
  }
  const int code = runDesktop(engine, renderer, desktop);
  if (probe) probe->finish();
  return code;
}

}  // namespace bay
