// The one place that builds the engine's subsystems and hooks them into its frame. The order
// in which they run at each hook is the table in subsystems.cpp, not the order they are built
// in. The program, the autopilot, the tests and the benchmarks all build them here.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/renderer.h"

namespace bay {

class AppLifecycle;
class CurlWeb;
class DataFiles;
class Engine;
class LinkOpener;
class OpenAlAudio;
class PhysicsWorld;
class SdlInput;
class UiCanvasPainter;
class UiSystem;

class Subsystems {
public:
  // What a run has besides the engine's own publisher stand-in and the downloads and link
  // opener that every run has.
  struct Options {
    PhysicsWorld* physics = nullptr;  // made before the engine, whose objects leave it as they go
    bool sdlInput = false;            // a window's touches, keys and gamepad
    bool sound = false;               // OpenAL on the default device (silent if there is none)
    std::optional<Renderer::Options> renderer = std::nullopt;  // draws frames, or only screenshots headless
    bool ui = false;                                           // the widgets, painted by the renderer when there is one
    std::string dataDir = {};  // the data folder the game's caches live in ("": no file service)
    bool openLinks = false;    // links go to the system's browser; otherwise they are only recorded
  };

  // Builds what `options` asks for and hooks it, with the publisher stand-in, into `engine`.
  // Build it before the first scene loads; it must go before the engine.
  Subsystems(Engine& engine, Options options);
  ~Subsystems();
  Subsystems(const Subsystems&) = delete;
  Subsystems& operator=(const Subsystems&) = delete;

  // A sound backend opened elsewhere (the tests' loopback device) becomes the engine's audio
  // and joins the frame at the sound's places in the table.
  void useSound(std::unique_ptr<OpenAlAudio> sound);

  PhysicsWorld* physics() const { return physics_; }
  SdlInput* sdlInput() const { return sdlInput_.get(); }
  OpenAlAudio* sound() const { return sound_; }
  Renderer* renderer() const { return renderer_.get(); }
  UiSystem* ui() const { return ui_.get(); }
  CurlWeb& web() const { return *web_; }
  DataFiles* files() const { return files_.get(); }
  LinkOpener& links() const { return *links_; }
  // The system's app events (background, low memory, the end): every run has it.
  AppLifecycle& lifecycle() const { return *lifecycle_; }

private:
  enum class Part { publisher, web, sdlInput, lifecycle, physics, sound, renderer, ui };
  struct Slot;
  static const Slot kFrameOrder[];
  System* part(Part p) const;
  static constexpr Part kParts[] = {Part::publisher, Part::web,   Part::sdlInput, Part::lifecycle,
                                    Part::physics,   Part::sound, Part::renderer, Part::ui};
  // Hooks every part at its places in the table, after whatever else is hooked (tests' stubs).
  void hookAll();
  void wireLifecycle();

  Engine& engine_;
  PhysicsWorld* physics_;
  std::unique_ptr<SdlInput> sdlInput_;
  std::unique_ptr<AppLifecycle> lifecycle_;
  OpenAlAudio* sound_ = nullptr;  // the engine owns it
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<UiCanvasPainter> painter_;
  std::unique_ptr<CurlWeb> web_;
  std::unique_ptr<DataFiles> files_;
  std::unique_ptr<LinkOpener> links_;
};

}  // namespace bay
