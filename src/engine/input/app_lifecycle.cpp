#include "engine/input/app_lifecycle.h"

#include "engine/core/access.h"

namespace bay {

namespace {
bool isAppEvent(Uint32 type) {
  switch (type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
    case SDL_APP_LOWMEMORY:
    case SDL_APP_TERMINATING: return true;
    default: return false;
  }
}
}  // namespace

AppLifecycle::AppLifecycle(Input& input, Log& log) : input_(input), log_(log) {
  // Where nothing else started SDL's events (a headless run), Ctrl-C and kill keep ending the
  // program: SDL's own handlers would turn them into a quit event that no loop reads.
  if (!SDL_WasInit(SDL_INIT_EVENTS)) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  started_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  if (started_)
    SDL_AddEventWatch(&AppLifecycle::watch, this);
  else
    log_.warn(std::string("app events: SDL's events can't start (") + SDL_GetError() + ")");
}

AppLifecycle::~AppLifecycle() {
  // SDL_Quit may already have closed everything (the window loop ends with it).
  if (!started_ || !SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_DelEventWatch(&AppLifecycle::watch, this);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

int AppLifecycle::watch(void* self, SDL_Event* event) {
  if (!isAppEvent(event->type)) return 0;
  auto* me = static_cast<AppLifecycle*>(self);
  if (event->type == SDL_APP_WILLENTERBACKGROUND && me->reactions_.backgroundNow) me->reactions_.backgroundNow();
  std::lock_guard lock(me->mutex_);
  me->incoming_.push_back(event->type);
  return 0;
}

void AppLifecycle::readInput() {
  std::vector<Uint32> due;
  {
    std::lock_guard lock(mutex_);
    due.swap(incoming_);
  }
  for (Uint32 type : due) apply(type);
}

void AppLifecycle::apply(Uint32 type) {
  switch (type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      if (background_) return;
      background_ = true;
      log_.info("app: in the background");
      InputFeed(input_).enterBackground();
      if (reactions_.sound) reactions_.sound(true);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      if (!background_) return;
      background_ = false;
      log_.info("app: back in the foreground");
      if (reactions_.sound) reactions_.sound(false);
      return;
    case SDL_APP_LOWMEMORY:
      log_.info("app: the system is short of memory");
      if (reactions_.lowMemory) reactions_.lowMemory();
      return;
    case SDL_APP_TERMINATING:
      log_.info("app: the system is ending the app");
      if (reactions_.terminating) reactions_.terminating();
      return;
    default: return;  // coming to the foreground: nothing until it is there
  }
}

}  // namespace bay
