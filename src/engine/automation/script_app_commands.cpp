// The app as a phone's system treats it: sent to the background and back, short of memory,
// ended, its GL context lost. They push SDL's own application events, which the game takes in
// at the next frame as it would on a phone.
#include <SDL.h>

#include "engine/automation/script_command.h"

namespace bay {

namespace {

// Checks the line while compiling and returns a step that queues the given SDL events in order.
// The one argument that need() asks for is the sub-command itself. The types are copied into a
// vector because an initializer_list's array is gone after the call, while the step runs later.
ScriptStep compileAppEvents(ScriptContext& ctx, const ScriptArgs& a, std::initializer_list<Uint32> types) {
  a.need(1, 1);
  std::vector<Uint32> events(types);
  return [&ctx, events] {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) ctx.notAvailable("app (the app's events)");
    for (Uint32 type : events) {
      SDL_Event e{};
      e.type = type;
      // Only a negative result is a refusal: SDL returns 0 when an event filter drops the event.
      if (SDL_PushEvent(&e) < 0) throw ScriptFailure(std::string("SDL refused the app event: ") + SDL_GetError());
    }
  };
}

// Both halves of the change are queued, "will" before "did", as SDL announces them on a phone.
ScriptStep compileBackground(ScriptContext& ctx, const ScriptArgs& a) {
  return compileAppEvents(ctx, a, {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND});
}
ScriptStep compileForeground(ScriptContext& ctx, const ScriptArgs& a) {
  return compileAppEvents(ctx, a, {SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND});
}
ScriptStep compileLowMemory(ScriptContext& ctx, const ScriptArgs& a) {
  return compileAppEvents(ctx, a, {SDL_APP_LOWMEMORY});
}
ScriptStep compileTerminating(ScriptContext& ctx, const ScriptArgs& a) {
  return compileAppEvents(ctx, a, {SDL_APP_TERMINATING});
}

// Unlike its neighbours this pushes no SDL event: the step calls the context's hook directly, so
// the work is done when the step returns.
ScriptStep compileLoseContext(ScriptContext& ctx, const ScriptArgs& a) {
  a.need(1, 1);
  return [&ctx] {
    // The hook is looked up when the step runs, so it may be set after the line was compiled.
    // notAvailable throws, so an unset hook is not called.
    if (!ctx.loseContext) ctx.notAvailable("app lose-context (rendering)");
    if (std::string why = ctx.loseContext(); !why.empty()) throw ScriptFailure(why);
  };
}

// Each name has two words, which findScriptCommand compares with the first two of a line. The
// usage is what a refused line quotes, so it has to change together with the need() range of its
// compile function.
constexpr ScriptCommand kCommands[] = {
    {"app background", "app background",
     "the system sends the app to the background (SDL's will-enter and did-enter background events), as the home "
     "button or a call does. The next frame lets go of every key, button and finger, silences the sound and, in a "
     "level, opens the pause menu",
     ScriptFamily::App, compileBackground},
    {"app foreground", "app foreground",
     "the app comes back (SDL's will-enter and did-enter foreground events): the next frame gives the sound back; a "
     "level stays paused",
     ScriptFamily::App, compileForeground},
    {"app low-memory", "app low-memory",
     "the system is short of memory (SDL's low-memory event): the next frame lets go of what can be made again and "
     "is not drawn now",
     ScriptFamily::App, compileLowMemory},
    {"app terminating", "app terminating",
     "the system is ending the app (SDL's terminating event): the next frame puts every setting in the settings file "
     "and closes it; a later read or write opens it again",
     ScriptFamily::App, compileTerminating},
    {"app lose-context", "app lose-context",
     "the GL context is lost now and made again, as a phone may do in the background: every texture, mesh and shader "
     "is made again from what it was made from when next drawn, and the frame looks as it did",
     ScriptFamily::App, compileLoseContext},
};

}  // namespace

std::span<const ScriptCommand> appCommands() { return kCommands; }

}  // namespace bay
