/*
 * Ties a text name to each C++ component type listed here, with one templated call per type on the
 * Registry the caller passes in. It keeps no state, returns nothing and has no branches, so the
 * same set is registered whatever platform it is built for. The includes supply the types named as
 * template arguments, so a new engine component needs its header here as well as its line below.
 */
#include "engine/host/engine_registry.h"

#include "engine/services/publisher_quit_dialog.h"
#include "engine/services/publisher_signed_out_notice.h"
#include "engine/services/publisher_video_overlay.h"
#include "engine/services/start_screen.h"
#include "engine/ui/spinning_sprite.h"
#include "platform/active_switch.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace bay {

// The string is written out beside the type and not derived from it: renaming a class leaves the
// registered name as it was, and a mistyped string still compiles, so check both halves of a line
// when changing either.
void registerEngineTypes(Registry& registry) {
  registry.component<AudioSource>("AudioSource");
  registry.component<AudioListener>("AudioListener");
  registry.component<Canvas>("Canvas");
  registry.component<UiRect>("UiRect");
  registry.component<Image>("Image");
  registry.component<Text>("Text");
  registry.component<RawImage>("RawImage");
  registry.component<Button>("Button");
  registry.component<Slider>("Slider");
  registry.component<Toggle>("Toggle");
  registry.component<InputField>("InputField");
  registry.component<SpinningSprite>("SpinningSprite");
  registry.component<ActiveSwitch>("ActiveSwitch");
  registry.component<StartScreen>("StartScreen");
  registry.component<PublisherQuitDialog>("PublisherQuitDialog");
  registry.component<PublisherVideoOverlay>("PublisherVideoOverlay");
  registry.component<PublisherSignedOutNotice>("PublisherSignedOutNotice");
  registry.component<Rigidbody>("Rigidbody");
  registry.component<BoxCollider>("BoxCollider");
  registry.component<SphereCollider>("SphereCollider");
  registry.component<CapsuleCollider>("CapsuleCollider");
  registry.component<CylinderCollider>("CylinderCollider");
  registry.component<ConvexHullCollider>("ConvexHullCollider");
  registry.component<MeshCollider>("MeshCollider");
  registry.component<WheelCollider>("WheelCollider");
  registry.component<VehicleController>("VehicleController");
  registry.component<VehicleWheel>("VehicleWheel");
  registry.component<VehicleAudio>("VehicleAudio");
  registry.component<VehicleViewConfig>("VehicleViewConfig");
  registry.component<VehicleCameraController>("VehicleCameraController");
  registry.component<Camera>("Camera");
  registry.component<MeshRenderer>("MeshRenderer");
  registry.component<Light>("Light");
  registry.component<Sky>("Sky");
  registry.component<TextLabel3D>("TextLabel3D");
}

}  // namespace bay
