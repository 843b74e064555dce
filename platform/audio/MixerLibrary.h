#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace vantrel {

// The SDL2_mixer functions the audio output calls, and the three of SDL2 itself it needs. On
// the desktop the library is loaded (dlopen) the first time a sound device opens, not at
// process start: it brings in its codecs and their libraries, which cost a headless run most
// of its start-up and which a run without sound never needs. SDL2 comes with it (the mixer
// needs it), and its functions are taken from the same handle. The browser build links the
// mixer into the program and uses it as it is.
struct MixerLibrary {
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_GetError) GetError;
  decltype(&Mix_Init) Init;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadWAV) LoadWAV;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Pause) Pause;
  decltype(&Mix_Resume) Resume;
  decltype(&Mix_Paused) Paused;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_SetPanning) SetPanning;
};

// The mixer's functions, loading the library on the first call; null when it cannot be
// loaded, with the reason in *why. Later calls give the same answer without trying again.
const MixerLibrary* mixerLibrary(std::string* why);

}  // namespace vantrel
