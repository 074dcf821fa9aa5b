// The control panel of the gameplay scene: the pedals, the D/R selector, the arrows, the horn,
// the driving aids, the turn signals and hazard lights, and the pause menu. The panel never
// drives the car: the pedals and arrows write the shared drive statics that the car's input
// component reads at each physics step; only the aid toggles switch the car's controller.
// At scene start it shows the steering scheme and the gearbox the player chose in the menu.
#pragma once

#include <string>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/registry.h"
#include "platform/vehicle_controller.h"
#include "state/run_session.h"

namespace bay {

class ControlPanel : public Component {
public:
  static constexpr double kSignalDelay = 0.4;  // seconds of game time: half a blink

  VehicleController* vehicleController = nullptr;  // found at scene start
  Object* control = nullptr;                       // the on-screen controls, hidden while paused
  Object* pauseObje = nullptr;                     // the pause menu
  Object* steer_left = nullptr;
  Object* steer_right = nullptr;
  Object* ok = nullptr;  // the arrow buttons
  Object* tilt = nullptr;
  Object* vites_d = nullptr;     // the selector's D face (tag "vitesd" at start)
  Object* vites_r = nullptr;     // ... and its R face (tag "vitesr")
  Object* gearManuel = nullptr;  // the manual lever (tag "manuelGear")
  Object* stop = nullptr;        // brake lights, optional
  AudioSource* Horn = nullptr;
  std::string HornClip = "horn";
  AudioSource* signalSource = nullptr;  // the indicator's ticking
  Object* rightSignal = nullptr;        // lamps on the car
  Object* leftSignal = nullptr;
  Object* signalRightImg = nullptr;  // dashboard pictures
  Object* signalLeftImg = nullptr;
  Object* signalAllImg = nullptr;
  Object* signalAllInterior = nullptr;
  bool buttonPressedRight = false;
  bool buttonPressedLeft = false;
  bool buttonPressedAll = false;
  bool vitesDurumu = false;  // false: D engaged, true: R engaged
  bool pause_degeri = false;
  bool isManuel = false;

  // The level being played has a result (won or lost). From then on no control drives the car,
  // pauses the game or shows the controls again; the scene start clears it.
  static inline bool& resultShown = session.results.resultShown;

  // The mode managers' result step tells the controls here: the run is over, and the arrows a
  // finger or key still holds let go (the manager zeroes the pedals and the wheel itself).
  static void ShowResult();
  // Every drive input a finger or a key holds, released, and the wheel straight: a press whose
  // release went with the last scene would otherwise drive the next one.
  static void releaseHeldInputs();

  static void describe(Describe<ControlPanel>& d);

  void Gaz();
  void Gaz_Cek();
  void Fren();
  void Fren_Cek();
  void El_Fren();
  void El_Fren_Cek();
  void Vites_D();  // engages reverse (the D face was pressed)
  void Vites_R();  // engages forward
  void Sol();
  void Sol_Cek();
  void Sag();
  void Sag_Cek();
  void CarHorn();
  void TCSon();
  void TCSoff();
  void ABSon();
  void ABSoff();
  void ESPon();
  void ESPoff();
  void SignalRight();
  void SignalLeft();
  void SignalAll();
  void StopCoroutines();
  void Pause();
  void Continue() { pause_function(); }
  void pause_function();
  void Restart_Pause();
  void Ana_Menu_Pause();
  void Garaj_Pause();
  void Restart();
  void Ana_Menu();
  void Garaj();
  void TogglePause();

  void onStart() override;
  void onFrame() override;

private:
  static inline bool& frenDurumu = session.drive.brakePedal;  // the brake pedal, copied each frame to the car
  Routine blink(Object* lamp, Object* picture);
  Routine blinkAll();
  bool switchSignal(bool& pressed);
  void startSignal(Routine routine);
};

}  // namespace bay
