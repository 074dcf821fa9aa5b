// What every part of the control panel shares: the component it is assembled into, whose
// services (scene, store, time, sound, routines) a part reaches through owner(), and whether the
// level being played has a result, which the drive buttons and the pause menu both obey.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "state/run_session.h"

namespace bay {

class PanelPart {
public:
  // The level being played has a result (won or lost). From then on no control drives the car,
  // pauses the game or shows the controls again; the scene start clears it.
  static inline bool& resultShown = session.results.resultShown;

protected:
  PanelPart() = default;
  ~PanelPart() = default;

  // The control panel this part is a piece of.
  virtual Component& owner() = 0;

  // Scenes may leave out any of the objects a part shows and hides.
  static void show(Object* o, bool on) {
    if (o) o->setActive(on);
  }
};

}  // namespace bay
