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
      .field("egzoz", &LevelCarDresser::egzoz)
      .field("j_0", &LevelCarDresser::j_0)
      .field("j_1", &LevelCarDresser::j_1)
      .field("j_2", &LevelCarDresser::j_2)
      .field("j_3", &LevelCarDresser::j_3)
      .field("j_4", &LevelCarDresser::j_4)
      .field("j_5", &LevelCarDresser::j_5)
      .field("j_6", &LevelCarDresser::j_6)
      .field("j_7", &LevelCarDresser::j_7)
      .field("j_8", &LevelCarDresser::j_8)
      .field("j_9", &LevelCarDresser::j_9)
      .field("j_10", &LevelCarDresser::j_10)
      .field("mat", &LevelCarDresser::mat)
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
  for (WheelCollider* w : wc)
    if (w) w->suspensionDistance = keys::susArkaCar.read(s);
  renk_str = keys::renk.read(s);
  camRenk_str = keys::renkCam.read(s);
  jant_str = keys::jant.read(s);
  spoyler_str = keys::spoyler.read(s);
  showChoice(spoyler, spoyler_str, "spoiler");
  egzoz_str = keys::egzoz.read(s);
  showChoice(egzoz, egzoz_str, "exhaust");
  ResetJant();
  SetJant(rimSet(jant_str));
  SetColor(mat, garage::toColor(garage::kPaint[std::size_t(garage::orFirst(renk_str, garage::kChoices))]));
  SetCamColor(mat3, garage::toColor(garage::kCarTint[std::size_t(garage::orFirst(camRenk_str, garage::kChoices))]));
}

void LevelCarDresser::Slider_Right() {
  if (!slid_right) return;
  for (std::size_t k : {2u, 3u, 0u, 1u})
    if (k < wheelCol.size() && wheelCol[k]) wheelCol[k]->suspensionDistance = slid_right->value();
}

std::vector<Object*>& LevelCarDresser::rimSet(int i) {
  std::vector<Object*>* sets[] = {&j_0, &j_1, &j_2, &j_3, &j_4, &j_5, &j_6, &j_7, &j_8, &j_9, &j_10};
  return *sets[garage::orFirst(i, garage::kChoices)];
}

void LevelCarDresser::ResetJant() {
  for (std::size_t k = 0; k < 4; ++k)
    for (int s = 0; s < garage::kChoices; ++s) {
      std::vector<Object*>& set = rimSet(s);
      if (k < set.size() && set[k]) set[k]->setActive(false);
    }
}

void LevelCarDresser::SetJant(std::vector<Object*>& j) {
  for (Object* o : j)
    if (o) o->setActive(true);
}

void LevelCarDresser::SetColor(Material* m, Color c) {
  if (m) m->setColor(Material::kColor, c);
}
void LevelCarDresser::SetCamColor(Material* m, Color c) {
  if (m) m->setColor(Material::kColor, c);
}

// A stored choice the car has no object for shows choice 0; the store keeps what it holds.
void LevelCarDresser::showChoice(std::vector<Object*>& arr, int i, const char* what) {
  if (arr.empty()) return;  // a scene without these parts
  if (i < 0 || std::size_t(i) >= arr.size()) {
    log().warn(std::string("Modifiye: stored ") + what + " " + std::to_string(i) + " is not one of the " +
               std::to_string(arr.size()) + " choices; showing choice 0");
    i = 0;
  }
  if (arr[std::size_t(i)]) arr[std::size_t(i)]->setActive(true);
}

}  // namespace bay
