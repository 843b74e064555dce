#pragma once
// The OpenGL entry points: OpenGL 3.3 core through libepoxy on the desktop (loaded with the
// window, platform/window/WindowLibraries.h), WebGL 2 (OpenGL ES 3.0) through emscripten's
// headers in the browser. Private to platform/.
#include "platform/window/WindowLibraries.h"

namespace vantrel::glapi {

#ifdef __EMSCRIPTEN__
// WebGL 2 takes a depth texture's data only as unsigned integers.
inline constexpr GLenum kDepthTextureType = GL_UNSIGNED_INT;
// A framebuffer without colour: ES 3.0 has glDrawBuffers only.
inline void drawNoColour() {
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
}
// Shaders are written for GLSL 3.30 core; ES 3.00 needs its own first line and precisions.
inline constexpr const char* kShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";
#else
inline constexpr GLenum kDepthTextureType = GL_FLOAT;
inline void drawNoColour() { glDrawBuffer(GL_NONE); }
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

}  // namespace vantrel::glapi
