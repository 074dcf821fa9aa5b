// Textures by id: the procedural ones by name, pictures and glyph atlases from pixels. Pixels are
// kept on the CPU until the renderer next draws with them, so textures can be made in headless
// runs and before any GL context exists. A texture that can be made again (a procedural one, or
// one created with a source) lets its CPU copy go once uploaded; glyph atlases, which grow a
// glyph at a time, keep theirs at one byte a pixel.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace bay {

using TextureId = std::uint32_t;  // 0: no texture (draws as white)

class TextureStore {
public:
  struct Options {
    bool smooth = true;     // linear filtering
    bool repeat = false;    // wrap instead of clamping at the edges
    bool mipmaps = false;   // for textures seen at a distance
    bool fine = false;      // with mipmaps: blended between levels, anisotropic where the driver
                            // offers it (small text; too dear for the ground on a weak GPU)
    bool coverage = false;  // white, only its alpha held: one byte a pixel on the CPU and the GPU
  };
  // The pixels of a texture again, as it was created: lets the CPU copy go after the upload and
  // fills it again if the GPU copy is lost. Empty if they can no longer be made (the texture then
  // draws white until it is replaced).
  using Source = std::function<std::vector<std::uint8_t>()>;
  TextureStore() = default;
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  // A texture from pixels, rows from the top: RGBA, or for a coverage texture one alpha byte
  // each. Without pixels it starts white (clear, for coverage).
  TextureId create(int width, int height, const std::uint8_t* pixels, Options options, Source source = {});
  TextureId create(int width, int height, const std::uint8_t* rgba) { return create(width, height, rgba, Options{}); }
  // Replaces a rectangle of a texture's pixels (in the texture's own layout, as create). The
  // texture keeps its CPU copy from then on.
  void update(TextureId id, int x, int y, int width, int height, const std::uint8_t* pixels);
  void destroy(TextureId id);
  glm::ivec2 size(TextureId id) const;
  bool exists(TextureId id) const { return textures_.count(id) != 0; }
  // A procedural texture ("asphalt", ...), made the first time it is asked for; 0 if unknown.
  TextureId named(const std::string& name);

  // --- For the renderer, with its GL context current ---
  // The GL name of a texture (0: a white one), uploading what changed.
  unsigned gpu(TextureId id);
  // Frees every GL object before the context goes; the next context gets the pixels kept, or
  // made again from the source.
  void releaseGpu();
  // The most anisotropic filtering the context offers (1: none).
  float maxAnisotropy();

  // Whether a texture's pixels are held on the CPU.
  bool holdsPixels(TextureId id) const;
  // What the textures hold: on the GPU (uploaded ones, a third more with mipmaps) and pixels
  // kept on the CPU.
  struct Memory {
    std::size_t textures = 0, gpuBytes = 0, cpuBytes = 0;
  };
  Memory memory() const;

private:
  struct Texture {
    int width = 0, height = 0;
    Options options;
    std::vector<std::uint8_t> pixels;  // empty once let go (a texture with a source)
    Source source;
    unsigned gl = 0;
    bool dirty = true;
    int dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0;  // changed rectangle since upload
  };
  std::map<TextureId, Texture> textures_;
  std::map<std::string, TextureId, std::less<>> named_;
  TextureId next_ = 1;
  unsigned white_ = 0;
  float anisotropy_ = -1.0f;       // the driver's most, 1 without the extension; -1 before asking
  std::vector<unsigned> orphans_;  // GL names of destroyed textures, freed at the next upload
  static std::size_t bytesPerPixel(const Texture& t) { return t.options.coverage ? 1 : 4; }
  void refill(Texture& t);
};

}  // namespace bay
