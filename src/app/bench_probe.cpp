#include "app/bench_probe.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <numeric>
#include <ostream>
#include <sstream>

#include "engine/audio/openal_audio.h"
#include "engine/host/engine.h"
#include "engine/render/renderer.h"

namespace bay {

namespace {

// The steady clock has no meaningful zero, so only differences between two readings count.
double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double processCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// A "Vm...:" line of /proc/self/status, in bytes.
std::size_t statusBytes(const char* key) {
  // The colon in the prefix keeps a key from matching a longer name. The kernel gives these values
  // in kB, hence the 1024: "2048 kB" becomes 2097152.
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(in, line))
    if (line.starts_with(prefix)) return std::size_t(std::strtoull(line.c_str() + prefix.size(), nullptr, 10)) * 1024;
  return 0;
}

double mib(std::size_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

}  // namespace

std::size_t residentBytes() { return statusBytes("VmRSS"); }
std::size_t peakResidentBytes() { return statusBytes("VmHWM"); }

double secondsSinceLaunch() {
  // Field 22 of /proc/self/stat is the start time in clock ticks after boot; the command name
  // (field 2) may hold spaces, so count from its closing parenthesis.
  std::ifstream in("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0.0;
  // Skipping ") " puts field 3 first. The loop then reads fields 3 to 21, so the next extraction
  // is field 22.
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  for (int i = 3; i < 22 && fields >> field;) ++i;
  unsigned long long ticks = 0;
  if (!(fields >> ticks)) return 0.0;
  timespec now{};
  // CLOCK_BOOTTIME counts from boot, as the start ticks do, so the two can be subtracted. At 100
  // ticks a second, 12345 ticks is 123.45 s after boot.
  clock_gettime(CLOCK_BOOTTIME, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9 - double(ticks) / double(sysconf(_SC_CLK_TCK));
}

BenchProbe::BenchProbe(Engine& engine, Renderer* renderer, OpenAlAudio* sound, std::ostream& out)
    : engine_(engine), renderer_(renderer), sound_(sound), out_(out) {
  engine_.onSceneLoaded([this](const std::string& name) {
    pending_ = name;
    loadAsked_ = lastFrameAt_;  // loads run at the end of a frame, after the last one counted
  });
}

void BenchProbe::frameDone() {
  const double now = steadySeconds();
  char line[160];
  if (!pending_.empty()) {
    endScene();
    scene_ = pending_;
    pending_.clear();
    // The first scene's first frame counts from the launch; a later one's from the end of the
    // old scene's last frame before the load (the screen shows that frame until then).
    const double took = loadAsked_ > 0.0 ? now - loadAsked_ : secondsSinceLaunch();
    std::snprintf(line, sizeof line, "bench: first_frame_%s %.4f s\n", scene_.c_str(), took);
    out_ << line;
    std::snprintf(line, sizeof line, "bench: rss_first_frame_%s %.1f MiB\n", scene_.c_str(), mib(residentBytes()));
    out_ << line << std::flush;
  }
  ++sceneFrames_;
  if (sceneFrames_ == std::uint64_t(kWarmUpFrames)) {
    cpuAtStart_ = processCpuSeconds();
  } else if (sceneFrames_ > std::uint64_t(kWarmUpFrames)) {
    frameMs_.push_back((now - lastFrameAt_) * 1000.0);
    if (renderer_) {
      rendererCpuMs_ += renderer_->frameCpuMilliseconds();
      drawCalls_ += renderer_->stats().drawCalls;
      triangles_ += double(renderer_->stats().triangles);
      shadowRedraws_ += renderer_->stats().shadowRedrawn ? 1.0 : 0.0;
      shadowTexels_ += double(renderer_->stats().shadowTexels);
    }
  }
  lastFrameAt_ = now;
}

void BenchProbe::endScene() {
  if (scene_.empty() || frameMs_.empty()) {
    frameMs_.clear();
    sceneFrames_ = 0;
    rendererCpuMs_ = drawCalls_ = triangles_ = shadowRedraws_ = shadowTexels_ = 0.0;
    return;
  }
  const double n = double(frameMs_.size());
  const double meanMs = std::accumulate(frameMs_.begin(), frameMs_.end(), 0.0) / n;
  std::vector<double> sorted = frameMs_;
  std::sort(sorted.begin(), sorted.end());
  // The 5th percentile of the frame rate: the frame time that 95% of frames beat.
  const double slowMs = sorted[std::min(sorted.size() - 1, std::size_t(0.95 * double(sorted.size())))];
  const double cpuMs = (processCpuSeconds() - cpuAtStart_) * 1000.0 / n;
  const char* s = scene_.c_str();
  char line[160];
  auto put = [&](const char* name, double value, const char* unit) {
    std::snprintf(line, sizeof line, "bench: %s_%s %.4g %s\n", name, s, value, unit);
    out_ << line;
  };
  put("frames", n, "frames");
  put("fps", 1000.0 / meanMs, "fps");
  put("fps_p5", 1000.0 / slowMs, "fps");
  put("frame_cpu_ms", cpuMs, "ms");  // every thread of the process (the driver's included)
  if (renderer_) {
    put("render_cpu_ms", rendererCpuMs_ / n, "ms");
    put("draw_calls", drawCalls_ / n, "calls");
    put("triangles", triangles_ / n, "triangles");
    // How much of the shadow map a frame draws again: whole (still casters changed) or in parts.
    put("shadow_redraws", 100.0 * shadowRedraws_ / n, "%");
    put("shadow_mtexels", shadowTexels_ / n / 1e6, "Mtexels");
  }
  put("sim_speed", (1000.0 / 60.0) / meanMs, "x");  // each frame steps 1/60 s of game time
  out_ << std::flush;
  frameMs_.clear();
  sceneFrames_ = 0;
  rendererCpuMs_ = drawCalls_ = triangles_ = shadowRedraws_ = shadowTexels_ = 0.0;
}

void BenchProbe::printMemory() {
  char line[160];
  auto put = [&](const char* name, double value, const char* unit) {
    std::snprintf(line, sizeof line, "bench: %s %.4g %s\n", name, value, unit);
    out_ << line;
  };
  put("rss_peak", mib(peakResidentBytes()), "MiB");
  put("rss_end", mib(residentBytes()), "MiB");
  // Without a renderer these lines are left out, while the audio line is still printed, as 0
  // without sound.
  if (renderer_) {
    const TextureStore::Memory t = renderer_->textures().memory();
    put("mem_textures", double(t.textures), "textures");
    put("mem_textures_gpu", mib(t.gpuBytes), "MiB");
    put("mem_textures_cpu", mib(t.cpuBytes), "MiB");
    const MeshCatalog::Memory m = renderer_->meshes().memory();
    put("mem_meshes", double(m.meshes), "meshes");
    put("mem_meshes_uploaded", double(m.uploaded), "meshes");
    put("mem_meshes_gpu", mib(m.gpuBytes), "MiB");
    put("mem_meshes_cpu", mib(m.cpuBytes), "MiB");
    put("mem_font_file", mib(renderer_->fonts().fileBytes()), "MiB");
    put("mem_font_sizes", double(renderer_->fonts().sizesOpen()), "sizes");
    put("mem_font_glyphs", double(renderer_->fonts().glyphCount()), "glyphs");
  }
  put("mem_audio_clips", mib(sound_ ? sound_->clipBytes() : 0), "MiB");
}

void BenchProbe::finish() {
  // A second call prints nothing, so the memory lines appear once per run.
  if (finished_) return;
  finished_ = true;
  endScene();
  printMemory();
  out_ << std::flush;
}

}  // namespace bay
