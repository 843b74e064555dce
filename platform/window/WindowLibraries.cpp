#include "platform/window/WindowLibraries.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

#include <type_traits>

namespace vantrel {

namespace {

struct Loaded {
  WindowLibraries functions;
  bool complete = false;
  std::string why;

  Loaded() {
    // Kept loaded to the end of the process, like the mixer: SDL's video and audio drivers
    // start threads and register handlers that do not all unload cleanly.
    void* sdl = open("libSDL2-2.0.so.0");
    void* ttf = sdl ? open("libSDL2_ttf-2.0.so.0") : nullptr;
    void* epoxy = ttf ? open("libepoxy.so.0") : nullptr;
    if (!epoxy) return;
    complete = true;
    auto bind = [&](void* handle, auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
      if (!function && complete) {
        complete = false;
        why = std::string("the window's libraries have no ") + name;
      }
    };
    WindowLibraries& f = functions;
#define VANTREL_BIND_SDL(name) bind(sdl, f.name##_, #name);
    VANTREL_SDL_FUNCTIONS(VANTREL_BIND_SDL)
#undef VANTREL_BIND_SDL
#define VANTREL_BIND_TTF(name) bind(ttf, f.name##_, #name);
    VANTREL_TTF_FUNCTIONS(VANTREL_BIND_TTF)
#undef VANTREL_BIND_TTF
#define VANTREL_BIND_GL(name) bind(epoxy, f.name##_, "epoxy_" #name);
    VANTREL_GL_FUNCTIONS(VANTREL_BIND_GL)
#undef VANTREL_BIND_GL
    if (!complete) functions = WindowLibraries{};
  }

  void* open(const char* library) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* error = dlerror();
      why = error ? error : std::string("cannot load ") + library;
    }
    return handle;
  }
};

const Loaded& loaded() {
  static const Loaded libraries;  // once per process, on the first window or controller
  return libraries;
}

}  // namespace

bool loadWindowLibraries(std::string* why) {
  const Loaded& l = loaded();
  if (!l.complete && why) *why = l.why;
  return l.complete;
}

const WindowLibraries& windowApi() { return loaded().functions; }

}  // namespace vantrel

#endif
