// A component that writes each handler call to a journal, and can be told to act from data.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace bay::test {

class Recorder : public Component {
public:
  static std::vector<std::string> journal;

  std::string label = "?";
  Template spawnOnCreated;           // instantiated inside the created handler
  Template spawnOnFrame;             // instantiated in the first frame handler
  Object* destroyOnFrame = nullptr;  // destroyed in the first frame handler
  std::string loadOnFrame;           // scene load requested in the first frame handler
  float lastFrameTime = -1.0f;
  int frames = 0;

  static void describe(Describe<Recorder>& d) {
    d.field("label", &Recorder::label)
        .field("spawnOnCreated", &Recorder::spawnOnCreated)
        .field("spawnOnFrame", &Recorder::spawnOnFrame)
        .field("destroyOnFrame", &Recorder::destroyOnFrame)
        .field("loadOnFrame", &Recorder::loadOnFrame)
        .field("frames", &Recorder::frames);
  }

  void note(const std::string& what) { journal.push_back(label + ":" + what); }
  void onCreated() override {
    note("created");
    if (!spawnOnCreated.empty()) {
      scene().instantiate(spawnOnCreated);
      note("instantiated");
    }
  }
  void onEnabled() override { note("enabled"); }
  void onStart() override { note("start"); }
  void onFixedStep() override { note("fixed"); }
  void onFrame() override {
    note("frame");
    lastFrameTime = time().frameTime();
    if (frames++ > 0) return;
    if (!spawnOnFrame.empty()) scene().instantiate(spawnOnFrame);
    if (destroyOnFrame) {
      note("destroy " + destroyOnFrame->name());
      scene().destroy(destroyOnFrame);
    }
    if (!loadOnFrame.empty()) scene().load(loadOnFrame);
  }
  void onLateFrame() override { note("late"); }
  void onImmediateDraw() override { note("draw"); }
  void onTriggerEnter(const Contact& c) override { note("trigger " + c.other->name()); }
  void onCollisionEnter(const Contact& c) override { note("collision " + c.other->name()); }
  void onDisabled() override { note("disabled"); }
  void onDestroyed() override { note("destroyed"); }
};

inline void registerRecorder(Registry& r) { r.component<Recorder>("Recorder"); }

}  // namespace bay::test
