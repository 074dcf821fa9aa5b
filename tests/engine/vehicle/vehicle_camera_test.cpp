// The car's camera controller: its modes, switching them, what each is handed, and the kit's
// two modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/access.h"
#include "support/vehicle_track.h"

namespace bay::test {
namespace {

// Notes the calls the controller makes into it.
class RecordingMode : public CameraMode {
public:
  // Borrowed from the fixture, so a test that clears its own vector starts a fresh record for the
  // next expectation.
  std::vector<std::string>* calls;
  Vec3 seenTarget{0.0f}, seenOffset{0.0f};
  explicit RecordingMode(std::vector<std::string>* c) : calls(c) {}
  void setViewConfig(const VehicleViewConfig& c) override {
    // The distance is cut to a whole number, so a view distance of 7 is noted as "config 7".
    calls->push_back("config " + std::to_string(int(c.viewDistance)));
  }
  void initialize(Transform&) override { calls->push_back("initialize"); }
  void onEnable(Transform&, Transform*, Vec3) override { calls->push_back("enable"); }
  void reset(Transform&, Transform* t, Vec3) override { calls->push_back(t ? "reset" : "reset without target"); }
  void update(Transform&, Transform* t, Vec3 offset) override {
    calls->push_back("update");
    // A null target leaves the last seen position in place; only the offset is noted on every
    // update.
    if (t) seenTarget = t->position();
    seenOffset = offset;
  }
  void onDisable(Transform&, Transform*, Vec3) override { calls->push_back("disable"); }
};

class CameraKit : public ::testing::Test {
protected:
  // The members are built in the order they are declared, before this body runs, so the track
  // exists when the camera is created and the address of the call list is already valid.
  CameraKit() {
    Object* cam = track.world.scene().createObject("Camera");
    camera = cam->addComponent<VehicleCameraController>();
    // The controller takes ownership through the unique_ptr and hands back a reference. The raw
    // pointer kept here is only for reading what the mode saw. The mode lands at index 2, behind
    // the two modes the controller brings itself.
    mode = static_cast<RecordingMode*>(&camera->addMode(std::make_unique<RecordingMode>(&calls)));
  }
  // The argument has no effect: a frame here lasts whatever one step of the track lasts.
  void frame(float dt = 0.02f) {
    track.step();
    (void)dt;
  }
  VehicleTrack track;
  VehicleCameraController* camera = nullptr;
  RecordingMode* mode = nullptr;
  std::vector<std::string> calls;
};

TEST_F(CameraKit, NextModeWrapsRoundAndOnlyWhileEnabled) {
  ASSERT_EQ(camera->modes().size(), 3u) << "attach-to, smooth follow, and the one added";
  EXPECT_EQ(camera->mode, 1) << "smooth follow first";
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    camera->nextCameraMode();
    seen.push_back(camera->mode);
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 0, 1}));
  // Disabled, the controller ignores the request and the mode stays at 1.
  camera->setEnabled(false);
  camera->nextCameraMode();
  EXPECT_EQ(camera->mode, 1);
  camera->setEnabled(true);

  // The key is held for one frame and released before the next, so the two frames together move
  // the mode on just once, from 1 to 2.
  InputFeed(track.world.engine->input()).setKey(Key::C, true);
  frame();
  InputFeed(track.world.engine->input()).setKey(Key::C, false);
  frame();
  EXPECT_EQ(camera->mode, 2) << "the change-camera key";
  EXPECT_EQ(camera->activeMode(), 2);
}

TEST_F(CameraKit, SwitchingAndTakingATargetCallTheModesInOrder) {
  frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"initialize"})) << "initialised at start; not active";
  calls.clear();
  // Setting the field calls nothing by itself; the switch happens in the next frame. There is no
  // target yet, so the mode must cope with a null one in its reset.
  camera->mode = 2;
  frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"enable", "reset without target", "update"}));
  calls.clear();
  // The mode is already active, so a new target brings no second enable. The configuration comes
  // before the reset, which can therefore already use the new distance.
  camera->target = track.object;
  frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"config 7", "reset", "update"})) << "the car's view configuration";
  calls.clear();
  // The reset goes to the mode that is still active. The frame after it disables that mode and
  // updates the other one, so no further update is recorded.
  camera->resetCamera();
  camera->mode = 0;
  frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"reset", "disable"}));
}

TEST_F(CameraKit, ModesAreHandedTheLookAtPointAndTheCentreOfMass) {
  camera->target = track.object;
  camera->mode = 2;
  // Standing away from the origin shows that the offset is turned with the car but not moved with
  // it: it stays within a metre while the car is at (5, 0.1, 5).
  track.body->teleport(Vec3(5, 0.1f, 5), headingRotation(90.0f));
  frame();
  Vec3 lookAt = track.object->child("LookAt")->transform().position();
  // (Drawn a step behind, between the last two steps: the car still settles by millimetres.)
  EXPECT_NEAR(glm::length(mode->seenTarget - lookAt), 0.0f, 0.02f) << "the view configuration's look-at point";
  // The centre of mass (0, 0.5, 0.2) turned with the car, which faces +X.
  EXPECT_NEAR(glm::length(mode->seenOffset - Vec3(0.2f, 0.5f, 0.0f)), 0.0f, 1e-3f);
  camera->followCenterOfMass = false;
  frame();
  EXPECT_EQ(mode->seenOffset, Vec3(0.0f));
}

TEST_F(CameraKit, SmoothFollowEndsBehindAndAboveLookingAtTheCar) {
  camera->target = track.object;
  track.car->throttleInput = 0.5f;
  for (int i = 0; i < 300; ++i) frame();
  Transform& cam = camera->transform();
  Transform& car = track.object->child("LookAt")->transform();
  // This runs from the camera to the look-at point, so its dot product with the car's forward is
  // positive when the camera is behind.
  const Vec3 behind = car.position() - cam.position();
  const float ahead = glm::dot(behind, track.object->transform().forward());
  EXPECT_NEAR(glm::length(Vec3(behind.x, 0, behind.z)), 7.0f, 0.5f) << "the view configuration's distance";
  EXPECT_GT(ahead, 6.0f) << "the car is ahead of the camera";
  EXPECT_NEAR(cam.position().y - (car.position().y + 0.5f), 2.6f, 0.2f) << "and its height over the centre of mass";
  EXPECT_GT(glm::dot(glm::normalize(behind), cam.forward()), 0.95f) << "looking at it";
}

TEST_F(CameraKit, AttachToSitsAtTheDriversSeat) {
  camera->target = track.object;
  camera->mode = 0;
  frame();
  Transform& seat = track.object->child("DriverView")->transform();
  EXPECT_NEAR(glm::length(camera->transform().position() - seat.position()), 0.0f, 0.01f);
  // A quaternion and its negative are the same rotation, so a dot product of 1 or of -1 means the
  // two agree.
  EXPECT_NEAR(std::fabs(glm::dot(camera->transform().rotation(), seat.rotation())), 1.0f, 1e-4f);
}

TEST_F(CameraKit, FollowsTheCarWhereItIsDrawnBetweenSteps) {
  camera->target = track.object;
  camera->mode = 2;
  track.car->throttleInput = 1.0f;
  track.step(100);
  track.world.engine->frame(0.03f);  // a step and half of another: drawn half way
  Vec3 stepPose = track.object->child("LookAt")->transform().position();
  // Drawn half way between two steps, the car is about 0.01 s of travel behind its step pose, so
  // the lower bound of 0.05 m needs more than 5 m/s; hence the 100 steps at full throttle.
  EXPECT_GT(glm::length(mode->seenTarget - stepPose), 0.05f) << "the mode saw the drawn pose, not the step's";
  EXPECT_LT(glm::length(mode->seenTarget - stepPose), 0.5f);
  EXPECT_NEAR(glm::length(track.body->renderPosition() - track.position()), glm::length(mode->seenTarget - stepPose),
              1e-3f);
}

}  // namespace
}  // namespace bay::test
