#include "app/subsystems.h"

#include "engine/audio/openal_audio.h"
#include "engine/core/access.h"
#include "engine/files/data_files.h"
#include "engine/host/engine.h"
#include "engine/input/app_lifecycle.h"
#include "engine/input/sdl_input.h"
#include "engine/links/link_opener.h"
#include "engine/net/curl_web.h"
#include "engine/physics/physics_world.h"
#include "engine/render/ui_canvas_painter.h"
#include "engine/ui/ui_system.h"

namespace bay {

struct Subsystems::Slot {
  Hook hook;
  Part part;
};

// Who runs at each hook, in this order; a run without a part skips its rows. Components' own
// handlers run between the hooks (see Engine::frame).
const Subsystems::Slot Subsystems::kFrameOrder[] = {
    // readInput: first in the frame, before any handler.
    {Hook::readInput, Part::publisher},  // the service's answers to last frame's requests arrive first
    {Hook::readInput, Part::web},        // downloads move on; the finished ones are there for this frame's routines
    {Hook::readInput, Part::sdlInput},   // then the window's events fill Input
    {Hook::readInput, Part::lifecycle},  // going to the background lets go of all that before anyone looks
    {Hook::readInput, Part::ui},         // then the widgets react to that Input and call their bindings
    // physicsStep, deliverContacts: each fixed step, after the fixed-step handlers.
    {Hook::physicsStep, Part::physics},      // moves the bodies one step
    {Hook::deliverContacts, Part::physics},  // then tells the objects what touched in that step
    // lateUpdate: after the late-frame handlers have placed the camera.
    {Hook::lateUpdate, Part::sound},  // sources and the listener follow where things ended up
    // preRender: the frame is about to be drawn.
    {Hook::preRender, Part::physics},  // bodies show their poses between the last two steps
    {Hook::preRender, Part::ui},       // the canvases are laid out for this screen
    // render, renderUi: the 3D scene, then the immediate pass's handlers, then the widgets.
    {Hook::render, Part::renderer},  // the 3D scene, and a fresh 2D canvas over it
    {Hook::renderUi, Part::ui},      // the widgets and the immediate pass onto that canvas
    // postRender: the frame is drawn.
    {Hook::postRender, Part::physics},   // bodies back to their step poses before anyone reads them
    {Hook::postRender, Part::renderer},  // the 2D canvas goes to the screen
    // objectDestroyed: before the object's memory goes.
    {Hook::objectDestroyed, Part::sound},  // its voices stop
    {Hook::objectDestroyed, Part::ui},     // no press, focus or edit keeps pointing at it
    // Scene loads.
    {Hook::sceneUnloading, Part::publisher},  // callbacks the old scene left waiting for an answer go first
    {Hook::sceneUnloading, Part::physics},    // the old scene's contacts end without exit events
    {Hook::sceneUnloading, Part::ui},         // held widgets of the old scene let go without events
    {Hook::sceneLoaded, Part::physics},       // contacts report again, for the new scene
};

Subsystems::Subsystems(Engine& engine, Options options) : engine_(engine), physics_(options.physics) {
  Scene& scene = engine.scene();
  if (physics_) physics_->attach(scene, engine.time(), engine.log());
  if (options.sdlInput) sdlInput_ = std::make_unique<SdlInput>(engine.input(), engine.time());
  lifecycle_ = std::make_unique<AppLifecycle>(engine.input(), engine.log());
  if (options.sound)
    if (auto device = OpenAlAudio::open(engine.log())) {
      sound_ = device.get();
      engine.setAudio(std::move(device));
    }
  if (options.renderer)
    renderer_ = std::make_unique<Renderer>(
        scene, engine.log(), [&engine] { engine.redraw(); }, *options.renderer);
  if (options.ui) ui_ = std::make_unique<UiSystem>(scene, engine.input());
  if (renderer_ && ui_) {
    painter_ = std::make_unique<UiCanvasPainter>(renderer_->canvas(), renderer_->textures(), renderer_->fonts());
    ui_->setPainter(painter_.get());
  }
  web_ = std::make_unique<CurlWeb>(engine.log());
  if (!options.dataDir.empty()) {
    files_ = std::make_unique<DataFiles>(options.dataDir, engine.log());
    files_->removeLeftovers();
  }
  links_ = std::make_unique<LinkOpener>(engine.log(), options.openLinks);
  Services services = scene.services();
  services.web = web_.get();
  services.files = files_.get();
  services.links = links_.get();
  SceneAccess(scene).setServices(services);
  wireLifecycle();
  hookAll();
}

void Subsystems::wireLifecycle() {
  AppLifecycle::Reactions& r = lifecycle_->reactions();
  r.sound = [this](bool background) {
    if (sound_) sound_->suspend(background);
  };
  r.backgroundNow = [this] {
    if (sound_) sound_->pauseDevice(true);
  };
  r.lowMemory = [this] {
    if (renderer_) renderer_->dropCaches();
  };
  r.terminating = [this] {
    if (Store* store = engine_.store()) store->close();
  };
}

Subsystems::~Subsystems() {
  // What goes with this object leaves the frame; the engine's own parts and the physics world,
  // which outlive it, stay hooked while the engine's objects go.
  if (ui_) ui_->setPainter(nullptr);
  for (System* s : {part(Part::web), part(Part::sdlInput), part(Part::lifecycle), part(Part::renderer), part(Part::ui)})
    if (s) engine_.removeSystem(*s);
  Services services = engine_.scene().services();
  services.web = nullptr;
  services.files = nullptr;
  services.links = nullptr;
  SceneAccess(engine_.scene()).setServices(services);
}

void Subsystems::useSound(std::unique_ptr<OpenAlAudio> sound) {
  sound_ = sound.get();
  engine_.setAudio(std::move(sound));
  hookAll();
}

System* Subsystems::part(Part p) const {
  switch (p) {
    case Part::publisher: return &engine_.publisher();
    case Part::web: return web_.get();
    case Part::sdlInput: return sdlInput_.get();
    case Part::lifecycle: return lifecycle_.get();
    case Part::physics: return physics_;
    case Part::sound: return sound_;
    case Part::renderer: return renderer_.get();
    case Part::ui: return ui_.get();
  }
  return nullptr;
}

void Subsystems::hookAll() {
  // From scratch, so a part that joins late still takes its place in the table.
  for (Part p : kParts)
    if (System* s = part(p)) engine_.removeSystem(*s);
  for (const Slot& slot : kFrameOrder)
    if (System* s = part(slot.part)) engine_.hook(slot.hook, *s);
}

}  // namespace bay
