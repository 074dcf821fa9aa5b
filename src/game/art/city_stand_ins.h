// Components the city maps name whose real classes live with the traffic code. Until that code
// registers them, a stand-in with the same fields lets the maps load (the lamps stay unlit).
#pragma once

#include "platform/registry.h"

namespace bay {

// Registers a stand-in for each such type the registry does not have yet; call it last.
void registerCityStandIns(Registry& r);

}  // namespace bay
