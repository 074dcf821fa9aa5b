/*
 * Saves pictures as PNG files and loads image files through stb, as RGBA with four bytes a pixel
 * and no padding between rows.
 */
#include "engine/render/png_writer.h"

#include <cerrno>
#include <cstring>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace bay {

std::string writePng(const std::string& path, const Picture& image) {
  if (image.width <= 0 || image.height <= 0) return "nothing was drawn";
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4))
    return "can't write " + path + (errno ? std::string(": ") + std::strerror(errno) : "");
  return {};
}

Picture readPng(const std::string& path) {
  Picture p;
  int channels = 0;
  // The last argument makes stb convert to four channels whatever the file holds.
  stbi_uc* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
  if (!data) return Picture{};
  p.rgba.assign(data, data + std::size_t(p.width) * p.height * 4);
  // stb owns its buffer, so it is freed once the pixels are copied.
  stbi_image_free(data);
  return p;
}

}  // namespace bay
