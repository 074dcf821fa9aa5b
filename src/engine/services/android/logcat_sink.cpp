/*
 * Maps each log level to an Android priority: Error and Warning to their own, anything else to
 * info.
 */
#ifdef __ANDROID__

#include "engine/services/android/logcat_sink.h"

#include <android/log.h>

#include <string>

namespace bay {

void sendLogToLogcat(Log& log) {
  log.setSink([](Log::Level level, std::string_view text) {
    const int priority = level == Log::Level::Error     ? ANDROID_LOG_ERROR
                         : level == Log::Level::Warning ? ANDROID_LOG_WARN
                                                        : ANDROID_LOG_INFO;
    // The C call needs a terminating zero, which a string_view doesn't promise.
    __android_log_write(priority, "Bayline", std::string(text).c_str());
  });
}

}  // namespace bay

#endif  // __ANDROID__
