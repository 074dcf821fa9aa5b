/*
 * Edits the steering feel of one scheme at a time, with scheme_ deciding which stored set the
 * sliders read and write. Opening the panel or pressing a tab goes through showScheme, which lays
 * out the rows and then fills the sliders from the store. A slider's change comes back through
 * Changed, which stores the feel and redraws the labels. The labels are read from the store again
 * rather than from the sliders, so they show what was kept. filling_ keeps the panel's own filling
 * of the sliders from being taken for a player's change.
 */
#include "menu/steering_feel_panel.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "platform/input.h"
#include "platform/store.h"
#include "state/persistent_keys.h"

namespace bay {

namespace {

void show(Object* o, bool on) {
  if (o) o->setActive(on);
}

void setText(Text* t, const char* format, float v) {
  if (!t) return;
  char buf[32];
  std::snprintf(buf, sizeof buf, format, double(v));
  t->text = buf;
}

// What a dead zone is measured in, and how far each scheme's may go.
struct DeadZoneScale {
  float max;
  const char* format;
};
// The limit is in the unit the feel is stored in, which for the keys is a fraction: 0.95 there
// reads as 95 %. The arrows get a top of 0 and an empty label.
DeadZoneScale deadZoneScale(SteerScheme s) {
  switch (s) {
    case SteerScheme::Wheel: return {200.0f, "%.0f px"};
    case SteerScheme::Tilt: return {0.5f, "%.2f g"};
    case SteerScheme::Keys: return {0.95f, "%.0f %%"};
    case SteerScheme::Arrows: return {0.0f, ""};
  }
  return {0.0f, ""};
}

}  // namespace

void SteeringFeelPanel::describe(Describe<SteeringFeelPanel>& d) {
  d.field("tabs", &SteeringFeelPanel::tabs)
      .field("frame", &SteeringFeelPanel::frame)
      .field("sensitivity", &SteeringFeelPanel::sensitivity)
      .field("deadZone", &SteeringFeelPanel::deadZone)
      .field("curve", &SteeringFeelPanel::curve)
      .field("lock", &SteeringFeelPanel::lock)
      .field("back", &SteeringFeelPanel::back)
      .field("range", &SteeringFeelPanel::range)
      .field("sensitivityValue", &SteeringFeelPanel::sensitivityValue)
      .field("deadZoneValue", &SteeringFeelPanel::deadZoneValue)
      .field("curveValue", &SteeringFeelPanel::curveValue)
      .field("lockValue", &SteeringFeelPanel::lockValue)
      .field("backValue", &SteeringFeelPanel::backValue)
      .field("rangeValue", &SteeringFeelPanel::rangeValue)
      .field("centreValue", &SteeringFeelPanel::centreValue)
      .field("rows", &SteeringFeelPanel::rows)
      .field("centreButton", &SteeringFeelPanel::centreButton)
      .op("Wheel", &SteeringFeelPanel::Wheel)
      .op("Arrows", &SteeringFeelPanel::Arrows)
      .op("Tilt", &SteeringFeelPanel::Tilt)
      .op("Keys", &SteeringFeelPanel::Keys)
      .op("Changed", &SteeringFeelPanel::Changed)
      .op("SetTiltCentre", &SteeringFeelPanel::SetTiltCentre)
      .op("Reset", &SteeringFeelPanel::Reset);
}

void SteeringFeelPanel::onEnabled() {
  // The scheme chosen in the settings; both wheels share the wheel's feel.
  const int control = keys::control.read(store());
  // Control values 0 and 1, and anything unexpected, open the wheel. The keys have no control
  // value here and are reached only by their tab.
  showScheme(control == 2 ? SteerScheme::Arrows : control == 3 ? SteerScheme::Tilt : SteerScheme::Wheel);
}

// The scheme's enum value is also its index in tabs, so the two orders must match. scheme_ is set
// first because the layout and the values below depend on it.
void SteeringFeelPanel::showScheme(SteerScheme scheme) {
  scheme_ = scheme;
  const std::size_t i = std::size_t(scheme);
  if (frame && i < tabs.size() && tabs[i]) {
    const Vec3 at = tabs[i]->transform().localPosition();
    frame->transform().setLocalPosition(Vec3(at.x, at.y, 0.0f));
  }
  layOutRows();
  show(centreButton, scheme == SteerScheme::Tilt);
  if (centreValue) show(&centreValue->object(), scheme == SteerScheme::Tilt);
  showValues();
}

// Only shown rows advance the count, so a hidden or null row leaves no gap. For the tilt the first
// four rows sit at 180, 92, 4 and -84, the return row is skipped, and the range takes -172.
void SteeringFeelPanel::layOutRows() {
  constexpr float kTop = 180.0f, kStep = 88.0f;  // canvas units, from the card's centre
  const bool has[] = {true,
                      scheme_ != SteerScheme::Arrows,
                      true,
                      scheme_ != SteerScheme::Wheel,
                      scheme_ != SteerScheme::Tilt,
                      scheme_ == SteerScheme::Tilt};
  int shownRows = 0;
  for (std::size_t i = 0; i < rows.size() && i < std::size(has); ++i) {
    if (!rows[i]) continue;
    show(rows[i], has[i]);
    if (!has[i]) continue;
    const Vec3 at = rows[i]->transform().localPosition();
    rows[i]->transform().setLocalPosition(Vec3(at.x, kTop - kStep * float(shownRows++), at.z));
  }
}

void SteeringFeelPanel::showValues() {
  const SteeringFeel f = SteeringFeel::read(store(), scheme_);
  const TiltSetting t = TiltSetting::read(store());
  // Setting a slider can call Changed, which reads all the sliders at once. Without this flag the
  // first one set would store the others' values, still those of the previous scheme, under the
  // new one.
  filling_ = true;
  // The limit goes in before the value, so a wheel's dead zone of 120 px is not set against the
  // tilt's top of 0.5.
  if (deadZone) deadZone->maxValue = deadZoneScale(scheme_).max;
  for (auto [slider, v] : {std::pair{sensitivity, f.sensitivity},
                           {deadZone, f.deadZone},
                           {curve, f.curve},
                           {lock, f.lockAtSpeed},
                           {back, f.returnRate},
                           {range, t.range}})
    if (slider) slider->setValue(v);
  filling_ = false;
  showLabels();
}

void SteeringFeelPanel::showLabels() {
  const SteeringFeel f = SteeringFeel::read(store(), scheme_);
  const TiltSetting t = TiltSetting::read(store());
  setText(sensitivityValue, "%.2f x", f.sensitivity);
  const DeadZoneScale dz = deadZoneScale(scheme_);
  // Fractions are scaled for display only: a keys dead zone of 0.15 is labelled 15 %.
  setText(deadZoneValue, dz.format, scheme_ == SteerScheme::Keys ? f.deadZone * 100.0f : f.deadZone);
  setText(curveValue, "%.2f", f.curve);
  setText(lockValue, "%.0f %%", f.lockAtSpeed * 100.0f);
  setText(backValue, "%.2f x", f.returnRate);
  setText(rangeValue, "%.2f g", t.range);
  setText(centreValue, "%+.2f g", t.centre);
}

void SteeringFeelPanel::Changed() {
  if (filling_) return;
  Store& s = store();
  // Starting from the stored feel keeps any part whose slider is missing.
  SteeringFeel f = SteeringFeel::read(s, scheme_);
  if (sensitivity) f.sensitivity = sensitivity->value();
  // The arrows' slider has a top of 0, so its reading is ignored and their stored dead zone stays
  // as it was.
  if (deadZone && scheme_ != SteerScheme::Arrows) f.deadZone = deadZone->value();
  if (curve) f.curve = curve->value();
  if (lock) f.lockAtSpeed = lock->value();
  if (back) f.returnRate = back->value();
  f.write(s, scheme_);
  if (range && scheme_ == SteerScheme::Tilt) {
    TiltSetting t = TiltSetting::read(s);
    t.range = range->value();
    t.write(s);
  }
  showLabels();
}

void SteeringFeelPanel::SetTiltCentre() {
  // Read whole and written whole, so the stored range survives a new centre.
  TiltSetting t = TiltSetting::read(store());
  t.centre = input().acceleration().x;
  t.write(store());
  // What was stored, as the tilt will read it (a centre past what is offered is brought in).
  showLabels();
}

void SteeringFeelPanel::Reset() {
  // The defaults go to the store first and showValues then reads them back, moving the sliders
  // without storing again. Other schemes keep their feel.
  SteeringFeel::defaults(scheme_).write(store(), scheme_);
  if (scheme_ == SteerScheme::Tilt) TiltSetting{}.write(store());
  showValues();
}

}  // namespace bay
