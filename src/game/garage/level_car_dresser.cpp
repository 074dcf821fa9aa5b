/*
 * Reads the garage's stored choices at level start and applies them to the gameplay car's plates,
 * suspension, parts and materials. Values out of range are replaced for display only. Afterwards
 * Slider_Right passes the slider's value to the wheels without storing it.
 */
#include "garage/level_car_dresser.h"

#include "garage/garage_colors.h"
#include "platform/log.h"
#include "platform/store.h"
#include "state/persistent_keys.h"

namespace bay {

void LevelCarDresser::describe(Describe<LevelCarDresser>& d) {
  d.field("plaka", &LevelCarDresser::plaka)
      .field("plaka2", &LevelCarDresser::plaka2)
      .field("wc", &LevelCarDresser::wc)
      .field("spoyler", &LevelCarDresser::spoyler)
      .field("egzoz", &LevelCarDresser::egzoz);
  for (std::size_t i = 0; i < garage::kChoices; ++i) d.field("j_" + std::to_string(i), &LevelCarDresser::rims, i);
  d.field("mat", &LevelCarDresser::mat)
      .field("mat3", &LevelCarDresser::mat3)
      .field("slid_right", &LevelCarDresser::slid_right)
      .field("wheelCol", &LevelCarDresser::wheelCol)
      .op("Slider_Right", &LevelCarDresser::Slider_Right);
}

void LevelCarDresser::onStart() {
  const Store& s = store();
  plakaString = keys::plaka.read(s);
  if (slid_right) slid_right->setValue(keys::susArkaCar.read(s));
  if (plaka) plaka->setText(plakaString);
  if (plaka2) plaka2->setText(plakaString);
  // Set directly, so these wheels get the stored value even in a level without a slider.
  for (WheelCollider* w : wc)
    if (w) w->suspensionDistance = keys::susArkaCar.read(s);
  renk_str = keys::renk.read(s);
  camRenk_str = keys::renkCam.read(s);
  jant_str = keys::jant.read(s);
  spoyler_str = keys::spoyler.read(s);
  // Nothing is hidden first, so this relies on the spoilers starting inactive; one left active
  // would show beside the chosen one.
  garage::showChoice(spoyler, spoyler_str, "spoiler", log(), "Modifiye: stored ");
  egzoz_str = keys::egzoz.read(s);
  garage::showChoice(egzoz, egzoz_str, "exhaust", log(), "Modifiye: stored ");
  garage::showRims(rims, jant_str);
  // A stored paint of 12 falls back to row 0, white, while renk_str keeps 12.
  setColour(mat, garage::toColor(garage::kPaint[std::size_t(garage::orFirst(renk_str, garage::kChoices))]));
  setColour(mat3, garage::toColor(garage::kCarTint[std::size_t(garage::orFirst(camRenk_str, garage::kChoices))]));
}

void LevelCarDresser::Slider_Right() {
  if (!slid_right) return;
  // The checks allow a short list or gaps: with two entries, only wheels 0 and 1 are set.
  for (std::size_t k : {2u, 3u, 0u, 1u})
    if (k < wheelCol.size() && wheelCol[k]) wheelCol[k]->suspensionDistance = slid_right->value();
}

void LevelCarDresser::setColour(Material* m, Color c) {
  if (m) m->setColor(Material::kColor, c);
}

}  // namespace bay
