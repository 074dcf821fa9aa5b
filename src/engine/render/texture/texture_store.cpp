/*
 * Keeps textures as pixels in memory and turns them into GL textures only when gpu() is asked for
 * one. create(), update() and destroy() make no GL calls: they change the stored copy, grow a
 * dirty rectangle or queue a GL name for deletion, and gpu() later catches up. A texture with a
 * source can drop its pixels after upload, and refill() makes them again when they are needed.
 * gpu() and releaseGpu() need the context to be current.
 */
#include "engine/render/texture/texture_store.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/procedural_textures.h"
#include "engine/render/gpu/gl.h"

namespace bay {

TextureStore::~TextureStore() = default;  // GL names go with the context (releaseGpu)

namespace {
// From EXT_texture_filter_anisotropic, which the ES 3.0 headers do not carry.
constexpr GLenum kTextureMaxAnisotropy = 0x84FE, kMaxTextureMaxAnisotropy = 0x84FF;
constexpr float kAnisotropy = 4.0f;  // enough for a plate seen at an angle
}  // namespace

// A negative value means the context has not been asked yet, and 1 means no anisotropic filtering.
// Asking walks the whole extension list, so the answer is kept.
float TextureStore::maxAnisotropy() {
  if (anisotropy_ >= 0.0f) return anisotropy_;
  anisotropy_ = 1.0f;
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const char* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
    if (name && std::strcmp(name, "GL_EXT_texture_filter_anisotropic") == 0) {
      GLfloat most = 1.0f;
      glGetFloatv(kMaxTextureMaxAnisotropy, &most);
      anisotropy_ = std::max(most, 1.0f);
      break;
    }
  }
  return anisotropy_;
}

// Sizes below 1 become 1, so there is at least one pixel to upload. Without pixels, coverage
// textures start transparent and the others white. Given pixels must be tightly packed, width *
// height * bytes per pixel in all.
TextureId TextureStore::create(int width, int height, const std::uint8_t* pixels, Options options, Source source) {
  Texture t;
  t.width = std::max(width, 1);
  t.height = std::max(height, 1);
  t.options = options;
  t.source = std::move(source);
  const std::size_t bpp = bytesPerPixel(t);
  t.pixels.assign(std::size_t(t.width) * t.height * bpp, options.coverage ? 0 : 255);
  if (pixels && width > 0 && height > 0) std::memcpy(t.pixels.data(), pixels, std::size_t(width) * height * bpp);
  TextureId id = next_++;
  textures_.emplace(id, std::move(t));
  return id;
}

// Must run before anything reads the pixels, which may have been dropped after an upload.
void TextureStore::refill(Texture& t) {
  if (!t.pixels.empty()) return;
  if (t.source) t.pixels = t.source();
  const std::size_t bytes = std::size_t(t.width) * t.height * bytesPerPixel(t);
  if (t.pixels.size() != bytes) t.pixels.assign(bytes, 255);  // no longer made: white
}

void TextureStore::update(TextureId id, int x, int y, int w, int h, const std::uint8_t* pixels) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  Texture& t = it->second;
  x = std::clamp(x, 0, t.width);
  y = std::clamp(y, 0, t.height);
  w = std::min(w, t.width - x);
  h = std::min(h, t.height - y);
  if (w <= 0 || h <= 0) return;
  // The untouched part of the picture has to be restored before the source is let go. Once the
  // source is gone, gpu() keeps the pixels, as nothing could make the changed picture again.
  refill(t);
  t.source = {};  // the pixels are no longer the source's
  const std::size_t bpp = bytesPerPixel(t);
  for (int row = 0; row < h; ++row)
    std::memcpy(&t.pixels[(std::size_t(y + row) * t.width + x) * bpp], pixels + std::size_t(row) * w * bpp,
                std::size_t(w) * bpp);
  // A clean texture starts a new rectangle and a dirty one grows it: 10x10 updates at 0,0 and
  // 50,20 give one upload of 60x30. Without a GL texture the rectangle doesn't matter, because the
  // first upload sends everything.
  if (!t.dirty) {
    t.dirtyX0 = x, t.dirtyY0 = y, t.dirtyX1 = x + w, t.dirtyY1 = y + h;
  } else if (t.gl) {
    t.dirtyX0 = std::min(t.dirtyX0, x), t.dirtyY0 = std::min(t.dirtyY0, y);
    t.dirtyX1 = std::max(t.dirtyX1, x + w), t.dirtyY1 = std::max(t.dirtyY1, y + h);
  }
  t.dirty = true;
}

void TextureStore::destroy(TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  // The GL name waits here for gpu() or releaseGpu(), so destroying needs no context.
  if (it->second.gl) orphans_.push_back(it->second.gl);
  textures_.erase(it);
  // Forgetting the name lets named() make the texture again instead of handing out a dead id. An
  // id has at most one name, so the search can stop there.
  for (auto n = named_.begin(); n != named_.end(); ++n)
    if (n->second == id) {
      named_.erase(n);
      break;
    }
}

bool TextureStore::holdsPixels(TextureId id) const {
  auto it = textures_.find(id);
  return it != textures_.end() && !it->second.pixels.empty();
}

glm::ivec2 TextureStore::size(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? glm::ivec2(0) : glm::ivec2(it->second.width, it->second.height);
}

TextureId TextureStore::named(const std::string& name) {
  if (auto it = named_.find(name); it != named_.end()) return it->second;
  TextureImage img = makeProceduralTexture(name);
  // An unknown name gives 0 and is not remembered, so asking again repeats the attempt.
  if (img.width == 0) return 0;
  TextureId id = create(img.width, img.height, img.rgba.data(), Options{true, true, true},
                        [name = std::string(name)] { return makeProceduralTexture(name).rgba; });
  named_.emplace(name, id);
  return id;
}

unsigned TextureStore::gpu(TextureId id) {
  if (!orphans_.empty()) {
    glDeleteTextures(GLsizei(orphans_.size()), orphans_.data());
    orphans_.clear();
  }
  auto it = textures_.find(id);
  // An id not in the store gets one shared white pixel, so a draw that multiplies by its texture
  // keeps its own colour.
  if (it == textures_.end()) {
    if (!white_) {
      const std::uint8_t px[4] = {255, 255, 255, 255};
      glGenTextures(1, &white_);
      glBindTexture(GL_TEXTURE_2D, white_);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
  }
  Texture& t = it->second;
  // An unchanged texture is returned without being bound, while an upload leaves it bound, so
  // callers can't rely on the binding.
  if (!t.dirty) return t.gl;
  refill(t);
  // Coverage rows are a byte a pixel: any width is a whole number of them.
  glPixelStorei(GL_UNPACK_ALIGNMENT, t.options.coverage ? 1 : 4);
  const GLint internal = t.options.coverage ? GL_R8 : GL_RGBA8;
  const GLenum format = t.options.coverage ? GL_RED : GL_RGBA;
  if (!t.gl) {
    glGenTextures(1, &t.gl);
    glBindTexture(GL_TEXTURE_2D, t.gl);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, t.width, t.height, 0, format, GL_UNSIGNED_BYTE, t.pixels.data());
    if (t.options.coverage) {
      // Sampled as white with the coverage for alpha, the same as an RGBA texture would give.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    GLint wrap = t.options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    GLint mag = t.options.smooth ? GL_LINEAR : GL_NEAREST;
    // Nearest mip level for the ground: blending two, or filtering anisotropically, slows a
    // software GPU to a third. Small text blends them so it does not step as it recedes.
    GLint min = !t.options.mipmaps ? mag : t.options.fine ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    // Only fine textures with mipmaps pay for anisotropic filtering, at the lower of the device's
    // limit and ours.
    if (t.options.mipmaps && t.options.fine && maxAnisotropy() > 1.0f)
      glTexParameterf(GL_TEXTURE_2D, kTextureMaxAnisotropy, std::min(maxAnisotropy(), kAnisotropy));
  } else {
    glBindTexture(GL_TEXTURE_2D, t.gl);
    // The pointer passed is the start of the whole picture, and these settings pick the rectangle
    // out of it. For a page 1024 wide with 22,1 to 42,31 dirty, GL skips one row and 22 pixels,
    // then reads 20 pixels from each of 30 rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, t.width);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, t.dirtyX0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, t.dirtyY0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, t.dirtyX0, t.dirtyY0, t.dirtyX1 - t.dirtyX0, t.dirtyY1 - t.dirtyY0, format,
                    GL_UNSIGNED_BYTE, t.pixels.data());
    // Unpack settings belong to the context, so leaving them set would make later uploads read
    // from the wrong place.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // The smaller levels are built from level 0, so even a small update has to rebuild them.
  if (t.options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  t.dirty = false;
  // Nothing reads the pixels back: a texture that can be made again lets them go.
  if (t.source) std::vector<std::uint8_t>().swap(t.pixels);
  return t.gl;
}

// An estimate that leaves out the white pixel and names waiting for deletion. Each mip level has a
// quarter of the pixels of the one above, which adds about a third: a 1024x1024 coverage page
// counts as 1398101 bytes.
TextureStore::Memory TextureStore::memory() const {
  Memory m;
  for (const auto& [id, t] : textures_) {
    ++m.textures;
    m.cpuBytes += t.pixels.capacity();
    const std::size_t level0 = std::size_t(t.width) * t.height * bytesPerPixel(t);
    if (t.gl) m.gpuBytes += t.options.mipmaps ? level0 * 4 / 3 : level0;
  }
  return m;
}

// The textures keep their ids and are marked dirty without a GL name, so the next gpu() call
// uploads each one whole, remaking dropped pixels from the source.
void TextureStore::releaseGpu() {
  for (auto& [id, t] : textures_) {
    if (t.gl) glDeleteTextures(1, &t.gl);
    t.gl = 0;
    t.dirty = true;
  }
  if (white_) glDeleteTextures(1, &white_);
  white_ = 0;
  anisotropy_ = -1.0f;  // the next context may differ
  if (!orphans_.empty()) glDeleteTextures(GLsizei(orphans_.size()), orphans_.data());
  orphans_.clear();
}

}  // namespace bay
