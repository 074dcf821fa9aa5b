// Compiled for Android only: on every other platform this file is empty.
#ifdef __ANDROID__

#include "engine/services/android/android_publisher.h"

#include <SDL_system.h>
#include <jni.h>

#include <string>

#include "engine/core/access.h"
#include "engine/host/engine.h"
#include "engine/services/answer_queue.h"
#include "engine/services/utf16.h"

namespace bay {

namespace {

// Where Java's calls land: it exists before any bridge, so an early answer waits, not lost.
AnswerQueue& inbox() {
  static AnswerQueue queue;
  return queue;
}

std::string toUtf8(JNIEnv* env, jstring text) {
  if (!text) return {};
  std::u16string units(std::size_t(env->GetStringLength(text)), u'\0');
  env->GetStringRegion(text, 0, jsize(units.size()), reinterpret_cast<jchar*>(units.data()));
  return utf16ToUtf8(units);
}

void queueAnswer(JNIEnv* env, std::string method, jstring info) { inbox().push(std::move(method), toUtf8(env, info)); }

// Clears a pending Java exception; true if there was one.
bool clearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionDescribe();  // to the device log, with its stack
  env->ExceptionClear();
  return true;
}

}  // namespace

void AndroidPublisher::request(std::string_view method, std::string_view argument) {
  const std::string name(method);
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());  // a local reference: ours to delete
  if (!env || !activity) {
    log_.error("publisher: no Android activity for the request " + name);
    return;
  }
  jclass type = env->GetObjectClass(activity);
  jmethodID id = env->GetMethodID(type, name.c_str(), "(Ljava/lang/String;)V");
  const bool missing = clearException(env) || !id;  // a missing method also leaves an exception
  if (missing) {
    log_.error("publisher: the activity has no method void " + name + "(String)");
  } else {
    const std::u16string units = utf8ToUtf16(argument);
    jstring text = env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
    if (text) env->CallVoidMethod(activity, id, text);
    if (!text || clearException(env)) log_.error("publisher: the activity's " + name + " failed");
    if (text) env->DeleteLocalRef(text);
  }
  env->DeleteLocalRef(type);
  env->DeleteLocalRef(activity);
}

void AndroidPublisher::readInput() {
  for (auto& a : inbox().take())
    if (receiver_) receiver_(a.method, a.text);
}

void AndroidPublisher::sceneUnloading() {
  if (sceneUnload_) sceneUnload_();
}

void installAndroidPublisher(Engine& engine, AndroidPublisher& bridge) {
  engine.removeSystem(engine.publisher());
  engine.hook(Hook::readInput, bridge);
  engine.hook(Hook::sceneUnloading, bridge);
  Services services = engine.scene().services();
  services.publisher = &bridge;
  SceneAccess(engine.scene()).setServices(services);
}

}  // namespace bay

// The receiver's methods, called by the service on its own threads. Each only queues.
extern "C" {

JNIEXPORT void JNICALL Java_org_bayline_game_PublisherReceiver_callMsg(JNIEnv* env, jclass, jstring info) {
  bay::queueAnswer(env, "callMsg", info);
}

JNIEXPORT void JNICALL Java_org_bayline_game_PublisherReceiver_callFail(JNIEnv* env, jclass, jstring info) {
  bay::queueAnswer(env, "callFail", info);
}

JNIEXPORT void JNICALL Java_org_bayline_game_PublisherReceiver_callChannel(JNIEnv* env, jclass, jstring info) {
  bay::queueAnswer(env, "callChannel", info);
}

// Any other receiver method by name, for answers the game learns later.
JNIEXPORT void JNICALL Java_org_bayline_game_PublisherReceiver_send(JNIEnv* env, jclass, jstring method, jstring info) {
  bay::queueAnswer(env, bay::toUtf8(env, method), info);
}
}

#endif  // __ANDROID__
