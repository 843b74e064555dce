#pragma once
// The SDL2, SDL2_ttf and OpenGL entry points of the window layer. Private to platform/window.
//
// On the desktop these libraries are loaded (dlopen) when the first window or controller
// starts, not by the dynamic loader at process start: SDL2 and SDL2_ttf bring in about fifty
// libraries (X11, Wayland, PulseAudio, harfbuzz, glib...) whose loading and relocation were
// most of a headless run's start-up, and a headless run never calls them. The code calls
// them by their own names: after this header, each name reads its function from the loaded
// table. OpenGL goes through libepoxy as before (epoxy's own pointer for each function, so
// epoxy still resolves it against the current context). The browser build links everything
// into the program and calls it directly.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>

namespace vantrel {
inline bool loadWindowLibraries(std::string*) { return true; }
}  // namespace vantrel

#else
#include <epoxy/gl.h>

// Every function the window layer calls, by library. A call to one missing here fails to
// link on the desktop (the libraries are not linked): add the function to its list.
#define VANTREL_SDL_FUNCTIONS(X) X(SDL_ConvertSurfaceFormat) X(SDL_CreateWindow) X(SDL_Delay) \
  X(SDL_DestroyWindow) X(SDL_FreeSurface) X(SDL_GL_CreateContext) X(SDL_GL_DeleteContext) \
  X(SDL_GL_GetDrawableSize) X(SDL_GL_MakeCurrent) X(SDL_GL_SetAttribute) X(SDL_GL_SetSwapInterval) \
  X(SDL_GL_SwapWindow) X(SDL_GameControllerClose) X(SDL_GameControllerGetJoystick) \
  X(SDL_GameControllerGetStringForButton) X(SDL_GameControllerOpen) X(SDL_GetError) \
  X(SDL_GetKeyName) X(SDL_GetPerformanceCounter) X(SDL_GetPerformanceFrequency) \
  X(SDL_GetWindowFlags) X(SDL_GetWindowSize) X(SDL_InitSubSystem) X(SDL_IsGameController) \
  X(SDL_JoystickInstanceID) X(SDL_PollEvent) X(SDL_PumpEvents) X(SDL_QuitSubSystem) \
  X(SDL_SetRelativeMouseMode) X(SDL_SetWindowFullscreen) X(SDL_SetWindowSize)
#define VANTREL_TTF_FUNCTIONS(X) X(TTF_CloseFont) X(TTF_Init) X(TTF_OpenFont) X(TTF_Quit) \
  X(TTF_RenderUTF8_Blended) X(TTF_SizeUTF8)
#define VANTREL_GL_FUNCTIONS(X) X(glActiveTexture) X(glAttachShader) X(glBindBuffer) \
  X(glBindFramebuffer) X(glBindTexture) X(glBindVertexArray) X(glBlendFunc) X(glBufferData) \
  X(glCheckFramebufferStatus) X(glClear) X(glClearColor) X(glCompileShader) X(glCreateProgram) \
  X(glCreateShader) X(glCullFace) X(glDeleteBuffers) X(glDeleteFramebuffers) X(glDeleteProgram) \
  X(glDeleteShader) X(glDeleteTextures) X(glDeleteVertexArrays) X(glDepthFunc) X(glDepthMask) \
  X(glDisable) X(glDrawArrays) X(glDrawBuffer) X(glDrawBuffers) X(glDrawElementsInstanced) \
  X(glEnable) X(glEnableVertexAttribArray) X(glFinish) X(glFramebufferTexture2D) X(glFrontFace) \
  X(glGenBuffers) X(glGenFramebuffers) X(glGenTextures) X(glGenVertexArrays) X(glGenerateMipmap) \
  X(glGetError) X(glGetProgramInfoLog) X(glGetProgramiv) X(glGetShaderInfoLog) X(glGetShaderiv) \
  X(glGetString) X(glGetUniformLocation) X(glLinkProgram) X(glPixelStorei) X(glPolygonOffset) \
  X(glReadBuffer) X(glReadPixels) X(glShaderSource) X(glTexImage2D) X(glTexParameteri) \
  X(glUniform1i) X(glUniform2f) X(glUniform3f) X(glUniform4f) X(glUniformMatrix4fv) \
  X(glUseProgram) X(glVertexAttribDivisor) X(glVertexAttribPointer) X(glViewport)

namespace vantrel {

struct WindowLibraries {
#define VANTREL_WINDOW_FUNCTION(name) decltype(&name) name##_ = nullptr;
  VANTREL_SDL_FUNCTIONS(VANTREL_WINDOW_FUNCTION)
  VANTREL_TTF_FUNCTIONS(VANTREL_WINDOW_FUNCTION)
#undef VANTREL_WINDOW_FUNCTION
  // libepoxy's own pointer variable of each function (epoxy_glClear...).
#define VANTREL_WINDOW_GL_FUNCTION(name) decltype(&epoxy_##name) name##_ = nullptr;
  VANTREL_GL_FUNCTIONS(VANTREL_WINDOW_GL_FUNCTION)
#undef VANTREL_WINDOW_GL_FUNCTION
};

// Loads SDL2, SDL2_ttf and libepoxy on the first call and binds every function above; false
// when one cannot be loaded or lacks a function, with the reason in *why. Later calls give
// the same answer without trying again. Call it before the first SDL, TTF or GL call.
bool loadWindowLibraries(std::string* why);
// The bound functions (all null when loading failed).
const WindowLibraries& windowApi();

}  // namespace vantrel

#define SDL_ConvertSurfaceFormat (::vantrel::windowApi().SDL_ConvertSurfaceFormat_)
#define SDL_CreateWindow (::vantrel::windowApi().SDL_CreateWindow_)
#define SDL_Delay (::vantrel::windowApi().SDL_Delay_)
#define SDL_DestroyWindow (::vantrel::windowApi().SDL_DestroyWindow_)
#define SDL_FreeSurface (::vantrel::windowApi().SDL_FreeSurface_)
#define SDL_GL_CreateContext (::vantrel::windowApi().SDL_GL_CreateContext_)
#define SDL_GL_DeleteContext (::vantrel::windowApi().SDL_GL_DeleteContext_)
#define SDL_GL_GetDrawableSize (::vantrel::windowApi().SDL_GL_GetDrawableSize_)
#define SDL_GL_MakeCurrent (::vantrel::windowApi().SDL_GL_MakeCurrent_)
#define SDL_GL_SetAttribute (::vantrel::windowApi().SDL_GL_SetAttribute_)
#define SDL_GL_SetSwapInterval (::vantrel::windowApi().SDL_GL_SetSwapInterval_)
#define SDL_GL_SwapWindow (::vantrel::windowApi().SDL_GL_SwapWindow_)
#define SDL_GameControllerClose (::vantrel::windowApi().SDL_GameControllerClose_)
#define SDL_GameControllerGetJoystick (::vantrel::windowApi().SDL_GameControllerGetJoystick_)
#define SDL_GameControllerGetStringForButton (::vantrel::windowApi().SDL_GameControllerGetStringForButton_)
#define SDL_GameControllerOpen (::vantrel::windowApi().SDL_GameControllerOpen_)
#define SDL_GetError (::vantrel::windowApi().SDL_GetError_)
#define SDL_GetKeyName (::vantrel::windowApi().SDL_GetKeyName_)
#define SDL_GetPerformanceCounter (::vantrel::windowApi().SDL_GetPerformanceCounter_)
#define SDL_GetPerformanceFrequency (::vantrel::windowApi().SDL_GetPerformanceFrequency_)
#define SDL_GetWindowFlags (::vantrel::windowApi().SDL_GetWindowFlags_)
#define SDL_GetWindowSize (::vantrel::windowApi().SDL_GetWindowSize_)
#define SDL_InitSubSystem (::vantrel::windowApi().SDL_InitSubSystem_)
#define SDL_IsGameController (::vantrel::windowApi().SDL_IsGameController_)
#define SDL_JoystickInstanceID (::vantrel::windowApi().SDL_JoystickInstanceID_)
#define SDL_PollEvent (::vantrel::windowApi().SDL_PollEvent_)
#define SDL_PumpEvents (::vantrel::windowApi().SDL_PumpEvents_)
#define SDL_QuitSubSystem (::vantrel::windowApi().SDL_QuitSubSystem_)
#define SDL_SetRelativeMouseMode (::vantrel::windowApi().SDL_SetRelativeMouseMode_)
#define SDL_SetWindowFullscreen (::vantrel::windowApi().SDL_SetWindowFullscreen_)
#define SDL_SetWindowSize (::vantrel::windowApi().SDL_SetWindowSize_)
#define TTF_CloseFont (::vantrel::windowApi().TTF_CloseFont_)
#define TTF_Init (::vantrel::windowApi().TTF_Init_)
#define TTF_OpenFont (::vantrel::windowApi().TTF_OpenFont_)
#define TTF_Quit (::vantrel::windowApi().TTF_Quit_)
#define TTF_RenderUTF8_Blended (::vantrel::windowApi().TTF_RenderUTF8_Blended_)
#define TTF_SizeUTF8 (::vantrel::windowApi().TTF_SizeUTF8_)
#undef glActiveTexture
#define glActiveTexture (*::vantrel::windowApi().glActiveTexture_)
#undef glAttachShader
#define glAttachShader (*::vantrel::windowApi().glAttachShader_)
#undef glBindBuffer
#define glBindBuffer (*::vantrel::windowApi().glBindBuffer_)
#undef glBindFramebuffer
#define glBindFramebuffer (*::vantrel::windowApi().glBindFramebuffer_)
#undef glBindTexture
#define glBindTexture (*::vantrel::windowApi().glBindTexture_)
#undef glBindVertexArray
#define glBindVertexArray (*::vantrel::windowApi().glBindVertexArray_)
#undef glBlendFunc
#define glBlendFunc (*::vantrel::windowApi().glBlendFunc_)
#undef glBufferData
#define glBufferData (*::vantrel::windowApi().glBufferData_)
#undef glCheckFramebufferStatus
#define glCheckFramebufferStatus (*::vantrel::windowApi().glCheckFramebufferStatus_)
#undef glClear
#define glClear (*::vantrel::windowApi().glClear_)
#undef glClearColor
#define glClearColor (*::vantrel::windowApi().glClearColor_)
#undef glCompileShader
#define glCompileShader (*::vantrel::windowApi().glCompileShader_)
#undef glCreateProgram
#define glCreateProgram (*::vantrel::windowApi().glCreateProgram_)
#undef glCreateShader
#define glCreateShader (*::vantrel::windowApi().glCreateShader_)
#undef glCullFace
#define glCullFace (*::vantrel::windowApi().glCullFace_)
#undef glDeleteBuffers
#define glDeleteBuffers (*::vantrel::windowApi().glDeleteBuffers_)
#undef glDeleteFramebuffers
#define glDeleteFramebuffers (*::vantrel::windowApi().glDeleteFramebuffers_)
#undef glDeleteProgram
#define glDeleteProgram (*::vantrel::windowApi().glDeleteProgram_)
#undef glDeleteShader
#define glDeleteShader (*::vantrel::windowApi().glDeleteShader_)
#undef glDeleteTextures
#define glDeleteTextures (*::vantrel::windowApi().glDeleteTextures_)
#undef glDeleteVertexArrays
#define glDeleteVertexArrays (*::vantrel::windowApi().glDeleteVertexArrays_)
#undef glDepthFunc
#define glDepthFunc (*::vantrel::windowApi().glDepthFunc_)
#undef glDepthMask
#define glDepthMask (*::vantrel::windowApi().glDepthMask_)
#undef glDisable
#define glDisable (*::vantrel::windowApi().glDisable_)
#undef glDrawArrays
#define glDrawArrays (*::vantrel::windowApi().glDrawArrays_)
#undef glDrawBuffer
#define glDrawBuffer (*::vantrel::windowApi().glDrawBuffer_)
#undef glDrawBuffers
#define glDrawBuffers (*::vantrel::windowApi().glDrawBuffers_)
#undef glDrawElementsInstanced
#define glDrawElementsInstanced (*::vantrel::windowApi().glDrawElementsInstanced_)
#undef glEnable
#define glEnable (*::vantrel::windowApi().glEnable_)
#undef glEnableVertexAttribArray
#define glEnableVertexAttribArray (*::vantrel::windowApi().glEnableVertexAttribArray_)
#undef glFinish
#define glFinish (*::vantrel::windowApi().glFinish_)
#undef glFramebufferTexture2D
#define glFramebufferTexture2D (*::vantrel::windowApi().glFramebufferTexture2D_)
#undef glFrontFace
#define glFrontFace (*::vantrel::windowApi().glFrontFace_)
#undef glGenBuffers
#define glGenBuffers (*::vantrel::windowApi().glGenBuffers_)
#undef glGenFramebuffers
#define glGenFramebuffers (*::vantrel::windowApi().glGenFramebuffers_)
#undef glGenTextures
#define glGenTextures (*::vantrel::windowApi().glGenTextures_)
#undef glGenVertexArrays
#define glGenVertexArrays (*::vantrel::windowApi().glGenVertexArrays_)
#undef glGenerateMipmap
#define glGenerateMipmap (*::vantrel::windowApi().glGenerateMipmap_)
#undef glGetError
#define glGetError (*::vantrel::windowApi().glGetError_)
#undef glGetProgramInfoLog
#define glGetProgramInfoLog (*::vantrel::windowApi().glGetProgramInfoLog_)
#undef glGetProgramiv
#define glGetProgramiv (*::vantrel::windowApi().glGetProgramiv_)
#undef glGetShaderInfoLog
#define glGetShaderInfoLog (*::vantrel::windowApi().glGetShaderInfoLog_)
#undef glGetShaderiv
#define glGetShaderiv (*::vantrel::windowApi().glGetShaderiv_)
#undef glGetString
#define glGetString (*::vantrel::windowApi().glGetString_)
#undef glGetUniformLocation
#define glGetUniformLocation (*::vantrel::windowApi().glGetUniformLocation_)
#undef glLinkProgram
#define glLinkProgram (*::vantrel::windowApi().glLinkProgram_)
#undef glPixelStorei
#define glPixelStorei (*::vantrel::windowApi().glPixelStorei_)
#undef glPolygonOffset
#define glPolygonOffset (*::vantrel::windowApi().glPolygonOffset_)
#undef glReadBuffer
#define glReadBuffer (*::vantrel::windowApi().glReadBuffer_)
#undef glReadPixels
#define glReadPixels (*::vantrel::windowApi().glReadPixels_)
#undef glShaderSource
#define glShaderSource (*::vantrel::windowApi().glShaderSource_)
#undef glTexImage2D
#define glTexImage2D (*::vantrel::windowApi().glTexImage2D_)
#undef glTexParameteri
#define glTexParameteri (*::vantrel::windowApi().glTexParameteri_)
#undef glUniform1i
#define glUniform1i (*::vantrel::windowApi().glUniform1i_)
#undef glUniform2f
#define glUniform2f (*::vantrel::windowApi().glUniform2f_)
#undef glUniform3f
#define glUniform3f (*::vantrel::windowApi().glUniform3f_)
#undef glUniform4f
#define glUniform4f (*::vantrel::windowApi().glUniform4f_)
#undef glUniformMatrix4fv
#define glUniformMatrix4fv (*::vantrel::windowApi().glUniformMatrix4fv_)
#undef glUseProgram
#define glUseProgram (*::vantrel::windowApi().glUseProgram_)
#undef glVertexAttribDivisor
#define glVertexAttribDivisor (*::vantrel::windowApi().glVertexAttribDivisor_)
#undef glVertexAttribPointer
#define glVertexAttribPointer (*::vantrel::windowApi().glVertexAttribPointer_)
#undef glViewport
#define glViewport (*::vantrel::windowApi().glViewport_)

#endif
