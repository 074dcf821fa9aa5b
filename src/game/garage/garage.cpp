/*
 * Turns the garage's buttons, slider and plate field into changes on the showroom car and writes
 * to the settings store. A choose method checks its index, changes the car and then writes the
 * key. At menu start showStoredChoices copies the keys into the _str fields, and
 * restoreShowroomCar dresses the car from those copies, so the reads have to come first. Opening
 * or closing a panel calls AdShow::AdCom and then leaves the slide to the menu's own overrides.
 */
#include "garage/garage.h"

#include "platform/log.h"
#include "platform/store.h"
#include "publisher/ad_show.h"
#include "state/persistent_keys.h"

namespace bay {

void Garage::openSubPanel(Object* panel) {
  AdShow::AdCom();
  slideInSubPanel(panel);
}
void Garage::closeSubPanel(Object* panel) {
  AdShow::AdCom();
  slideOutSubPanel(panel);
}

// Matches by pointer; the null test keeps a null argument from matching a panel field that was
// left unset.
bool Garage::closeSubPanelIfOurs(Object* panel) {
  for (Object* ours : {Renk_btn, Cam_btn, Jant_btn, Spoyler_btn, Egzoz_btn, Suspansiyon_btn, Plaka_btn})
    if (panel && panel == ours) {
      closeSubPanel(panel);
      return true;
    }
  return false;
}

void Garage::Renk() { openSubPanel(Renk_btn); }
void Garage::Cam() { openSubPanel(Cam_btn); }
void Garage::Jant() { openSubPanel(Jant_btn); }
void Garage::Spoyler() { openSubPanel(Spoyler_btn); }
void Garage::Egzoz() { openSubPanel(Egzoz_btn); }
void Garage::Suspansiyon() { openSubPanel(Suspansiyon_btn); }
void Garage::Plaka() { openSubPanel(Plaka_btn); }
void Garage::Renk_back() { closeSubPanel(Renk_btn); }
void Garage::Cam_back() { closeSubPanel(Cam_btn); }
void Garage::Jant_back() { closeSubPanel(Jant_btn); }
void Garage::Spoyler_back() { closeSubPanel(Spoyler_btn); }
void Garage::Egzoz_back() { closeSubPanel(Egzoz_btn); }
void Garage::Suspansiyon_back() { closeSubPanel(Suspansiyon_btn); }
void Garage::Plaka_back() { closeSubPanel(Plaka_btn); }

// Stores the index and not the colour, and does so even when the car has no such material.
void Garage::SetColor(int i, Material* m, Color c) {
  if (m) m->setColor(Material::kColor, c);
  keys::renk.write(owner().store(), i);
}

void Garage::SetCamColor(int i, Material* m, Color c) {
  if (m) m->setColor(Material::kColor, c);
  keys::renkCam.write(owner().store(), i);
}

// The buttons' rows give only their own indices; an index from data may be any number, and one
// outside its row changes nothing.
bool Garage::isChoice(int i, int count, const char* what) {
  // The colour methods index fixed arrays right after this test, so it must come first. With a
  // count of 5, index 4 passes and 5 is refused.
  if (i >= 0 && i < count) return true;
  owner().log().warn(std::string("Menu: ") + what + " " + std::to_string(i) + " is not one of the " +
                     std::to_string(count) + " choices; nothing changes");
  return false;
}

void Garage::chooseColor(int i) {
  if (isChoice(i, garage::kChoices, "paint")) SetColor(i, mat, garage::toColor(garage::kPaint[std::size_t(i)]));
}
void Garage::chooseTint(int i) {
  // This table differs from the one used at menu start: tint 6 has alpha 60 when chosen here and
  // 100 when restored.
  if (isChoice(i, garage::kChoices, "tint")) SetCamColor(i, mat3, garage::toColor(garage::kGarageTint[std::size_t(i)]));
}
void Garage::chooseRims(int i) {
  if (!isChoice(i, garage::kChoices, "rim set")) return;
  garage::showRims(rims, i);
  keys::jant.write(owner().store(), i);
}
void Garage::chooseSpoiler(int i) {
  if (!isChoice(i, garage::kChoices, "spoiler")) return;
  // showChoice only switches an object on, so the previous spoiler has to be hidden first or both
  // would show. Rims need no such step, because showRims hides the other sets itself.
  garage::hideAll(spoyler);
  garage::showChoice(spoyler, i, "spoiler", owner().log(), "Menu: ");
  keys::spoyler.write(owner().store(), i);
}
void Garage::chooseExhaust(int i) {
  if (!isChoice(i, garage::kExhausts, "exhaust")) return;
  garage::hideAll(egzoz);
  garage::showChoice(egzoz, i, "exhaust", owner().log(), "Menu: ");
  keys::egzoz.write(owner().store(), i);
}

void Garage::Slider_Right() {
  if (!slid_right) return;
  // All four wheels, although the key is named after the rear ones.
  for (std::size_t k : {2u, 3u, 0u, 1u})
    if (k < wheelCol.size() && wheelCol[k]) wheelCol[k]->suspensionDistance = slid_right->value();
  if (!restoringSuspension_) keys::susArkaMenu.write(owner().store(), slid_right->value());
}

void Garage::PlakaField() {
  if (!plakaField) return;
  // The write comes first because showPlate reads the text back from the store; in the other order
  // the labels would show the previous plate.
  keys::plaka.write(owner().store(), plakaField->text());
  showPlate();
}

void Garage::showPlate() {
  const std::string plate = keys::plaka.read(owner().store());
  if (plakaText) plakaText->setText(plate);
  if (plakaText2) plakaText2->setText(plate);
}

void Garage::showStoredChoices() {
  Store& store = owner().store();
  showPlate();
  renk_str = keys::renk.read(store);
  camRenk_str = keys::renkCam.read(store);
  jant_str = keys::jant.read(store);
  spoyler_str = keys::spoyler.read(store);
  egzoz_str = keys::egzoz.read(store);
  // The slider reports the restored value to its change handler, which sets the wheels; only the
  // player's own move stores it.
  if (slid_right) {
    // The flag works because the change handler, Slider_Right, runs inside setValue. It has to be
    // lowered straight afterwards, or the player's later moves would not be stored.
    restoringSuspension_ = true;
    slid_right->setValue(keys::susArkaMenu.read(store));
    restoringSuspension_ = false;
  }
  restoreShowroomCar();
}

void Garage::restoreShowroomCar() {
  // A rim choice outside 0 to 10 is corrected in the store too: a stored 14 shows set 0 and is
  // saved as 0. Paint and tint are corrected the same way through SetColor and SetCamColor.
  const int rimChoice = garage::orFirst(jant_str, garage::kChoices);
  garage::showRims(rims, rimChoice);
  keys::jant.write(owner().store(), rimChoice);
  const int paint = garage::orFirst(renk_str, garage::kChoices);
  SetColor(paint, mat, garage::toColor(garage::kPaint[std::size_t(paint)]));
  const int tint = garage::orFirst(camRenk_str, garage::kChoices);
  SetCamColor(tint, mat3, garage::toColor(garage::kStartupTint[std::size_t(tint)]));
  // A stored spoiler or exhaust outside its choices shows choice 0 and stays as stored.
  garage::hideAll(spoyler);
  // The raw stored value can go in without orFirst, since showChoice checks it against the number
  // of objects in the list.
  garage::showChoice(spoyler, spoyler_str, "stored spoiler", owner().log(), "Menu: ");
  garage::hideAll(egzoz);
  garage::showChoice(egzoz, egzoz_str, "stored exhaust", owner().log(), "Menu: ");
}

}  // namespace bay
