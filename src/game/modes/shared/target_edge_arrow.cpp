#include "modes/shared/target_edge_arrow.h"

#include <cmath>
#include <string>

#include "language/language_manager.h"
#include "modes/shared/edge_arrow_placement.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "state/persistent_keys.h"
#include "state/run_session.h"

namespace bay {

namespace {
// The gates and the finish stand on the road; aim at a point a car's height above it, so a target
// just beyond the bonnet counts as seen.
constexpr float kAimHeight = 1.2f;
// How far the distance sits from the arrow's centre, towards the middle of the screen: farther
// sideways, as the text is wider than it is tall.
constexpr Vec2 kDistanceOffset{112.0f, 80.0f};
}  // namespace

void TargetEdgeArrow::describe(Describe<TargetEdgeArrow>& d) {
  d.field("car", &TargetEdgeArrow::car)
      .field("canvas", &TargetEdgeArrow::canvas)
      .field("arrow", &TargetEdgeArrow::arrow)
      .field("pointer", &TargetEdgeArrow::pointer)
      .field("distance", &TargetEdgeArrow::distance)
      .field("inset", &TargetEdgeArrow::inset)
      .field("pointing", &TargetEdgeArrow::pointing)
      .field("showing", &TargetEdgeArrow::showing);
}

void TargetEdgeArrow::onStart() {
  wanted_ = keys::navEdgeArrow.read(store()) != 0;
  if (session.mode == GameMode::Checkpoint) target_ = scene().findWithTag("cp");
  if (session.mode == GameMode::Career) target_ = scene().find("finish");
  show(false);
}

void TargetEdgeArrow::show(bool on) {
  showing = on;
  if (arrow && arrow->activeSelf() != on) arrow->setActive(on);
}

void TargetEdgeArrow::onLateFrame() {
  const Camera* camera = camera_.get(scene());
  // A result panel ends the drive: nothing points anywhere over it.
  if (!wanted_ || !target_ || !car || !arrow || !camera || session.results.resultShown) return show(false);
  const float scale = canvas && canvas->scale() > 0.0f ? canvas->scale() : 1.0f;
  const Vec2 screen = input().screenSize();
  const Vec3 aim = target_->transform().position() + Vec3(0.0f, kAimHeight, 0.0f);
  const EdgeArrowPlacement p = placeEdgeArrow(*camera, car->transform().position(), aim, screen, inset * scale);
  pointing = p.bearing;
  if (!p.offScreen) return show(false);
  show(true);
  // The holder is anchored at the canvas's bottom left: its position is the point in canvas units.
  arrow->transform().setLocalPosition(Vec3(p.at / scale, 0.0f));
  // The picture points right unturned; a turn about z is anticlockwise on the screen.
  if (pointer) pointer->transform().setLocalEulerAngles(Vec3(0.0f, 0.0f, 90.0f - p.bearing));
  if (distance) {
    const float a = glm::radians(p.bearing);
    distance->transform().setLocalPosition(
        Vec3(-kDistanceOffset.x * std::sin(a), -kDistanceOffset.y * std::cos(a), 0.0f));
    const Vec3 d = target_->transform().position() - car->transform().position();
    const bool chinese = LanguageManager::mLanguage == 1;
    distance->text = std::to_string(int(std::lround(std::hypot(d.x, d.z)))) + (chinese ? " 米" : " m");
  }
}

}  // namespace bay
