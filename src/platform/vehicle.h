// The vehicle kit: the physics controller with its wheels, the car's sound and the camera that
// follows it.
#pragma once

#include "platform/vehicle_audio.h"
#include "platform/vehicle_camera.h"
#include "platform/vehicle_controller.h"
