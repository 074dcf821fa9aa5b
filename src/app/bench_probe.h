// What `--bench` prints: when each scene first reached the screen, the frames' pace and cost,
// what was drawn, and where the memory went. One line per figure on stdout,
// "bench: NAME VALUE UNIT", for scripts/bench to collect.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace bay {

class Engine;
class Renderer;
class OpenAlAudio;

// Resident memory of this process from /proc: now and the peak so far, in bytes (0 if unknown).
std::size_t residentBytes();
std::size_t peakResidentBytes();
// Seconds since this process was started (by the kernel's clock, to 10 ms).
double secondsSinceLaunch();

class BenchProbe {
public:
  // Frames of each scene before its pace counts: the first ones build meshes and upload.
  static constexpr int kWarmUpFrames = 30;

  BenchProbe(Engine& engine, Renderer* renderer, OpenAlAudio* sound, std::ostream& out);
  // After each frame is on screen (or, headless, after each frame).
  void frameDone();
  // The run ends: prints the pace of the last scene and the memory.
  void finish();

private:
  void endScene();
  void printMemory();

  Engine& engine_;
  Renderer* renderer_;
  OpenAlAudio* sound_;
  std::ostream& out_;
  std::string scene_;         // the scene whose frames are counted
  std::string pending_;       // a scene just loaded, not yet on screen
  double lastFrameAt_ = 0.0;  // steady seconds of the last frameDone
  double loadAsked_ = 0.0;    // when the frame that loaded `pending_` ended
  std::uint64_t sceneFrames_ = 0;
  std::vector<double> frameMs_;
  double cpuAtStart_ = 0.0, rendererCpuMs_ = 0.0;
  double drawCalls_ = 0.0, triangles_ = 0.0;
  double shadowRedraws_ = 0.0, shadowTexels_ = 0.0;  // the still layer drawn again; what moves redrawn
  bool finished_ = false;
};

}  // namespace bay
