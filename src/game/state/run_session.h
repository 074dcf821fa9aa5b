// The state of the player's run, in one place: the mode and the levels chosen in the menu, the
// result flags and counters of the level being played, the drive inputs the controls hold and the
// Career guidance flags. It outlives scene loads (the menu chooses, the gameplay scene reads).
// Scene data and scenarios know its fields by the statics the game's classes register, each of
// which reads and writes a field here: Menu.Park, Level_Park.selectedLeveL_park, VehicleInput.gaz,
// CollisionDetect.gameOver, Checkpoint.cp_point, OkManager.sign, ...
//
// When each part goes back to its start, and why:
// - mode and levels: the menu's start clears them (MainMenu::onStart), so each visit chooses
//   anew; a level list's start selects its mode and clears its own level (LevelButton). A run
//   never resets them: the gameplay scene is built from them, and built again from them by a
//   restart or the next level.
// - results, checkpoint, guidance and drive: startRun(), when the gameplay scene is built (the
//   assembler calls it before it builds the level, so before any of the scene's components
//   starts), so that a flag or a press left by the last run cannot decide this one. A Checkpoint
//   level writes its time limit and gate count as it is built, after the reset.
//   The controls also let go of what they hold when they start (the panel's pedals, arrows and
//   wheel, the wheel's finger, the gearbox's neutral): the UI events of a scene's first frame are
//   delivered before its components start, so a finger that lands then is let go too.
// - Not here, as they are the program's and not a run's: the unlock flags, the language, the
//   once-a-run notices and the released wheel's return speed.
#pragma once

namespace bay {

// Which mode the menu chose. The content knows it as six flags (Menu.free ... Menu.checkpoint);
// state/mode_flags.h makes them views of this one value, so two modes can never be chosen at once.
enum class GameMode { None, Free, Drift, Stunt, Park, Career, Checkpoint };

// The level chosen in each levelled mode's list: 0..39, -1 for none.
struct SelectedLevels {
  int park = -1;        // Level_Park.selectedLeveL_park
  int career = -1;      // Level_Career.selectedLeveL_career
  int checkpoint = -1;  // Level_Cp.selectedLeveL_cp

  bool operator==(const SelectedLevels&) const = default;
};

// What the level being played has come to.
struct RunResults {
  bool crashed = false;      // CollisionDetect.gameOver: hit an obstacle or a traffic car
  bool wrongRoad = false;    // mission_failed.m_failed: entered a road the level forbids
  bool redLight = false;     // t_light_red.kirmizi: ran a red light
  bool inBay = false;        // GameManager.EndGameState: Park's car inside the target bay
  bool atFinish = false;     // Career_menu.EndGameState: Career's car inside the finish area
  bool resultShown = false;  // button_ic.resultShown: a result panel is up; no control drives

  bool operator==(const RunResults&) const = default;
};

// A Checkpoint level's figures.
struct CheckpointCounters {
  int timeLimit = 0;  // Checkpoint.time: seconds, written by the level as it is built
  int gates = 0;      // Checkpoint.cp_total: written by the level as it is built
  int passed = 0;     // Checkpoint.cp_point
  int nextGate = 0;   // point.point_number: the index of the gate the marker waits at

  bool operator==(const CheckpointCounters&) const = default;
};

// The drive inputs the controls write and the car reads at every physics step.
struct DriveInputs {
  // The pedals, 0 released or 1 held.
  int forward = 0;          // VehicleInput.gaz: the drive pedal
  int reverse = 0;          // VehicleInput.fren: the drive pedal while reverse is engaged
  int handbrake = 0;        // VehicleInput.elFreni
  int brake = 0;            // VehicleInput.brake: the brake as the car reads it
  bool brakePedal = false;  // button_ic.frenDurumu: the panel's brake pedal, copied each frame into brake
  // The arrow buttons: held, or let go with the wheel still on its way back.
  bool leftArrow = false;       // ok_kontrol.sol_deger
  bool leftReturning = false;   // ok_kontrol.sol_deger2
  bool rightArrow = false;      // ok_kontrol.sag_deger
  bool rightReturning = false;  // ok_kontrol.sag_deger2
  float wheelAngle = 0.0f;      // steer.wheelAngle: degrees, positive = left; 500 is full lock
  bool wheelHeld = false;       // steer.wheelBeingHeld: a finger holds the wheel
  int gear = 0;                 // GearBox.manuelGear: -1 reverse, 0 neutral, 1..5

  bool operator==(const DriveInputs&) const = default;
};

// Career's guidance: each flag shows its picture while the car is in its direction trigger.
struct GuidanceFlags {
  bool sign = false;        // OkManager.sign
  bool turnRight = false;   // OkManager.saga_don
  bool turnLeft = false;    // OkManager.sola_don
  bool straightOn = false;  // OkManager.ileri_git

  bool operator==(const GuidanceFlags&) const = default;
};

struct RunSession {
  GameMode mode = GameMode::None;
  SelectedLevels levels;
  RunResults results;
  CheckpointCounters checkpoint;
  DriveInputs drive;
  GuidanceFlags guidance;

  // The one reset at the start of a run (see above): everything but the mode and the levels.
  void startRun() {
    results = {};
    checkpoint = {};
    drive = {};
    guidance = {};
  }
  // A mode flag as the content sets it: on chooses the mode, off clears it if it was the one.
  void setModeFlag(GameMode m, bool on) {
    if (on)
      mode = m;
    else if (mode == m)
      mode = GameMode::None;
  }
};

// The run in progress. Constant-initialised, so the statics that refer into it may be used from
// any file's initialisation.
inline constinit RunSession session{};

}  // namespace bay
