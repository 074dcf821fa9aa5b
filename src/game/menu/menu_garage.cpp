// The garage operations of the menu: each choice dresses the showroom car first and is stored at
// once; there is no confirm step.
#include "garage/garage_colors.h"
#include "menu/main_menu.h"
#include "platform/log.h"
#include "platform/store.h"
#include "publisher/ad_show.h"
#include "state/persistent_keys.h"

namespace bay {

// As in the other openers below, the garage slides to the left place and the sub-panel becomes the
// centre panel, which is what goBack then finds and closes.
void MainMenu::Renk() {
  AdShow::AdCom();
  Move(garage, Renk_btn);
}
void MainMenu::Cam() {
  AdShow::AdCom();
  Move(garage, Cam_btn);
}
void MainMenu::Jant() {
  AdShow::AdCom();
  Move(garage, Jant_btn);
}
void MainMenu::Spoyler() {
  AdShow::AdCom();
  Move(garage, Spoyler_btn);
}
void MainMenu::Egzoz() {
  AdShow::AdCom();
  Move(garage, Egzoz_btn);
}
void MainMenu::Suspansiyon() {
  AdShow::AdCom();
  Move(garage, Suspansiyon_btn);
}
void MainMenu::Plaka() {
  AdShow::AdCom();
  Move(garage, Plaka_btn);
}
// MoveBack makes the garage the centre panel again and parks the sub-panel at the right place, so
// the next goBack leaves the garage itself.
void MainMenu::Renk_back() {
  AdShow::AdCom();
  MoveBack(garage, Renk_btn);
}
void MainMenu::Cam_back() {
  AdShow::AdCom();
  MoveBack(garage, Cam_btn);
}
void MainMenu::Jant_back() {
  AdShow::AdCom();
  MoveBack(garage, Jant_btn);
}
void MainMenu::Spoyler_back() {
  AdShow::AdCom();
  MoveBack(garage, Spoyler_btn);
}
void MainMenu::Egzoz_back() {
  AdShow::AdCom();
  MoveBack(garage, Egzoz_btn);
}
void MainMenu::Suspansiyon_back() {
  AdShow::AdCom();
  MoveBack(garage, Suspansiyon_btn);
}
void MainMenu::Plaka_back() {
  AdShow::AdCom();
  MoveBack(garage, Plaka_btn);
}

// Returns the member list itself, not a copy. The table has eleven entries, so kChoices must not
// grow past 11 without a new list here.
std::vector<Object*>& MainMenu::rimSet(int i) {
  std::vector<Object*>* sets[] = {&j_0, &j_1, &j_2, &j_3, &j_4, &j_5, &j_6, &j_7, &j_8, &j_9, &j_10};
  return *sets[garage::orFirst(i, garage::kChoices)];
}

// The choice is stored even when the scene has no material to paint.
void MainMenu::SetColor(int i, Material* m, Color c) {
  if (m) m->setColor(Material::kColor, c);
  keys::renk.write(store(), i);
}

void MainMenu::SetCamColor(int i, Material* m, Color c) {
  if (m) m->setColor(Material::kColor, c);
  keys::renkCam.write(store(), i);
}

// Hides the first four objects of every rim set, whichever set is showing. SetJant shows its whole
// set, so a set must hold no more than four objects or the rest would stay visible.
void MainMenu::ResetJant() {
  for (std::size_t k = 0; k < 4; ++k)
    for (int s = 0; s < garage::kChoices; ++s) {
      std::vector<Object*>& set = rimSet(s);
      if (k < set.size() && set[k]) set[k]->setActive(false);
    }
}

// Only switches objects on; ResetJant has to run first or the previous rims stay visible too.
void MainMenu::SetJant(std::vector<Object*>& j, int i) {
  for (Object* o : j)
    if (o) o->setActive(true);
  keys::jant.write(store(), i);
}

void MainMenu::ResetArray(std::vector<Object*>& arr) {
  for (Object* o : arr)
    if (o) o->setActive(false);
}

// Shows choice i of arr; a choice the scene has no object for shows the first one.
void MainMenu::showChoice(std::vector<Object*>& arr, int i, const char* what) {
  if (arr.empty()) return;  // a scene without these parts
  if (i < 0 || std::size_t(i) >= arr.size()) {
    log().warn(std::string("Menu: ") + what + " " + std::to_string(i) + " is not one of the " +
               std::to_string(arr.size()) + " choices; showing choice 0");
    // With 5 objects, choice 7 ends up here and shows object 0. Only this function's copy of i
    // changes, so the caller's index keeps its value.
    i = 0;
  }
  if (arr[std::size_t(i)]) arr[std::size_t(i)]->setActive(true);
}

// The index goes into kPaint unchecked, so i must be a valid choice.
void MainMenu::chooseColor(int i) { SetColor(i, mat, garage::toColor(garage::kPaint[std::size_t(i)])); }
void MainMenu::chooseTint(int i) { SetCamColor(i, mat3, garage::toColor(garage::kGarageTint[std::size_t(i)])); }
void MainMenu::chooseRims(int i) {
  ResetJant();
  SetJant(rimSet(i), i);
}
void MainMenu::chooseSpoiler(int i) {
  ResetArray(spoyler);
  showChoice(spoyler, i, "spoiler");
  keys::spoyler.write(store(), i);
}
void MainMenu::chooseExhaust(int i) {
  ResetArray(egzoz);
  showChoice(egzoz, i, "exhaust");
  keys::egzoz.write(store(), i);
}

// Without a slider nothing changes; with one, its value is stored even if the scene has no wheel
// colliders.
void MainMenu::Slider_Right() {
  if (!slid_right) return;
  // All four wheels, although the key is named after the rear ones.
  for (std::size_t k : {2u, 3u, 0u, 1u})
    if (k < wheelCol.size() && wheelCol[k]) wheelCol[k]->suspensionDistance = slid_right->value();
  keys::susArkaMenu.write(store(), slid_right->value());
}

void MainMenu::PlakaField() {
  if (!plakaField) return;
  // Written before showPlate, which reads the plate back from the store and would otherwise show
  // the old text.
  keys::plaka.write(store(), plakaField->text());
  showPlate();
}

void MainMenu::showPlate() {
  const std::string plate = keys::plaka.read(store());
  if (plakaText) plakaText->setText(plate);
  if (plakaText2) plakaText2->setText(plate);
}

// Dresses the car from the stored choices, so jant_str, renk_str, camRenk_str, spoyler_str and
// egzoz_str must be loaded before this runs. Rims, paint and tint go through the setters, which
// write the index back after orFirst.
void MainMenu::restoreShowroomCar() {
  const int rims = garage::orFirst(jant_str, garage::kChoices);
  ResetJant();
  SetJant(rimSet(rims), rims);
  const int paint = garage::orFirst(renk_str, garage::kChoices);
  SetColor(paint, mat, garage::toColor(garage::kPaint[std::size_t(paint)]));
  const int tint = garage::orFirst(camRenk_str, garage::kChoices);
  // Uses kStartupTint, whereas chooseTint takes its colour from kGarageTint; a change to one table
  // does not reach the other.
  SetCamColor(tint, mat3, garage::toColor(garage::kStartupTint[std::size_t(tint)]));
  // A stored spoiler or exhaust outside its choices shows choice 0 and stays as stored.
  ResetArray(spoyler);
  showChoice(spoyler, spoyler_str, "stored spoiler");
  ResetArray(egzoz);
  showChoice(egzoz, egzoz_str, "stored exhaust");
}

}  // namespace bay
