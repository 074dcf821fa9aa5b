/*
 * Turns packed colours into Color and fills in material defaults; glossy and glowing start from
 * matte and change one more field.
 */
#include "platform/mesh_materials.h"

namespace bay {

namespace palette {
// Red is the high byte: 0xFF0000 gives (1, 0, 0).
Color hex(unsigned rgb, float alpha) {
  return Color(float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f,
               alpha);
}
}  // namespace palette

Material::Defaults matte(Color c) {
  Material::Defaults d;
  d.color = c;
  return d;
}

Material::Defaults glossy(Color c, float smoothness) {
  Material::Defaults d = matte(c);
  d.smoothness = smoothness;
  return d;
}

Material::Defaults glowing(Color c, Color emission) {
  Material::Defaults d = matte(c);
  d.emission = emission;
  return d;
}

}  // namespace bay
