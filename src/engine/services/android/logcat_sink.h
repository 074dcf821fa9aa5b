// The game's log on Android: every line to the device log (logcat) under the tag "Bayline", at
// the line's level, where stderr goes nowhere. Built for Android only.
#pragma once

#ifdef __ANDROID__

#include "platform/log.h"

namespace bay {

void sendLogToLogcat(Log& log);

}  // namespace bay

#endif  // __ANDROID__
