#pragma once
// Draws the engine's scenes with OpenGL 3.3: every enabled camera by depth, meshes batched
// by mesh and material into instanced draws, one sun with a shadow map, sky and fog, then
// sprites, lines, particles and 3D text. Private to platform/.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Frustum.h"
#include "platform/render/Material.h"
#include "platform/window/GlResources.h"

namespace vantrel {

class Camera;
class Engine;
class GameObject;
class Light;
class SceneLighting;
class Material;
class Mesh;
class ParticleSystem;

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
  int cameras = 0;
};

class SceneRenderer {
 public:
  SceneRenderer(Engine& engine, TextureCache& textures, TextCache& text, QuadBatch& batch);
  ~SceneRenderer();
  bool ready() const { return litProgram_ != 0; }
  // Draws every camera's view into the current framebuffer of the given pixel size.
  void render(int width, int height);
  const RenderStats& stats() const { return stats_; }

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    size_t vertexCount = 0;
    const void* data = nullptr;  // the vertex storage it was made from: re-made on change
    BoundingSphere bounds;       // round the vertices, in the mesh's space
  };
  struct Item {
    const Mesh* mesh;
    const Material* material;
    Matrix4x4 model;
    int layer;
    BoundingSphere bounds;  // in the world
    float alpha = 1;        // the enclosing WidgetGroups' fade (controls on the UI layer)
  };
  struct Group {
    const Mesh* mesh;
    const Material* material;
    float alpha;
    std::vector<Item*> items;
  };
  struct Particle {
    Vector3 position, velocity;
    float age = 0, life = 1;
  };
  struct ParticleState {
    std::vector<Particle> particles;
    float carry = 0;
    int emittedSeen = 0;
    uint32_t seed = 1;
  };

  GpuMesh* gpuMesh(const Mesh& mesh);
  void collect();
  void drawShadowMap(const Camera& cam);
  void drawCamera(const Camera& cam, bool first);
  void drawGroups(const Camera& cam, const Matrix4x4& viewProj, bool transparent, int mask);
  void drawInstances(const Mesh& mesh, const std::vector<Item*>& items);
  void drawSky(const Camera& cam);
  void drawEffects(const Camera& cam, const Matrix4x4& viewProj, int mask);
  void stepParticles(ParticleSystem& ps, ParticleState& st, float dt);

  Engine& engine_;
  TextureCache& textures_;
  TextCache& text_;
  QuadBatch& batch_;
  GLuint litProgram_ = 0, depthProgram_ = 0;
  struct LitUniforms {
    GLint viewProj = -1, lightViewProj = -1, color = -1, tex = -1, shadow = -1, unlit = -1, shadowOn = -1, sunDir = -1,
          sunColor = -1, ambient = -1, camPos = -1, fogOn = -1, fogColor = -1, fog = -1, textured = -1;
  } lit_;
  GLint depthViewProj_ = -1;
  const Light* sun_ = nullptr;             // this frame's sun, null for the default one
  const SceneLighting* env_ = nullptr;     // this frame's sky, ambient light and fog
  std::vector<Item*> visible_;             // the items a pass draws
  std::vector<GameObject*> flatObjects_;   // this frame's objects with sprites or labels
  std::vector<GameObject*> effectObjects_; // this frame's objects with lines or particles
  GLuint instanceVbo_ = 0;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 2048;  // 3 cm a texel over the 64 m round the camera
  Matrix4x4 lightViewProj_ = Matrix4x4::identity();
  bool shadowsOn_ = false;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::vector<Item> items_;
  Material plain_;  // the look of a renderer with no material: white, lit
  std::vector<Group> groups_;
  std::unordered_map<const ParticleSystem*, ParticleState> particles_;
  double lastTime_ = -1;
  float frameDt_ = 0;
  RenderStats stats_;
  std::vector<float> instanceData_;
};

}  // namespace vantrel
