// The steering feel set in the settings is the player's: the next run of the game, which knows
// it only from the settings file, shows it in the panel and steers by it.
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

TEST(SteeringFeelRestart, TheTiltCentreRangeAndKeysFeelComeBackInTheNextRun) {
  TempDir data, work;
  auto run = [&](const char* name, const std::string& script) {
    work.write(name, script);
    return runProgram({BAYLINE_BINARY, "--content", shippedContent().string(), "--data-dir", data.path(), "--script",
                       work.file(name)});
  };
  const std::string toPanel =
      "load menu\nframes 2\ntap Canvas/Main/Settings\nseconds 1.1\ntap Canvas/Settings/Card/Feel\nframes 1\n";
  // Held tilted 20 degrees to the right as straight ahead; full lock at half the tilt; the keys
  // half as sensitive.
  ProgramRun first = run("first.scn", toPanel +
                                          // Opening it and going through the tabs stores nothing.
                                          "frames 2\nexpect store steer_wheel_sens absent\n"
                                          "expect active Canvas/SteeringFeel/Card/Lock no\n"
                                          "tap Canvas/SteeringFeel/Card/Schemes/Arrows\n"
                                          "expect active Canvas/SteeringFeel/Card/DeadZone no\n"
                                          "expect store steer_arrows_sens absent\n"
                                          "tap Canvas/SteeringFeel/Card/Schemes/Tilt\n"
                                          "tilt 0.34 -0.94 0\n"
                                          "tap Canvas/SteeringFeel/Card/Buttons/Centre\n"
                                          "expect store tilt_centre 0.34\n"
                                          "set Canvas/SteeringFeel/Card/Range/Slider Slider.value 0.5\n"
                                          "frames 1\n"
                                          "expect store tilt_range 0.5\n"
                                          "tap Canvas/SteeringFeel/Card/Schemes/Keys\n"
                                          "set Canvas/SteeringFeel/Card/Sensitivity/Slider Slider.value 0.5\n"
                                          "frames 1\n"
                                          "expect store steer_keys_sens 0.5\n"
                                          "expect store steer_tilt_sens 1\n"
                                          // Reset puts back the game's own feel, for this scheme only.
                                          "tap Canvas/SteeringFeel/Card/Schemes/Wheel\n"
                                          "set Canvas/SteeringFeel/Card/DeadZone/Slider Slider.value 60\n"
                                          "frames 1\nexpect store steer_wheel_dead 60\n"
                                          "tap Canvas/SteeringFeel/Card/Buttons/Reset\n"
                                          "expect store steer_wheel_dead 20\n"
                                          "expect store steer_keys_sens 0.5\n");
  ASSERT_EQ(first.code, 0) << first.err;

  ProgramRun second = run("second.scn", toPanel +
                                            "tap Canvas/SteeringFeel/Card/Schemes/Tilt\n"
                                            "expect text Canvas/SteeringFeel/Card/Range/Value \"0.50 g\"\n"
                                            "expect text Canvas/SteeringFeel/Card/Buttons/CentreValue \"+0.34 g\"\n"
                                            "tap Canvas/SteeringFeel/Card/Schemes/Keys\n"
                                            "expect text Canvas/SteeringFeel/Card/Sensitivity/Value \"0.50 x\"\n"
                                            // Park level 1 with the tilt: held at the centre the car goes straight.
                                            "store set-int control 3\n"
                                            "set Menu.Park yes\nset Level_Park.selectedLeveL_park 0\nload free\nframes 2\n"
                                            "tilt 0.34 -0.94 0\nframes 1\nexpect static steer.wheelAngle 0 0.01\n"
                                            "tilt 0.09 -0.99 0\nframes 1\nexpect static steer.wheelAngle 250 0.01\n"
                                            // The keys take the wheel from the tilt at their own, slower rate.
                                            "key down D\nseconds 0.2\nexpect static steer.wheelAngle 160 0.5\n");
  EXPECT_EQ(second.code, 0) << second.err;
}

}  // namespace
}  // namespace bay::test
