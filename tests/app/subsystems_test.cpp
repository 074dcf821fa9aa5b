// The subsystems the program runs with, and where each is called in a frame.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/subsystems.h"
#include "engine/audio/openal_audio.h"
#include "engine/host/engine.h"
#include "engine/host/engine_registry.h"
#include "engine/input/app_lifecycle.h"
#include "engine/input/sdl_input.h"
#include "engine/net/curl_web.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

using Callers = std::vector<System*>;

// Everything the windowed program has, with the sound on a loopback device.
class SubsystemsTest : public ::testing::Test {
protected:
  SubsystemsTest() {
    log.setEchoToStderr(false);
    registerEngineTypes(registry);
    content.write("scenes/empty.json", R"({"objects": []})");
    engine = std::make_unique<Engine>(Engine::Options{content.path(), 1}, registry, log, nullptr);
    parts = std::make_unique<Subsystems>(*engine,
                                         Subsystems::Options{.physics = &physics,
                                                             .sdlInput = true,
                                                             .renderer = Renderer::Options{{64, 36}, content.path()},
                                                             .ui = true});
  }
  ~SubsystemsTest() override {
    parts.reset();
    engine.reset();
  }

  TempDir content;
  Log log;
  Registry registry;
  PhysicsWorld physics;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Subsystems> parts;
};

TEST_F(SubsystemsTest, EachHookCallsTheProgramsSubsystemsInTheFrameOrderTheGameReliesOn) {
  auto sound = OpenAlAudio::openLoopback(log);
  if (!sound) GTEST_SKIP() << "OpenAL has no loopback device here";
  parts->useSound(std::move(sound));
  System* publisher = &engine->publisher();
  System* web = &parts->web();
  System* input = parts->sdlInput();
  System* lifecycle = &parts->lifecycle();
  System* audio = parts->sound();
  System* renderer = parts->renderer();
  System* ui = parts->ui();
  ASSERT_TRUE(input && audio && renderer && ui);
  struct Case {
    Hook hook;
    Callers callers;
  };
  const Case cases[] = {
      // Answers and downloads, then the window's events, then the app's (the background lets go of
      // what the window's held), then widgets.
      {Hook::readInput, {publisher, web, input, lifecycle, ui}},
      {Hook::physicsStep, {&physics}},
      {Hook::deliverContacts, {&physics}},
      {Hook::lateUpdate, {audio}},
      {Hook::preRender, {&physics, ui}},  // drawn poses before the layout
      {Hook::render, {renderer}},
      {Hook::renderUi, {ui}},
      {Hook::postRender, {&physics, renderer}},  // step poses back, then the canvas to the screen
      {Hook::objectDestroyed, {audio, ui}},
      {Hook::sceneUnloading, {publisher, &physics, ui}},  // waiting callbacks of the old scene dropped first
      {Hook::sceneLoaded, {&physics}},
  };
  for (const Case& c : cases) EXPECT_EQ(engine->hooked(c.hook), c.callers) << "hook " << int(c.hook);
}

TEST_F(SubsystemsTest, ThePartsItOwnsLeaveTheFrameWithItAndTheEnginesStay) {
  ASSERT_TRUE(engine->loadScene("empty"));
  engine->frame(0.02f);
  parts.reset();
  EXPECT_EQ(engine->hooked(Hook::readInput), Callers{&engine->publisher()});
  EXPECT_EQ(engine->hooked(Hook::physicsStep), Callers{&physics});  // it outlives the engine's objects
  for (Hook h : {Hook::render, Hook::renderUi, Hook::lateUpdate}) EXPECT_TRUE(engine->hooked(h).empty());
  engine->frame(0.02f);  // nothing left pointing at what went
  EXPECT_TRUE(engine->loadScene("empty"));
}

TEST_F(SubsystemsTest, PhysicsAndTheUiServeTheScene) {
  const Services& s = engine->scene().services();
  EXPECT_EQ(s.physics, &physics);
  EXPECT_NE(s.immediateDraw, nullptr);
  parts.reset();
  EXPECT_EQ(engine->scene().services().immediateDraw, nullptr);  // not the UI's that went
}

}  // namespace
}  // namespace bay::test
