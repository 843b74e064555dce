#pragma once
// OpenGL helpers for the window's renderer: shader programs, textures from the bundle,
// text through SDL2_ttf and a batch of coloured, textured triangles. Private to platform/.
#include "platform/window/GlApi.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

typedef struct _TTF_Font TTF_Font;

namespace vantrel {

class DebugLog;

// Compiles and links a vertex + fragment program; logs and returns 0 on failure.
GLuint buildProgram(const char* vertex, const char* fragment, DebugLog& log, const char* label);

struct GlTexture {
  GLuint id = 0;
  int width = 0, height = 0;
};

// Pictures by name from "textures/<name>.png" of the bundle (or the shared content folder),
// loaded once. A missing or unreadable picture gives one warning and no texture. The folders
// are asked for at each new name, so a bundle chosen after the window opened is searched.
class TextureCache {
 public:
  using Folders = std::function<std::vector<std::filesystem::path>()>;
  TextureCache(DebugLog& log, Folders folders) : log_(log), folders_(std::move(folders)) {}
  ~TextureCache();
  const GlTexture* get(const std::string& name);
  // A white 1x1 texture: drawing untextured things with the textured program.
  GLuint white();
  // A soft white disc on transparent, for particles and the touch rig.
  GLuint disc();

 private:
  DebugLog& log_;
  Folders folders_;
  std::unordered_map<std::string, GlTexture> textures_;
  GLuint white_ = 0, disc_ = 0;
};

// Text drawn to textures with SDL2_ttf, cached by text, size and weight. Without a font
// (one warning) measure() and get() give nothing and callers draw boxes instead.
class TextCache {
 public:
  explicit TextCache(DebugLog& log);
  ~TextCache();
  bool hasFont() const { return !regularPath_.empty(); }
  // A texture holding one line of text at a pixel size; null when it cannot be made.
  const GlTexture* get(const std::string& line, int pixelSize, bool bold);
  // How wide that line is drawn, in pixels, without making its texture; -1 without a font.
  int width(const std::string& line, int pixelSize, bool bold);
  // Drops textures unused for a while.
  void endFrame();

 private:
  TTF_Font* font(int pixelSize, bool bold);
  struct Entry {
    GlTexture tex;
    long lastUsed = 0;
  };
  DebugLog& log_;
  std::string regularPath_, boldPath_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Entry> entries_;
  long frame_ = 0;
  bool ttfReady_ = false;
};

// Triangles with a position, texture coordinate and colour, drawn with one texture at a
// time: the sky, sprites, lines, particles, 3D text and the whole user interface.
class QuadBatch {
 public:
  struct Vertex {
    float x, y, z, u, v, r, g, b, a;
  };
  explicit QuadBatch(DebugLog& log);
  ~QuadBatch();
  bool ready() const { return program_ != 0; }
  // Starts a run of drawing with a transform from the positions given to clip space.
  void begin(const Matrix4x4& toClip, GLuint whiteTexture);
  void setTexture(GLuint tex);
  // A quad from four corners (counter-clockwise or clockwise; culling is off).
  void quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color, Vector2 uv0 = {0, 0}, Vector2 uv1 = {1, 1});
  void quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color ca, Color cb, Color cc, Color cd);
  // Corners a (uv0), b, c (uv1), d: bottom-left, top-left, top-right, bottom-right of the
  // picture (texture rows run bottom up).
  // An axis-aligned rectangle in the batch's plane z = 0 (screen pixels for the UI).
  void rect(float x, float y, float w, float h, Color color, Vector2 uv0 = {0, 0}, Vector2 uv1 = {1, 1});
  void flush();
  int drawCalls() const { return drawCalls_; }
  void resetStats() { drawCalls_ = 0; }

 private:
  GLuint program_ = 0, vao_ = 0, vbo_ = 0;
  GLint uClip_ = -1, uTex_ = -1;
  GLuint texture_ = 0;
  std::vector<Vertex> vertices_;
  int drawCalls_ = 0;
};

}  // namespace vantrel
