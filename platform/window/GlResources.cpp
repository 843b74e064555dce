/*
 * Makes and keeps the OpenGL objects for drawing pictures, text and flat shapes. The two caches
 * build a texture on first request, remember failures as entries with id 0, and turn the pixel
 * rows over before uploading, so v = 0 is the bottom of a picture. The batch collects quads that
 * share a texture and matrix into one draw call: begin() sets the matrix, setTexture() and the
 * quads follow, and flush() draws what is still waiting. A current GL context is needed
 * throughout, destructors included.
 */
#include "platform/window/GlResources.h"

#include "platform/window/WindowLibraries.h"

#include <cmath>
#include <cstdlib>

#include "platform/assets/AssetName.h"
#include "platform/services/DebugLog.h"
#include "platform/window/ImageFile.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace vantrel {

namespace {

// Returns 0 after logging the compiler's message, with the failed shader already deleted;
// otherwise the caller owns the shader.
GLuint compile(GLenum kind, const char* src, DebugLog& log, const char* label) {
  GLuint s = glCreateShader(kind);
  // The sources start with "#version 330 core"; the GL in use may need another first line.
  std::string text = src;
  const std::string desktop = "#version 330 core\n";
  // Only an exact match of the first line is replaced. On the desktop kShaderHeader is that same
  // line, so the text comes out unchanged.
  if (text.rfind(desktop, 0) == 0) text = glapi::kShaderHeader + text.substr(desktop.size());
  const char* source = text.c_str();
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    log.error(std::string("Shader '") + label + "' does not compile: " + buf);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// The mipmaps flag also picks the wrapping: textures with mipmaps repeat, the others clamp so that
// filtering at an edge does not bring in the opposite side. The new texture stays bound to the
// active unit.
GLuint upload(int w, int h, const unsigned char* rgba, bool mipmaps) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // GL's default minifying filter expects mipmaps; a texture without them would count as
  // incomplete, so the filter has to be set in both cases.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return id;
}

}  // namespace

GLuint buildProgram(const char* vertex, const char* fragment, DebugLog& log, const char* label) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertex, log, label);
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, log, label);
  if (!vs || !fs) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
    log.error(std::string("Shader '") + label + "' does not link: " + buf);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// ------------------------------------------------------------------ textures

TextureCache::~TextureCache() {
  for (auto& [name, t] : textures_)
    if (t.id) glDeleteTextures(1, &t.id);
  if (white_) glDeleteTextures(1, &white_);
  if (disc_) glDeleteTextures(1, &disc_);
}

// Null means there is no picture to draw, whether the name is empty, refused, not found or
// unreadable. The pointer refers to the cache's own entry, so the caller must not delete the
// texture.
const GlTexture* TextureCache::get(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second.id ? &it->second : nullptr;
  // The entry is made before anything can fail. A bad name is thus warned about once and later
  // calls return null without searching the disk again; a file added afterwards is not noticed.
  GlTexture& t = textures_[name];
  // Names come from content files: never let one leave the textures folders.
  if (!isAssetFileName(name)) {
    log_.warning("Texture '" + name + "': not a texture name");
    return nullptr;
  }
  // The first folder holding the file wins. If that file cannot be read the search ends there, and
  // a copy in a later folder is not tried.
  for (const auto& folder : folders_()) {
    std::filesystem::path file = folder / (name + ".png");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    RgbaImage image;
    std::string why;
    if (!readPng(file, &image, &why)) {
      log_.warning("Texture '" + name + "': " + why);
      return nullptr;
    }
    const int w = image.width, h = image.height;
    const unsigned char* px = image.pixels.data();
    // Pictures are stored top row first; texture rows run bottom up.
    std::vector<unsigned char> flipped(static_cast<size_t>(w) * h * 4);
    // With h = 3, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
    for (int y = 0; y < h; ++y)
      std::copy(px + static_cast<size_t>(y) * w * 4, px + static_cast<size_t>(y + 1) * w * 4,
                flipped.begin() + static_cast<size_t>(h - 1 - y) * w * 4);
    t.id = upload(w, h, flipped.data(), true);
    t.width = w;
    t.height = h;
    return &t;
  }
  log_.warning("Texture '" + name + "': no file textures/" + name + ".png");
  return nullptr;
}

// The batch shader multiplies texture by vertex colour, so with this single white pixel a quad
// shows its plain colour.
GLuint TextureCache::white() {
  if (!white_) {
    const unsigned char px[4] = {255, 255, 255, 255};
    white_ = upload(1, 1, px, false);
  }
  return white_;
}

GLuint TextureCache::disc() {
  if (!disc_) {
    const int n = 64;
    std::vector<unsigned char> px(n * n * 4);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Pixel centres are mapped to -1..1: x = 0 gives 0.5 / 64 * 2 - 1, about -0.984.
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        // The radius is 32 pixels, so (1 - d) * 32 is the distance to the rim in pixels and alpha
        // fades over the last one. At d = 0.98 it is 0.64, stored as 163; beyond the rim it is 0.
        float a = std::clamp((1.0f - d) * n * 0.5f, 0.0f, 1.0f);
        unsigned char* p = &px[(y * n + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<unsigned char>(a * 255);
      }
    disc_ = upload(n, n, px.data(), false);
  }
  return disc_;
}

// ------------------------------------------------------------------ text

TextCache::TextCache(DebugLog& log) : log_(log) {
  if (TTF_Init() != 0) {
    log_.warning(std::string("Text: SDL_ttf does not start (") + TTF_GetError() + "); text is drawn as boxes");
    return;
  }
  ttfReady_ = true;
  // The font is looked up at run time where Debian's fonts-dejavu-core puts it, or only in
  // VANTREL_FONT_DIR when that is set.
  std::vector<std::filesystem::path> dirs;
  // A variable that is set but empty counts as unset.
  if (const char* d = std::getenv("VANTREL_FONT_DIR"); d && *d) {
    dirs.emplace_back(d);
  } else {
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    dirs.emplace_back("/usr/share/fonts/dejavu");
  }
  for (const auto& dir : dirs) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(dir / "DejaVuSans.ttf", ec)) {
      regularPath_ = (dir / "DejaVuSans.ttf").string();
      // Without a bold file the regular one stands in, so bold text still draws, only not bolder.
      boldPath_ = std::filesystem::is_regular_file(dir / "DejaVuSans-Bold.ttf", ec) ? (dir / "DejaVuSans-Bold.ttf").string()
                                                                                   : regularPath_;
      break;
    }
  }
  if (regularPath_.empty()) log_.warning("Text: no DejaVuSans.ttf found (install fonts-dejavu-core); text is drawn as boxes");
}

TextCache::~TextCache() {
  for (auto& [k, e] : entries_)
    if (e.tex.id) glDeleteTextures(1, &e.tex.id);
  // Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last.
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::font(int px, bool bold) {
  auto key = std::make_pair(px, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), px);
  if (!f) log_.warning(std::string("Text: cannot open the font: ") + TTF_GetError());
  // A null font is stored too, so a size that fails to open is warned about once and not tried
  // again.
  fonts_[key] = f;
  return f;
}

// Returns -1 when the text cannot be measured, which callers must tell apart from 0 for an empty
// line. Without a font even an empty line gives -1.
int TextCache::width(const std::string& line, int px, bool bold) {
  if (!hasFont() || !ttfReady_ || px < 2) return -1;
  if (line.empty()) return 0;
  // The limit of 400 is the one get() applies, so the measured width belongs to the size that is
  // drawn.
  TTF_Font* f = font(std::min(px, 400), bold);
  int w = 0, h = 0;
  if (!f || TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0) return -1;
  return w;
}

const GlTexture* TextCache::get(const std::string& line, int px, bool bold) {
  if (!hasFont() || !ttfReady_ || line.empty() || px < 2) return nullptr;
  px = std::min(px, 400);
  // Size, face and text together make the key, for example "24b:Score". The letter ends the
  // digits, so a line that starts with a number cannot be mistaken for another size.
  std::string key = std::to_string(px) + (bold ? "b:" : "r:") + line;
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.tex.id ? &it->second.tex : nullptr;
  }
  // As in the texture cache, the entry exists before rendering, so a line that fails is not
  // rendered again on each request. It gets another try only after endFrame() has dropped it.
  Entry& e = entries_[key];
  e.lastUsed = frame_;
  TTF_Font* f = font(px, bold);
  if (!f) return nullptr;
  // Rendered in white, one texture serves every text colour, since the batch tints it through the
  // vertex colour.
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), white);
  if (!s) return nullptr;
  // On little-endian machines this format lies in memory as the bytes R, G, B, A, the order
  // upload() hands to GL.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  if (!rgba) return nullptr;
  std::vector<unsigned char> px4(static_cast<size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y) {
    // SDL may pad its rows, so the source advances by pitch, while the copy is packed at w * 4
    // bytes a row and turned over on the way.
    const unsigned char* row = static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::copy(row, row + rgba->w * 4, px4.begin() + static_cast<size_t>(rgba->h - 1 - y) * rgba->w * 4);
  }
  e.tex.id = upload(rgba->w, rgba->h, px4.data(), false);
  e.tex.width = rgba->w;
  e.tex.height = rgba->h;
  SDL_FreeSurface(rgba);
  return &e.tex;
}

// Ages the cached lines, one step per call. The sweep runs on every 120th frame and drops lines
// unused for more than 240: one last used in frame 100 survives the sweep at 240 and goes at 360.
// Pointers from get() are therefore not for keeping across frames.
void TextCache::endFrame() {
  ++frame_;
  if (frame_ % 120 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > 240) {
      if (it->second.tex.id) glDeleteTextures(1, &it->second.tex.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

// ------------------------------------------------------------------ batch

namespace {

// The attribute locations 0, 1 and 2 must match those set up in the QuadBatch constructor.
const char* kBatchVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uClip;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uClip * vec4(aPos, 1.0);
}
)";

// Nearly transparent pixels are discarded, so they leave the depth buffer untouched as well as the
// colour. An alpha of 1/255, about 0.0039, is just under the limit.
const char* kBatchFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTex, vUv) * vColor;
  if (c.a < 0.004) discard;
  fragColor = c;
}
)";

}  // namespace

QuadBatch::QuadBatch(DebugLog& log) {
  program_ = buildProgram(kBatchVertex, kBatchFragment, log, "batch");
  // Without a program no buffers are made, and begin() and flush() check program_ before touching
  // GL.
  if (!program_) return;
  uClip_ = glGetUniformLocation(program_, "uClip");
  uTex_ = glGetUniformLocation(program_, "uTex");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // The vertex array records the buffer bound at the time of each glVertexAttribPointer call, so
  // this binding must come before them. The offsets follow the nine floats the quad methods push:
  // position at 0, texture coordinates at 3, colour at 5.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(5 * sizeof(float)));
  glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

void QuadBatch::begin(const Matrix4x4& toClip, GLuint white) {
  // Quads still waiting belong to the previous matrix and must be drawn before uClip changes.
  flush();
  if (!program_) return;
  glUseProgram(program_);
  glUniformMatrix4fv(uClip_, 1, GL_FALSE, toClip.m);
  glUniform1i(uTex_, 0);
  // Quads added before any setTexture() call come out in their plain colours.
  texture_ = white;
}

void QuadBatch::setTexture(GLuint tex) {
  if (tex == texture_) return;
  // Waiting quads are drawn with their own texture first, which also keeps the drawing order.
  // Grouping quads by texture therefore saves draw calls.
  flush();
  texture_ = tex;
}

// Splits the quad along a-c into the triangles a, b, c and a, c, d, so the corners must be given
// in order around the edge. uv0 lands on a and uv1 on c; b and d mix the two.
void QuadBatch::quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color, Vector2 uv0, Vector2 uv1) {
  auto v = [&](Vector3 p, float u, float w) { vertices_.push_back({p.x, p.y, p.z, u, w, color.r, color.g, color.b, color.a}); };
  v(a, uv0.x, uv0.y);
  v(b, uv0.x, uv1.y);
  v(c, uv1.x, uv1.y);
  v(a, uv0.x, uv0.y);
  v(c, uv1.x, uv1.y);
  v(d, uv1.x, uv0.y);
}

// Here each corner has its own colour, blended across the two triangles, and the whole texture is
// spread over the quad.
void QuadBatch::quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color ca, Color cb, Color cc, Color cd) {
  auto v = [&](Vector3 p, Color k, float u, float w) { vertices_.push_back({p.x, p.y, p.z, u, w, k.r, k.g, k.b, k.a}); };
  v(a, ca, 0, 0);
  v(b, cb, 0, 1);
  v(c, cc, 1, 1);
  v(a, ca, 0, 0);
  v(c, cc, 1, 1);
  v(d, cd, 1, 0);
}

// uv0 belongs to (x, y) and uv1 to (x + w, y + h), so swapping their y values turns the picture
// upside down.
void QuadBatch::rect(float x, float y, float w, float h, Color color, Vector2 uv0, Vector2 uv1) {
  quad({x, y, 0}, {x, y + h, 0}, {x + w, y + h, 0}, {x + w, y, 0}, color, uv0, uv1);
}

void QuadBatch::flush() {
  if (vertices_.empty() || !program_) {
    // Dropping the vertices when there is no program keeps the list from growing frame after
    // frame.
    vertices_.clear();
    return;
  }
  // Program, buffer and texture are bound afresh because other drawing may have changed them since
  // begin(). The matrix needs no resending, as uniforms stay with their program.
  glUseProgram(program_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Giving the buffer new storage on each flush lets the GPU finish reading the old data without
  // holding up this upload.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++drawCalls_;
  glBindVertexArray(0);
  // Clearing keeps the vector's memory, so later batches of similar size need no new allocation.
  vertices_.clear();
}

}  // namespace vantrel
