/*
 * Plays the scene's audio sources through OpenAL, on the default sound device or, with a loopback
 * device, into a buffer the caller passes to render. Each attached source has a voice that borrows
 * an OpenAL source from a shared pool while it plays; a one-shot borrows one of its own and gives
 * it back when it ends. lateUpdate carries the game's state over: it starts one-shots and new
 * plays, refreshes parameters, and lets enforce bring OpenAL into line. Pausing and suspending go
 * through applySilence instead, so they act without waiting for lateUpdate.
 */
#include "engine/audio/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/stderr_capture.h"
#include "engine/core/access.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/transform.h"

namespace bay {

// Owns the device and its context. The context goes first, since a device can't be closed while it
// still has one, and it must stop being current before it can be destroyed.
struct OpenAlAudio::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // loopback devices only

  ~Device() {
    if (context) {
      if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }
};

namespace {

// The negated comparison sends NaN to 0 as well, so a bad volume is silent.
float clamp01(float v) { return !(v > 0.0f) ? 0.0f : v > 1.0f ? 1.0f : v; }

// OpenAL refuses a pitch of 0 or less; very high rates only alias.
float clampPitch(float p) { return !(p > 0.05f) ? 0.05f : p > 8.0f ? 8.0f : p; }

// Starts from AL_INITIAL because a failed query leaves the variable untouched.
ALint stateOf(unsigned al) {
  ALint state = AL_INITIAL;
  alGetSourcei(al, AL_SOURCE_STATE, &state);
  return state;
}

}  // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::open(Log& log) {
  // Held by unique_ptr so that each early return below closes whatever was opened.
  auto device = std::make_unique<Device>();
  {
    // The capture lasts only while the device and context are made; the block ends before our own
    // messages are logged.
    StderrCapture capture(log, "sound library: ");
    device->device = alcOpenDevice(nullptr);
    if (device->device) device->context = alcCreateContext(device->device, nullptr);
  }
  if (!device->device) {
    log.warn("audio: no sound device, the game runs silent");
    return nullptr;
  }
  if (!device->context || !alcMakeContextCurrent(device->context)) {
    log.warn("audio: can't start OpenAL on the sound device, the game runs silent");
    return nullptr;
  }
  const ALCchar* name = alcGetString(device->device, ALC_DEVICE_SPECIFIER);
  log.info(std::string("audio: playing on ") + (name ? name : "the default device"));
  return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(log, std::move(device)));
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::openLoopback(Log& log, int sampleRate) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    log.warn("audio: OpenAL has no loopback device");
    return nullptr;
  }
  // Extension functions aren't exported for linking, so they are looked up at run time and may
  // come back null.
  auto openLoop =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto device = std::make_unique<Device>();
  device->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  device->device = openLoop ? openLoop(nullptr) : nullptr;
  if (!device->device || !device->renderSamples) {
    log.warn("audio: can't open OpenAL's loopback device");
    return nullptr;
  }
  // Pairs of key and value, ended by 0. Stereo floats mean that render writes two floats per
  // frame: 480 frames need room for 960.
  const ALCint attributes[] = {
      ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FREQUENCY, sampleRate, 0};
  device->context = alcCreateContext(device->device, attributes);
  if (!device->context || !alcMakeContextCurrent(device->context)) {
    log.warn("audio: can't start OpenAL on the loopback device");
    return nullptr;
  }
  return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(log, std::move(device)));
}

// Needs the context to be current already, as both factory functions make sure: the calls here set
// state on the current context.
OpenAlAudio::OpenAlAudio(Log& log, std::unique_ptr<Device> device) : log_(log), device_(std::move(device)) {
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alListenerf(AL_GAIN, masterVolume_);
}

// Sources go before buffers, because a buffer still bound to a source can't be deleted. Voices and
// one-shots are first gathered into the pool so that one loop deletes them all. The device itself
// closes afterwards, with its member.
OpenAlAudio::~OpenAlAudio() {
  alcMakeContextCurrent(device_->context);
  for (auto& [source, voice] : voices_)
    if (voice.al) freeSources_.push_back(voice.al);
  for (auto& shot : oneShots_) freeSources_.push_back(shot.al);
  for (unsigned al : freeSources_) {
    alSourceStop(al);
    alDeleteSources(1, &al);
  }
  for (auto& [name, buffer] : buffers_) alDeleteBuffers(1, &buffer);
}

// On a real device this does nothing and leaves `out` as it was.
void OpenAlAudio::render(float* out, int frames) {
  if (device_->renderSamples) device_->renderSamples(device_->device, out, frames);
}

// Keyed by the whole text, so the same missing clip is reported once for each object path that
// plays it.
void OpenAlAudio::warnOnce(const std::string& what) {
  if (warned_.insert(what).second) log_.warn("audio: " + what);
}

void OpenAlAudio::setMasterVolume(float volume) {
  masterVolume_ = clamp01(volume);
  alListenerf(AL_GAIN, masterVolume_);
}

void OpenAlAudio::setPaused(bool paused) {
  paused_ = paused;
  applySilence();
}

// The device stops before the sources are paused, and starts again only after they have been put
// back in order.
void OpenAlAudio::suspend(bool on) {
  if (on) pauseDevice(true);
  suspended_ = on;
  applySilence();
  if (!on) pauseDevice(false);
}

void OpenAlAudio::pauseDevice(bool on) {
  // Loopback devices mix only when asked, and refuse it; their sources are paused all the same.
  if (device_->renderSamples || !alcIsExtensionPresent(device_->device, "ALC_SOFT_pause_device")) return;
  // Looked up once and kept for later calls.
  static const auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(nullptr, "alcDevicePauseSOFT"));
  static const auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(nullptr, "alcDeviceResumeSOFT"));
  if (on && pause) pause(device_->device);
  if (!on && resume) resume(device_->device);
}

void OpenAlAudio::applySilence() {
  // At once, not at the next frame: the pause menu may stop the clock in the same call.
  for (auto& [source, voice] : voices_) enforce(*source, voice);
  for (auto& shot : oneShots_) {
    ALint state = stateOf(shot.al);
    if (silent() && state == AL_PLAYING) alSourcePause(shot.al);
    // A one-shot taken while silent has never been played, so it gets its first start here. One
    // that has stopped is left for lateUpdate to collect.
    if (!silent() && (state == AL_PAUSED || (state == AL_INITIAL && !shot.started))) {
      alSourcePlay(shot.al);
      shot.started = true;
    }
  }
}

void OpenAlAudio::addClip(const std::string& name, AudioClip clip) {
  std::vector<ALshort> pcm(clip.samples.size());
  // Clamped first, so that loud samples don't wrap round in 16 bits: 1.5 becomes 32767, and 0.5
  // becomes 16384.
  for (std::size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = ALshort(std::lround(std::clamp(clip.samples[i], -1.0f, 1.0f) * 32767.0f));
  if (auto it = buffers_.find(name); it != buffers_.end()) {
    // OpenAL won't free a buffer a source holds: let go of it; a playing source starts over.
    for (auto& [source, voice] : voices_) {
      ALint bound = 0;
      if (voice.al) alGetSourcei(voice.al, AL_BUFFER, &bound);
      if (voice.al && unsigned(bound) == it->second) {
        alSourceStop(voice.al);
        alSourcei(voice.al, AL_BUFFER, 0);
        // With the count no longer matching, lateUpdate restarts a playing source, and restart
        // binds the new buffer.
        voice.playCount = 0;
      }
    }
    // One-shots of the old clip are cut off and not played again.
    std::erase_if(oneShots_, [&](OneShotVoice& shot) {
      ALint bound = 0;
      alGetSourcei(shot.al, AL_BUFFER, &bound);
      if (unsigned(bound) != it->second) return false;
      releaseSource(shot.al);
      return true;
    });
    alDeleteBuffers(1, &it->second);
    buffers_.erase(it);
    clipBytes_ -= clipSizes_[name];
    clipSizes_.erase(name);
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(ALshort)), clip.sampleRate);
  // By now an older clip of this name is gone, so after a failure the name has no clip at all.
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    warnOnce("can't make clip \"" + name + "\"");
    return;
  }
  buffers_[name] = buffer;
  clipSizes_[name] = pcm.size() * sizeof(ALshort);
  clipBytes_ += pcm.size() * sizeof(ALshort);
}

// Attaching twice keeps the existing voice. No OpenAL source is taken until the first play.
void OpenAlAudio::attach(AudioSource& source) { voices_.try_emplace(&source); }

// Returns 0 when there is none to be had; callers must check.
unsigned OpenAlAudio::takeSource() {
  if (!freeSources_.empty()) {
    unsigned al = freeSources_.back();
    freeSources_.pop_back();
    return al;
  }
  // Clears an older error, so that the check below speaks only for alGenSources.
  alGetError();
  ALuint al = 0;
  alGenSources(1, &al);
  if (alGetError() != AL_NO_ERROR) {
    warnOnce("out of OpenAL sources; some sounds are dropped");
    return 0;
  }
  return al;
}

// Accepts 0. Unbinding the buffer lets addClip delete it while the source waits in the pool.
void OpenAlAudio::releaseSource(unsigned al) {
  if (!al) return;
  alSourceStop(al);
  alSourcei(al, AL_BUFFER, 0);
  freeSources_.push_back(al);
}

// Sets position and relative mode in both cases, since a pooled source keeps its last user's
// values. Only volume is capped at 1, not the scale: 0.5 scaled by 3 gives a gain of 1.5.
void OpenAlAudio::applyParameters(AudioSource& source, unsigned al, float volumeScale) {
  alSourcef(al, AL_GAIN, clamp01(source.volume) * std::max(0.0f, volumeScale));
  alSourcef(al, AL_PITCH, clampPitch(source.pitch));
  // With the clamped inverse model and the default rolloff, a sound is at full gain up to 4 units
  // away and at half at 8.
  alSourcef(al, AL_REFERENCE_DISTANCE, 4.0f);
  if (source.spatial) {
    Vec3 p = source.transform().position();
    alSourcei(al, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(al, AL_POSITION, p.x, p.y, p.z);
  } else {
    // Placed on the listener itself, so its movement changes nothing.
    alSourcei(al, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(al, AL_POSITION, 0.0f, 0.0f, 0.0f);
  }
}

void OpenAlAudio::restart(AudioSource& source, Voice& voice) {
  // Noted before anything can fail, so a missing clip or source isn't tried again until the count
  // changes.
  voice.playCount = AudioSourceAccess::playCount(source);
  voice.started = false;
  auto buffer = buffers_.find(source.clip);
  if (buffer == buffers_.end()) {
    warnOnce("no clip \"" + source.clip + "\" (played by " + source.object().path() + ")");
    AudioSourceAccess::finished(source);
    return;
  }
  if (!voice.al) voice.al = takeSource();
  if (!voice.al) return;
  // A playing or paused source refuses a new buffer, so it is stopped first.
  alSourceStop(voice.al);
  alSourcei(voice.al, AL_BUFFER, ALint(buffer->second));
  alSourceRewind(voice.al);
}

// Makes OpenAL's state of the voice follow the source's state and the global pause.
void OpenAlAudio::enforce(AudioSource& source, Voice& voice) {
  if (!voice.al) return;
  ALint state = stateOf(voice.al);
  if (!source.isPlaying() && !source.isPaused()) {
    releaseSource(voice.al);  // back to the pool until the next play()
    voice.al = 0;
    return;
  }
  if (source.isPaused() || silent()) {
    if (state == AL_PLAYING) alSourcePause(voice.al);
    return;
  }
  if (state == AL_PLAYING) return;
  // `started` tells a clip that ran to its end from one that restart has just prepared.
  if (state == AL_STOPPED && voice.started) {
    AudioSourceAccess::finished(source);  // the clip ran out
    return;
  }
  // Starts a new voice from the beginning and a paused one from where it was.
  alSourcePlay(voice.al);
  voice.started = true;
}

void OpenAlAudio::updateListener(AudioSource& anySource) {
  Vec3 position(0.0f), forward(0, 0, 1), up(0, 1, 0);
  if (auto* listener = anySource.scene().findComponent<AudioListener>()) {
    const Transform& t = listener->transform();
    position = t.position(), forward = t.forward(), up = t.up();
  }
  // OpenAL takes the forward vector and then the up vector in one array.
  const float orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
  alListener3f(AL_POSITION, position.x, position.y, position.z);
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlAudio::lateUpdate() {
  bool anySpatial = false;
  for (auto& [source, voice] : voices_) {
    for (auto& shot : AudioSourceAccess::takeOneShots(*source)) {
      auto buffer = buffers_.find(shot.clip);
      if (buffer == buffers_.end()) {
        warnOnce("no clip \"" + shot.clip + "\" (played once by " + source->object().path() + ")");
        continue;
      }
      unsigned al = takeSource();
      if (!al) continue;
      alSourcei(al, AL_BUFFER, ALint(buffer->second));
      alSourcei(al, AL_LOOPING, AL_FALSE);
      // Set only here: a one-shot keeps the place, volume and pitch it was fired with, even if its
      // source moves.
      applyParameters(*source, al, shot.volumeScale);
      OneShotVoice v{source, al};
      if (!silent()) {
        alSourcePlay(al);
        v.started = true;
      }
      oneShots_.push_back(v);
    }
    if (AudioSourceAccess::playCount(*source) != voice.playCount && (source->isPlaying() || source->isPaused()))
      restart(*source, voice);
    // Parameters come before enforce, so a new sound doesn't begin with a previous user's
    // settings.
    if (voice.al) {
      alSourcei(voice.al, AL_LOOPING, source->loop ? AL_TRUE : AL_FALSE);
      applyParameters(*source, voice.al, 1.0f);
      anySpatial = anySpatial || source->spatial;
    }
    enforce(*source, voice);
  }
  std::erase_if(oneShots_, [&](OneShotVoice& shot) {
    if (!shot.started || stateOf(shot.al) != AL_STOPPED) return false;
    releaseSource(shot.al);
    return true;
  });
  // anySpatial is set only inside the loop over voices_, so there is a first entry to reach the
  // scene through.
  if (anySpatial) updateListener(*voices_.begin()->first);
}

// Must run while the object's sources still exist, as voices and one-shots hold plain pointers to
// them and read through them here.
void OpenAlAudio::objectDestroyed(Object& object) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (&it->first->object() == &object) {
      releaseSource(it->second.al);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(oneShots_, [&](OneShotVoice& shot) {
    if (&shot.owner->object() != &object) return false;
    releaseSource(shot.al);
    return true;
  });
}

// Counts one-shots still waiting to start, but not sources idle in the pool.
std::size_t OpenAlAudio::voicesInUse() const {
  std::size_t n = oneShots_.size();
  for (auto& [source, voice] : voices_) n += voice.al ? 1 : 0;
  return n;
}

}  // namespace bay
