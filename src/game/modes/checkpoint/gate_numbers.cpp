/*
 * Projects each gate's position to the screen every late frame, then moves, styles and shows or
 * hides its label. Labels are made once, when a CheckpointGates with gates is found; from then on
 * gates_ and labels_ share one index. The marker's distance to a gate decides which label is
 * highlighted.
 */
#include "modes/checkpoint/gate_numbers.h"

#include <string>

#include "modes/checkpoint/checkpoint_gates.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "state/persistent_keys.h"
#include "state/run_session.h"

namespace bay {

namespace {
const Color kNextGate{0.96f, 0.77f, 0.19f, 1.0f};
const Color kOtherGate{1.0f, 1.0f, 1.0f, 0.8f};
constexpr float kNextSize = 72.0f, kOtherSize = 48.0f;
}  // namespace

void GateNumbers::onStart() {
  wanted_ = keys::navGateNumbers.read(store()) != 0;
  marker_ = scene().findWithTag("cp");
}

void GateNumbers::makeLabels() {
  // Null gates are kept too, so the gates after them keep their numbers; the frame loop hides a
  // null gate's label.
  for (const CheckpointGates* g : scene().findComponents<CheckpointGates>())
    for (Object* gate : g->pt) gates_.push_back(gate);
  for (std::size_t i = 0; i < gates_.size(); ++i) {
    Object* o = scene().createObject("Gate" + std::to_string(i + 1), &object());
    UiRect* r = o->addComponent<UiRect>();
    r->anchorMin = r->anchorMax = Vec2(0.0f);
    r->size = Vec2(160.0f, 90.0f);
    Text* t = o->addComponent<Text>();
    t->text = std::to_string(i + 1);
    t->align = HorizontalAlign::Center;
    t->verticalAlign = VerticalAlign::Middle;
    t->wrap = false;
    t->outlineWidth = 4.0f;
    labels_.push_back(t);
  }
}

void GateNumbers::onLateFrame() {
  if (labels_.empty()) makeLabels();
  const Camera* camera = camera_.get(scene());
  // Projection gives screen pixels while labels sit in canvas units: at scale 1.5, x = 900 becomes
  // 600. No canvas or a zero scale falls back to 1, which avoids dividing by zero.
  const float scale = canvas && canvas->scale() > 0.0f ? canvas->scale() : 1.0f;
  const Vec2 screen = input().screenSize();
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    Object& label = labels_[i]->object();
    bool seen = false;
    if (wanted_ && camera && gates_[i] && !session.results.resultShown) {
      const Vec3 foot = gates_[i]->transform().position();
      const Vec3 s = camera->worldToScreenPoint(foot + Vec3(0.0f, height, 0.0f), screen);
      // A point behind the camera can still project onto the screen, so depth decides what is
      // seen.
      seen = s.z > camera->nearClip && s.z < farthest;
      if (seen) label.transform().setLocalPosition(Vec3(s.x / scale, s.y / scale, 0.0f));
      // The marker stands on the gate it waits at.
      const bool next = marker_ && glm::distance(marker_->transform().position(), foot) < 0.5f;
      labels_[i]->color = next ? kNextGate : kOtherGate;
      labels_[i]->fontSize = next ? kNextSize : kOtherSize;
    }
    if (label.activeSelf() != seen) label.setActive(seen);
  }
}

}  // namespace bay
