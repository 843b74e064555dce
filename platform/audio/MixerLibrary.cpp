/*
 * Fills one table of SDL and SDL_mixer function pointers and hands out its address. The browser
 * build fills it from linked functions; elsewhere a constructor opens the shared library and looks
 * up each name. Both variants of Loaded offer the same library and why members, so the accessor at
 * the end works with either.
 */
#include "platform/audio/MixerLibrary.h"

#include <type_traits>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace vantrel {

namespace {

#ifdef __EMSCRIPTEN__

struct Loaded {
  // The initialisers are positional and must follow MixerLibrary's field order. Pause and Resume
  // share a signature, so swapping them would still compile.
  MixerLibrary functions{&SDL_InitSubSystem, &SDL_QuitSubSystem, &SDL_GetError,
                         &Mix_Init,          &Mix_Quit,       &Mix_OpenAudio,   &Mix_CloseAudio,
                         &Mix_AllocateChannels, &Mix_LoadWAV, &Mix_QuickLoad_RAW, &Mix_FreeChunk,
                         &Mix_PlayChannel,   &Mix_HaltChannel, &Mix_Pause,      &Mix_Resume,
                         &Mix_Paused,        &Mix_Playing,    &Mix_Volume,      &Mix_SetPanning};
  const MixerLibrary* library = &functions;
  std::string why;
};

#else

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

struct Loaded {
  MixerLibrary functions{};
  // Stays null unless every lookup succeeds, so callers never get a partly filled table.
  const MixerLibrary* library = nullptr;
  std::string why;

  Loaded() {
    // Kept loaded to the end of the process: codec libraries do not all unload cleanly.
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* error = dlerror();
      why = error ? error : std::string("cannot load ") + kLibrary;
      return;
    }
    bool complete = true;
    // Carries on after a missing name, but why keeps only the first one, because complete is
    // already false for the rest.
    auto bind = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
      if (!function && complete) {
        complete = false;
        why = std::string(kLibrary) + " has no " + name;
      }
    };
    MixerLibrary& f = functions;
    bind(f.InitSubSystem, "SDL_InitSubSystem");  // found in SDL2, which the mixer loaded
    bind(f.QuitSubSystem, "SDL_QuitSubSystem");
    bind(f.GetError, "SDL_GetError");
    bind(f.Init, "Mix_Init");
    bind(f.Quit, "Mix_Quit");
    bind(f.OpenAudio, "Mix_OpenAudio");
    bind(f.CloseAudio, "Mix_CloseAudio");
    bind(f.AllocateChannels, "Mix_AllocateChannels");
    bind(f.LoadWAV, "Mix_LoadWAV");
    bind(f.QuickLoad_RAW, "Mix_QuickLoad_RAW");
    bind(f.FreeChunk, "Mix_FreeChunk");
    bind(f.PlayChannel, "Mix_PlayChannel");
    bind(f.HaltChannel, "Mix_HaltChannel");
    bind(f.Pause, "Mix_Pause");
    bind(f.Resume, "Mix_Resume");
    bind(f.Paused, "Mix_Paused");
    bind(f.Playing, "Mix_Playing");
    bind(f.Volume, "Mix_Volume");
    bind(f.SetPanning, "Mix_SetPanning");
    // Points into this same object, so a copied Loaded would still refer to the original's table.
    if (complete) library = &functions;
  }
};

#endif

}  // namespace

const MixerLibrary* mixerLibrary(std::string* why) {
  // A failed load is kept too, along with its reason.
  static const Loaded loaded;  // once per process, on the first device opened
  if (!loaded.library && why) *why = loaded.why;
  return loaded.library;
}

}  // namespace vantrel
