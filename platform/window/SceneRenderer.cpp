/*
 * Draws the engine's scene with OpenGL, one call of render() per frame. Enabled mesh renderers
 * become items, and items with the same mesh, material and alpha become groups drawn by one
 * instanced call. A shadow map is fitted round the world camera, then the enabled cameras draw in
 * depth order: background, opaque groups, see-through groups, then sprites, labels, lines and
 * particles. The item, group, sun, lighting and object lists are refilled at the start of render()
 * and read by the drawing methods, so these cannot run before it. Uploaded meshes and particle
 * states last from frame to frame.
 */
#include "platform/window/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/services/DebugLog.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetLayout.h"

namespace vantrel {

namespace {

// The attribute locations are shared with gpuMesh() and drawInstances(): 0 to 2 come per vertex,
// and the mat4 at 3 takes the four locations 3 to 6. With a scale of 2 along x the first column's
// squared length is 4, so a normal's x becomes 2 * x / 4, half of what it was, as a stretched
// surface needs.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLight;
void main() {
  vec4 w = aModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  // The instance matrices are a turn times a scale, for which the inverse transpose is the
  // matrix over each column's squared length: no per-vertex inverse.
  mat3 m = mat3(aModel);
  vNormal = m * (aNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])));
  vUv = aUv;
  vLight = uLightViewProj * w;
  gl_Position = uViewProj * w;
}
)";

// Unlit materials leave before light, shadow and fog. In the shadow filter wa + wb is 3 on each
// axis, so the four weights add up to 9, hence the division. The bias grows from 0.0008 for a
// surface facing the sun to 0.0033 at a grazing angle. Shadows have full strength from 0.05 of the
// map inside its border. The ambient part runs from 1.0 for a normal pointing up to 0.1 for one
// pointing down.
const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uTextured;
uniform sampler2DShadow uShadow;
uniform int uUnlit;
uniform int uShadowOn;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform int uFogOn;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
  vec4 base = uTextured == 1 ? texture(uTex, vUv) * uColor : uColor;  // untextured: white times the colour
  if (uUnlit == 1) { fragColor = base; return; }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float ndl = max(dot(n, -uSunDir), 0.0);
  float shadow = 1.0;
  if (uShadowOn == 1 && ndl > 0.0) {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0) {
      // Percentage-closer filtering: the sum of nine bilinear compare taps a texel apart,
      // which weighs the 4 x 4 texels round the point (1 - f, 1, 1, f) along each axis, f
      // being the point's place between texel centres. Two bilinear taps per axis give the
      // same weights (each placed between its two texels in their ratio), so four taps do
      // the work of nine. The shadow fades out towards the map's border so that its end is
      // not a line on the ground.
      float bias = 0.0008 + 0.0025 * (1.0 - ndl);
      vec2 size = vec2(textureSize(uShadow, 0));
      vec2 u = p.xy * size - 0.5;
      vec2 i = floor(u);
      vec2 f = u - i;
      vec2 wa = 2.0 - f, wb = 1.0 + f;
      vec2 a = (i - 0.5 + 1.0 / wa) / size, b = (i + 1.5 + f / wb) / size;
      float z = p.z - bias;
      float sum = wa.x * wa.y * texture(uShadow, vec3(a.x, a.y, z)) + wb.x * wa.y * texture(uShadow, vec3(b.x, a.y, z)) +
                  wa.x * wb.y * texture(uShadow, vec3(a.x, b.y, z)) + wb.x * wb.y * texture(uShadow, vec3(b.x, b.y, z));
      vec2 edge = min(p.xy, 1.0 - p.xy);
      shadow = mix(1.0, sum / 9.0, clamp(min(edge.x, edge.y) * 20.0, 0.0, 1.0));
    }
  }
  float hemi = 0.55 + 0.45 * n.y;
  vec3 lit = base.rgb * (uAmbient * hemi + uSunColor * ndl * shadow);
  if (uFogOn == 1) {
    float d = distance(vWorld, uCamPos);
    lit = mix(lit, uFogColor, clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0));
  }
  fragColor = vec4(lit, base.a);
}
)";

// The shadow map needs only where each vertex lands.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (aModel * vec4(aPos, 1.0)); }
)";

// The shadow framebuffer has no colour to write; depth is stored without help from the shader.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The camera's projection (depth 0..1) turned into OpenGL's clip space (depth -1..1).
Matrix4x4 glProjection(const Camera& cam) {
  // Matrices are stored column by column, so m[c * 4 + 2] is the z row and m[c * 4 + 3] the w row.
  // The new z is 2z - w: with w = 1, depth 0 becomes -1, 0.5 becomes 0 and 1 stays 1.
  Matrix4x4 p = cam.projectionMatrix();
  for (int c = 0; c < 4; ++c) p.m[c * 4 + 2] = 2 * p.m[c * 4 + 2] - p.m[c * 4 + 3];
  return p;
}

// Built from world position, turn and scale without any shear, which the normal calculation in
// kLitVertex depends on.
Matrix4x4 modelOf(const Transform& t) { return Matrix4x4::trs(t.position(), t.rotation(), t.lossyScale()); }

// A layer outside 0..31 has no bit in the mask and counts as visible; testing that first also
// keeps the shift within the 32 bits. A mask of 33 has bits 0 and 5 set, so it lets layers 0 and 5
// through.
bool inMask(int mask, int layer) { return layer < 0 || layer > 31 || ((static_cast<unsigned>(mask) >> layer) & 1u) != 0; }

// Controls of the 3D scene on the "UI" layer (the excavator's arm buttons) fade with their
// WidgetGroups as widgets do: hidden, dimmed under a panel. Other objects are not looked at.
constexpr int kUiLayer = 5;
float controlAlpha(const GameObject& go) { return go.layer() == kUiLayer ? widgetAlpha(go) : 1.0f; }

// The objects holding an A or a B, from the engine's index, in load order, each once.
template <class A, class B>
std::vector<GameObject*> objectsWith(const Engine& engine) {
  std::vector<Component*> found;
  for (A* a : engine.findObjectsOfType<A>()) found.push_back(a);
  for (B* b : engine.findObjectsOfType<B>()) found.push_back(b);
  engine.inLoadOrder(found, false);
  std::vector<GameObject*> out;
  for (Component* c : found)  // an object's components are next to each other in load order
    if (out.empty() || out.back() != &c->gameObject()) out.push_back(&c->gameObject());
  return out;
}

// Steps the caller's seed, wrapping at 32 bits, and returns a number from 0 up to but not
// including 1. It uses 24 bits, which a float holds exactly, so the largest result, 16777215 /
// 16777216, does not round up to 1.
float rnd(uint32_t& s) {
  s = s * 1664525u + 1013904223u;
  return static_cast<float>((s >> 8) & 0xFFFFFF) / 16777216.0f;
}

}  // namespace

// Needs a current OpenGL context, since programs, the instance buffer and the shadow map are made
// here. A failed step leaves a zero name behind, which the drawing methods test instead of
// stopping the program.
SceneRenderer::SceneRenderer(Engine& engine, TextureCache& textures, TextCache& text, QuadBatch& batch)
    : engine_(engine), textures_(textures), text_(text), batch_(batch) {
  litProgram_ = buildProgram(kLitVertex, kLitFragment, engine.log(), "lit");
  depthProgram_ = buildProgram(kDepthVertex, kDepthFragment, engine.log(), "shadow");
  if (litProgram_) {
    auto loc = [&](const char* n) { return glGetUniformLocation(litProgram_, n); };
    // Filled by position, so this order must stay that of the fields in lit_. A name the linked
    // program does not have gives -1, and setting uniform -1 is ignored by OpenGL.
    lit_ = {loc("uViewProj"), loc("uLightViewProj"), loc("uColor"),    loc("uTex"),    loc("uShadow"),
            loc("uUnlit"),    loc("uShadowOn"),      loc("uSunDir"),   loc("uSunColor"), loc("uAmbient"),
            loc("uCamPos"),   loc("uFogOn"),         loc("uFogColor"), loc("uFog"), loc("uTextured")};
  }
  if (depthProgram_) depthViewProj_ = glGetUniformLocation(depthProgram_, "uViewProj");
  glGenBuffers(1, &instanceVbo_);
  glGenTextures(1, &shadowTex_);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, glapi::kDepthTextureType, nullptr);
  // Linear filtering together with the compare mode below makes one lookup blend four depth tests,
  // which the shader's four-tap filter counts on. A result of 1 means lit: the point is no farther
  // from the sun than the stored depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  glapi::drawNoColour();
  // No colour buffer is attached, and a read buffer naming one can make the framebuffer incomplete
  // in the check below.
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    engine.log().warning("Renderer: no shadow map on this GL; drawing without shadows");
    glDeleteFramebuffers(1, &shadowFbo_);
    // Zero is what drawShadowMap() tests to skip its work. The texture is kept, because
    // drawGroups() still binds it for the shadow sampler.
    shadowFbo_ = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The OpenGL context must still be current here, as these calls free objects that belong to it.
SceneRenderer::~SceneRenderer() {
  for (auto& [m, g] : meshes_) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ebo);
  }
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTex_) glDeleteTextures(1, &shadowTex_);
  if (litProgram_) glDeleteProgram(litProgram_);
  if (depthProgram_) glDeleteProgram(depthProgram_);
}

// Returns the mesh's buffers, uploading them on first use and again when the vertex array has
// moved or changed its length, the two things compared here. Null means there is nothing to draw.
// The instance buffer must exist before the first call.
SceneRenderer::GpuMesh* SceneRenderer::gpuMesh(const Mesh& mesh) {
  auto it = meshes_.find(&mesh);
  if (it != meshes_.end() && it->second.data == mesh.vertices.data() && it->second.vertexCount == mesh.vertices.size())
    return it->second.indexCount ? &it->second : nullptr;
  GpuMesh& g = meshes_[&mesh];
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  // Recorded before the checks, with an index count of 0, so that a mesh that cannot be drawn is
  // answered with null from the cache next time instead of being examined again.
  g.data = mesh.vertices.data();
  g.vertexCount = mesh.vertices.size();
  g.indexCount = 0;
  if (!mesh.valid() || mesh.triangles.empty()) return nullptr;
  // position, normal, uv per vertex; a mesh without normals is drawn with flat faces.
  std::vector<float> v;
  std::vector<unsigned> idx;
  const bool hasUv = !mesh.uv.empty();
  auto push = [&](size_t i, Vector3 n) {
    Vector3 p = mesh.vertices[i];
    // A mesh without texture coordinates gets them from its position: a vertex at (1, 2, 3)
    // receives (4, 2).
    Vector2 uv = hasUv ? mesh.uv[i] : Vector2(p.x + p.z, p.y);
    v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  };
  if (!mesh.normals.empty()) {
    for (size_t i = 0; i < mesh.vertices.size(); ++i) push(i, mesh.normals[i]);
    for (int t : mesh.triangles) idx.push_back(static_cast<unsigned>(t));
  } else {
    // Each triangle gets three vertices of its own, since a corner shared by two faces would need
    // two normals. Two triangles over 4 shared vertices thus become 6 vertices with the indices 0
    // to 5. One or two indices left over at the end are dropped.
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
      size_t a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
      Vector3 n = Vector3::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]).normalized();
      for (size_t i : {a, b, c}) {
        push(i, n);
        idx.push_back(static_cast<unsigned>(idx.size()));
      }
    }
  }
  // The vertex array object remembers the element buffer and the attribute layout, so it has to be
  // bound before they are set.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(unsigned)), idx.data(), GL_STATIC_DRAW);
  // Eight floats make 32 bytes: position at byte 0, normal at 12, texture coordinate at 24. This
  // must match what push() writes and the locations in the shaders.
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // The four columns of the model matrix advance once per instance instead of once per vertex.
  // Their pointers are set in drawInstances(), when the matrices are uploaded.
  for (int i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(3 + i);
    glVertexAttribDivisor(3 + i, 1);
  }
  glBindVertexArray(0);
  // Set after the upload, as a count above 0 marks the entry as drawable. It can exceed neither
  // more nor less than the indices just sent.
  g.indexCount = static_cast<GLsizei>(idx.size());
  g.bounds = BoundingSphere::around(mesh.vertices);
  return &g;
}

// Rebuilds items_, one entry per object drawn, and groups_, the runs of items that share a draw
// call. The groups hold pointers into items_, so items_ must not change until the next collect().
void SceneRenderer::collect() {
  items_.clear();
  // The renderers from the engine's index, in load order (the order the batches keep for
  // see-through meshes); an object shows its MeshRenderer when that is enabled, else its
  // SkinnedMeshRenderer.
  std::vector<Component*> found;
  for (MeshRenderer* r : engine_.findObjectsOfType<MeshRenderer>()) found.push_back(r);
  // The first list is in load order already, so sorting is needed just when skinned renderers join
  // it. It also brings two renderers of one object side by side, where the comparison with
  // `previous` finds them.
  if (std::vector<SkinnedMeshRenderer*> skinned = engine_.findObjectsOfType<SkinnedMeshRenderer>(); !skinned.empty()) {
    found.insert(found.end(), skinned.begin(), skinned.end());
    engine_.inLoadOrder(found, false);
  }
  const GameObject* previous = nullptr;
  for (Component* c : found) {
    GameObject& go = c->gameObject();
    if (&go == previous) continue;  // the object's other renderer: one item per object
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;
    if (auto* r = go.getComponent<MeshRenderer>(); r && r->enabled()) {
      if (auto* f = go.getComponent<MeshFilter>(); f && f->sharedMesh) mesh = f->sharedMesh.get();
      // The first material covers the whole mesh; further ones are not used here.
      if (!r->materials.empty()) material = r->materials[0].get();
    } else if (auto* sk = go.getComponent<SkinnedMeshRenderer>(); sk && sk->enabled() && sk->sharedMesh) {
      mesh = sk->sharedMesh.get();
      if (!sk->materials.empty()) material = sk->materials[0].get();
    }
    previous = &go;
    if (!mesh) continue;
    // Loading comes before the emptiness test and the upload, since both look at the vertices.
    const_cast<Mesh*>(mesh)->ensureLoaded(engine_);
    if (mesh->vertices.empty()) continue;
    const GpuMesh* gm = gpuMesh(*mesh);
    if (!gm) continue;  // nothing it could draw
    if (material) const_cast<Material*>(material)->ensureLoaded(engine_);
    const float alpha = controlAlpha(go);
    if (alpha <= 0) continue;
    Matrix4x4 model = modelOf(go.transform());
    // The bounds are stored in world space, so the shadow pass and the cameras can test them
    // without transforming them again. An object without a material is drawn with plain_.
    items_.push_back({mesh, material ? material : &plain_, model, go.layer(), gm->bounds.transformed(model), alpha});
  }
  std::vector<Item*> order;
  order.reserve(items_.size());
  // Pointers are taken once items_ is complete, because growing the vector could move its elements
  // and leave them dangling.
  for (Item& i : items_) order.push_back(&i);
  // Puts equal mesh, material and alpha next to each other, as the grouping below compares just
  // with the last group. The stable sort keeps load order inside a group.
  std::stable_sort(order.begin(), order.end(), [](const Item* a, const Item* b) {
    if (a->mesh != b->mesh) return a->mesh < b->mesh;
    return a->material != b->material ? a->material < b->material : a->alpha > b->alpha;
  });
  groups_.clear();
  for (Item* i : order) {
    // Alpha is sent once per draw call, so items that differ in it cannot share one. Two items at
    // alpha 1 and one at 0.5 with the same mesh and material give groups of 2 and 1.
    if (groups_.empty() || groups_.back().mesh != i->mesh || groups_.back().material != i->material ||
        groups_.back().alpha != i->alpha)
      groups_.push_back({i->mesh, i->material, i->alpha, {}});
    groups_.back().items.push_back(i);
  }
}

// Draws the mesh once per item in a single call. The caller has already chosen the program and set
// its uniforms; only the model matrices are sent here. The shadow pass uses it too, so its draws
// are part of the statistics.
void SceneRenderer::drawInstances(const Mesh& mesh, const std::vector<Item*>& items) {
  GpuMesh* gm = gpuMesh(mesh);
  if (!gm || items.empty()) return;
  instanceData_.clear();
  for (const Item* i : items) instanceData_.insert(instanceData_.end(), i->model.m, i->model.m + 16);
  glBindVertexArray(gm->vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // The buffer's whole content is replaced for each call, so a draw still waiting on the GPU keeps
  // the matrices it was given.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
               GL_STREAM_DRAW);
  // The pointers refer to the buffer bound at this moment, hence the bind above. One matrix takes
  // 64 bytes, with its columns at bytes 0, 16, 32 and 48.
  for (int c = 0; c < 4; ++c)
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float), reinterpret_cast<void*>(c * 4 * sizeof(float)));
  glDrawElementsInstanced(GL_TRIANGLES, gm->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(items.size()));
  ++stats_.drawCalls;
  stats_.instances += static_cast<int>(items.size());
}

void SceneRenderer::render(int width, int height) {
  stats_ = {};
  batch_.resetStats();
  double now = engine_.time().time;
  // The first frame gets a step of 0. Later steps stay within 0 to 0.1 seconds: after a pause of 3
  // seconds particles move on by 0.1, and a clock set back does not move them backwards.
  frameDt_ = lastTime_ < 0 ? 0.0f : static_cast<float>(std::clamp(now - lastTime_, 0.0, 0.1));
  lastTime_ = now;

  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The window has been cleared by now, so without usable programs it shows black instead of an
  // old picture.
  if (!ready()) return;
  collect();
  flatObjects_ = objectsWith<SpriteRenderer, TextLabel>(engine_);
  effectObjects_ = objectsWith<LineRenderer, ParticleSystem>(engine_);
  // The sun and the sky: the first enabled of each, looked up once for every camera.
  sun_ = nullptr;
  for (Light* l : engine_.findObjectsOfType<Light>())
    if (l->enabled()) {
      sun_ = l;
      break;
    }
  // Stands in when the scene has no enabled SceneLighting, so the drawing methods can read env_
  // without a null test.
  SceneLighting defaults;
  env_ = &defaults;
  for (SceneLighting* s : engine_.findObjectsOfType<SceneLighting>())
    if (s->enabled()) {
      env_ = s;
      break;
    }

  std::vector<Camera*> cams = engine_.findObjectsOfType<Camera>();
  cams.erase(std::remove_if(cams.begin(), cams.end(), [](Camera* c) { return !c->enabled(); }), cams.end());
  // A higher depth is drawn later and so lies on top; cameras of equal depth keep the order they
  // were found in.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  bool shadowDone = false;
  for (Camera* cam : cams) {
    // The first perspective camera that clears the picture is the world view: the sun's
    // shadows are fitted around it.
    if (!shadowDone && !cam->orthographic && cam->clearFlags != CameraClearFlags::DepthOnly &&
        cam->clearFlags != CameraClearFlags::Nothing) {
      // This changes the viewport to the map's size, which is why the window's is set again below.
      drawShadowMap(*cam);
      shadowDone = true;
      glViewport(0, 0, width, height);
    }
    drawCamera(*cam, stats_.cameras == 0);
    ++stats_.cameras;
  }
  // Particles of systems that went away are forgotten.
  if (!particles_.empty()) {
    std::vector<ParticleSystem*> live = engine_.findObjectsOfType<ParticleSystem>(true);
    // Sorted for the binary search. The stored keys are compared as addresses and not followed, as
    // the systems behind them may be gone.
    std::sort(live.begin(), live.end());
    for (auto it = particles_.begin(); it != particles_.end();)
      it = std::binary_search(live.begin(), live.end(), it->first) ? std::next(it) : particles_.erase(it);
  }
  stats_.drawCalls += batch_.drawCalls();
  env_ = nullptr;  // the defaults go out of scope
}

// Fills the shadow map and lightViewProj_ for the ground near this camera. shadowsOn_ turns true
// at the end, after the map is drawn, so each early return leaves the shadows off. Without a sun
// in the scene shadows are still drawn, from the default direction.
void SceneRenderer::drawShadowMap(const Camera& cam) {
  shadowsOn_ = false;
  const Light* sun = sun_;
  bool wanted = (sun ? sun->shadows : true);
  if (!wanted || !shadowFbo_ || !depthProgram_) return;
  // The default direction must be the same as in drawGroups(), or shadows would not fall away from
  // the light.
  Vector3 dir = sun ? sun->transform().forward() : Quaternion::euler(50, -30, 0) * Vector3::forward();
  const Transform& ct = cam.transform();
  Vector3 fwd = ct.forward();
  fwd.y = 0;
  // A camera looking straight up or down has no direction along the ground, so the world's forward
  // is used.
  fwd = fwd.sqrMagnitude() > 1e-6f ? fwd.normalized() : Vector3::forward();
  const float radius = 32;
  // The centre lies 32 * 0.6 = 19.2 units ahead of the camera at height 0, since more of the
  // covered area is useful in front of the camera than behind it.
  Vector3 centre = ct.position() + fwd * (radius * 0.6f);
  centre.y = 0;
  // Light space: looking along the sun, snapped to whole texels so shadows do not crawl.
  Quaternion rot = Quaternion::lookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up());
  Matrix4x4 view = Matrix4x4::trs(centre - dir * 150.0f, rot, Vector3::one()).inverse();
  const float texel = 2 * radius / shadowSize_;
  Vector3 c = view.multiplyPoint3x4(centre);
  float sx = std::round(c.x / texel) * texel - c.x, sy = std::round(c.y / texel) * texel - c.y;
  Matrix4x4 proj = Matrix4x4::identity();
  proj.m[0] = 1 / radius;
  proj.m[5] = 1 / radius;
  // The light's eye stands 150 units before the centre and the box is 300 deep: distance 0 maps to
  // -1, the centre at 150 to 0, and 300 to 1.
  proj.m[10] = 2.0f / 300.0f;
  proj.m[12] = sx / radius;
  proj.m[13] = sy / radius;
  proj.m[14] = -1;
  lightViewProj_ = proj * view;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  // Both sides of a triangle cast, so an open or one-sided mesh throws a shadow whichever way it
  // faces the sun.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the sun, which together with the shader's bias
  // keeps surfaces from shadowing themselves. It is switched off below so that the cameras' depths
  // are not shifted.
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(depthProgram_);
  glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, lightViewProj_.m);
  // Only casters inside the light's box can write to the map.
  const Frustum lightBox = Frustum::ofClip(lightViewProj_);
  for (const Group& g : groups_) {
    // Unlit and see-through things cast no shadow. The limit of 0.99 is the one drawGroups() uses
    // to tell see-through from opaque.
    if (g.material->unlit || g.material->color.a * g.alpha < 0.99f) continue;
    visible_.clear();
    for (Item* i : g.items)
      if (lightBox.mayContain(i->bounds)) visible_.push_back(i);
    drawInstances(*g.mesh, visible_);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadowsOn_ = true;
}

// Paints two rectangles over the screen: plain horizon colour below the horizon, and above it a
// blend up to the sky colour. Distance and depth play no part.
void SceneRenderer::drawSky(const Camera& cam) {
  const SceneLighting* env = env_;
  // Where the horizon crosses the screen: a far point straight ahead, flattened.
  const Transform& t = cam.transform();
  Vector3 flat = t.forward();
  flat.y = 0;
  float hy = -1;
  if (flat.sqrMagnitude() > 1e-6f) {
    Vector3 vp = cam.worldToViewportPoint(t.position() + flat.normalized() * 1000.0f);
    // Turns 0..1 of the viewport into -1..1: a horizon at 0.7 lands at 0.4. When it cannot be
    // found the value stays -1, the bottom edge, and the blend fills the screen.
    hy = vp.z > 0 ? vp.y * 2 - 1 : -1;
  }
  hy = std::clamp(hy, -1.0f, 1.0f);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  // The corners are given in clip space already, so the transform is the identity.
  batch_.begin(Matrix4x4::identity(), textures_.white());
  Color sky = env->skyColor, hor = env->horizonColor;
  batch_.quad({-1, -1, 0}, {-1, hy, 0}, {1, hy, 0}, {1, -1, 0}, hor, hor, hor, hor);
  batch_.quad({-1, hy, 0}, {-1, 1, 0}, {1, 1, 0}, {1, hy, 0}, hor, sky, sky, hor);
  batch_.flush();
  // Clearing obeys the depth mask: left off, the depth clear that follows in drawCamera() would do
  // nothing.
  glDepthMask(GL_TRUE);
}

// Opaque groups come first and write depth. See-through groups and effects follow with blending on
// and depth writes off, so opaque things hide them but they do not cut holes into each other.
void SceneRenderer::drawCamera(const Camera& cam, bool first) {
  switch (cam.clearFlags) {
    case CameraClearFlags::Skybox:
      // Only the first camera paints the sky: one drawn later (an overlay such as the
      // driving HUD camera) draws over the picture below it.
      if (first) drawSky(cam);
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::SolidColor:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }
  Matrix4x4 viewProj = glProjection(cam) * cam.worldToCameraMatrix();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Triangles wound clockwise as seen from the camera are the front ones; meshes wound the other
  // way would lose their visible side to culling.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  drawGroups(cam, viewProj, false, cam.cullingMask);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  drawGroups(cam, viewProj, true, cam.cullingMask);
  // Sprites and line strips may be seen from either side, so culling ends before they are drawn.
  glDisable(GL_CULL_FACE);
  drawEffects(cam, viewProj, cam.cullingMask);
  // The next camera's depth clear needs writing switched on again.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Runs twice per camera, once for opaque and once for see-through groups, and sends the light, fog
// and camera values each time. Fog and shadows are left out for orthographic cameras.
void SceneRenderer::drawGroups(const Camera& cam, const Matrix4x4& viewProj, bool transparent, int mask) {
  glUseProgram(litProgram_);
  glUniformMatrix4fv(lit_.viewProj, 1, GL_FALSE, viewProj.m);
  glUniformMatrix4fv(lit_.lightViewProj, 1, GL_FALSE, lightViewProj_.m);
  const Light* sun = sun_;
  const SceneLighting* env = env_;
  Vector3 dir = sun ? sun->transform().forward() : Quaternion::euler(50, -30, 0) * Vector3::forward();
  Color sc = sun ? sun->color * sun->intensity : Color{1.0f, 0.96f, 0.88f, 1};
  Vector3 camPos = cam.transform().position();
  glUniform3f(lit_.sunDir, dir.x, dir.y, dir.z);
  glUniform3f(lit_.sunColor, sc.r, sc.g, sc.b);
  glUniform3f(lit_.ambient, env->ambientColor.r, env->ambientColor.g, env->ambientColor.b);
  glUniform3f(lit_.camPos, camPos.x, camPos.y, camPos.z);
  glUniform1i(lit_.fogOn, env->fog && !cam.orthographic ? 1 : 0);
  glUniform3f(lit_.fogColor, env->fogColor.r, env->fogColor.g, env->fogColor.b);
  glUniform2f(lit_.fog, env->fogStart, env->fogEnd);
  glUniform1i(lit_.shadowOn, shadowsOn_ && !cam.orthographic ? 1 : 0);
  glUniform1i(lit_.tex, 0);
  // The two samplers have different types and may not share a texture unit, so the shadow map
  // stays on unit 1 even when shadows are off. Unit 0 is made active again for the material
  // textures below.
  glUniform1i(lit_.shadow, 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glActiveTexture(GL_TEXTURE0);
  // What this camera can see: its layers, inside its view, batch by batch in their order.
  const Frustum view = Frustum::ofClip(viewProj);
  const Material* current = nullptr;  // batches are sorted by mesh: a material's state is sent when it changes
  float currentAlpha = 1;
  GLuint boundTexture = 0;
  for (const Group& g : groups_) {
    // Each group passes this test in one of the two runs. An opaque colour faded to 0.5 goes to
    // the see-through run; 0.995 still counts as opaque.
    if ((g.material->color.a * g.alpha < 0.99f) != transparent) continue;
    visible_.clear();
    for (Item* i : g.items)
      if (inMask(mask, i->layer) && view.mayContain(i->bounds)) visible_.push_back(i);
    if (visible_.empty()) continue;
    // Checked after the visibility test, so a group this camera cannot see causes no state change.
    // Alpha is compared as well, because it is part of the colour sent.
    if (g.material != current || g.alpha != currentAlpha) {
      const Material& m = *g.material;
      current = &m;
      currentAlpha = g.alpha;
      glUniform4f(lit_.color, m.color.r, m.color.g, m.color.b, m.color.a * g.alpha);
      glUniform1i(lit_.unlit, m.unlit ? 1 : 0);
      const GlTexture* tex = textures_.get(m.mainTexture);
      glUniform1i(lit_.textured, tex ? 1 : 0);
      // Without a picture the shader uses the colour alone, but the sampler still gets a valid
      // texture.
      const GLuint id = tex ? tex->id : textures_.white();
      if (id != boundTexture) glBindTexture(GL_TEXTURE_2D, boundTexture = id);
    }
    drawInstances(*g.mesh, visible_);
  }
  // Unbound so that later buffer and attribute calls cannot alter the last mesh's layout.
  glBindVertexArray(0);
}

// Moves one system's particles on by dt: new ones from bursts and from the steady rate, then
// motion, then removal of the expired. The random numbers come from the state's own seed.
void SceneRenderer::stepParticles(ParticleSystem& ps, ParticleState& st, float dt) {
  const Transform& t = ps.transform();
  auto spawn = [&](Vector3 at) {
    // At most 400 particles live per system; spawns beyond that are dropped.
    if (st.particles.size() >= 400) return;
    Particle p;
    p.position = at;
    float a = (rnd(st.seed) * 2 - 1) * ps.spreadAngle, b = (rnd(st.seed) * 2 - 1) * ps.spreadAngle;
    // The up direction is tilted by the two random angles, then turned with the object. Speed
    // varies from 0.7 to 1.3 times the set value.
    p.velocity = t.rotation() * (Quaternion::euler(a, 0, b) * Vector3::up()) * ps.startSpeed * (0.7f + 0.6f * rnd(st.seed));
    // The lower limit keeps life above 0, as drawEffects() divides by it.
    p.life = std::max(0.05f, ps.startLifetime * (0.8f + 0.4f * rnd(st.seed)));
    st.particles.push_back(p);
  };
  // Catches up with bursts by comparing counters: with 3 seen and 8 emitted, five particles
  // appear. This comes before the pause test, so a burst during a pause appears but stands still.
  if (ps.emittedCount() > st.emittedSeen) {
    Vector3 at = ps.lastEmitPosition().value_or(t.position());
    for (int i = st.emittedSeen; i < ps.emittedCount(); ++i) spawn(at);
  }
  st.emittedSeen = ps.emittedCount();
  if (ps.isPlaying() && !ps.isPaused()) {
    // The fraction left over is kept. At 10 a second and steps of 0.016, each step adds 0.16, so
    // the seventh reaches 1.12, spawns one particle and keeps 0.12.
    st.carry += ps.rateOverTime * dt;
    while (st.carry >= 1) {
      st.carry -= 1;
      spawn(t.position());
    }
  }
  if (ps.isPaused()) return;
  for (Particle& p : st.particles) {
    p.age += dt;
    // Speed changes before position, so gravity already acts in the step where a particle appears.
    p.velocity.y -= 9.81f * ps.gravityModifier * dt;
    p.position = p.position + p.velocity * dt;
  }
  st.particles.erase(std::remove_if(st.particles.begin(), st.particles.end(), [](const Particle& p) { return p.age >= p.life; }),
                     st.particles.end());
}

// Draws the flat and thin things of the scene through the batch. Labels and particles are spanned
// by the camera's right and up vectors and so face it, while sprites keep the turn of their
// object.
void SceneRenderer::drawEffects(const Camera& cam, const Matrix4x4& viewProj, int mask) {
  const Transform& ct = cam.transform();
  const Vector3 right = ct.right(), up = ct.up(), camPos = ct.position();
  batch_.begin(viewProj, textures_.white());
  // Sprites and labels in the world are see-through around their shapes: drawn farthest
  // first along the view, so an icon or a text in front of a panel shows over it, and a
  // dialog in front of a board hides the board's texts, whatever their order in the scene.
  struct FlatDraw {
    GameObject* object;
    const SpriteRenderer* sprite;
    const TextLabel* label;
    float depth;
  };
  std::vector<FlatDraw> flats;
  const Vector3 viewDir = ct.forward();
  for (GameObject* object : flatObjects_) {
    GameObject& go = *object;
    if (!inMask(mask, go.layer())) continue;
    // Distance along the view direction, not in a straight line, so objects in a plane parallel to
    // the screen share one depth.
    const float depth = Vector3::dot(go.transform().position() - camPos, viewDir);
    // A sprite is added before the label of the same object. Their depths are equal and the sort
    // is stable, so the text is drawn over the picture.
    if (auto* s = go.getComponent<SpriteRenderer>(); s && s->enabled()) flats.push_back({&go, s, nullptr, depth});
    // Labels outside any canvas, or on a canvas placed in the world, stand in the scene.
    if (auto* label = go.getComponent<TextLabel>(); label && label->enabled() && !label->text.empty() &&
                                                     controlAlpha(go) > 0) {
      const Canvas* c = WidgetLayout::canvasOf(go);
      if (!c || c->renderMode == CanvasRenderMode::WorldSpace) flats.push_back({&go, nullptr, label, depth});
    }
  }
  std::stable_sort(flats.begin(), flats.end(), [](const FlatDraw& a, const FlatDraw& b) { return a.depth > b.depth; });
  for (const FlatDraw& d : flats) {
    const Transform& t = d.object->transform();
    if (d.sprite) {
      const GlTexture* tex = d.sprite->sprite ? textures_.get(d.sprite->sprite->name()) : nullptr;
      // A sprite without a picture shows as a plain square in its colour. Its corners span one
      // unit in the object's own space, so the transform gives the size.
      batch_.setTexture(tex ? tex->id : textures_.white());
      batch_.quad(t.transformPoint({-0.5f, -0.5f, 0}), t.transformPoint({-0.5f, 0.5f, 0}), t.transformPoint({0.5f, 0.5f, 0}),
                  t.transformPoint({0.5f, -0.5f, 0}), d.sprite->color * Color{1, 1, 1, controlAlpha(*d.object)});
      continue;
    }
    const TextLabel* label = d.label;
    float lineHeight = label->fontSize * 0.01f * std::fabs(t.lossyScale().y);
    float dist = std::max(1.0f, Vector3::distance(camPos, t.position()));
    // Pick a pixel size near what the label covers on screen, in steps, to reuse textures.
    int px = std::clamp(static_cast<int>(std::round(lineHeight / dist * 900 / 8)) * 8, 16, 96);
    if (const GlTexture* tex = text_.get(label->text, px, label->bold)) {
      // Both are half sizes, as the corners are laid out from the centre. A texture of 200 x 40
      // with h = 0.18 gives w = 0.9.
      float h = lineHeight * 0.5f, w = h * tex->width / std::max(1, tex->height);
      Vector3 at = t.position(), r = right * w, u = up * h;
      batch_.setTexture(tex->id);
      Color colour = label->color;
      colour.a *= controlAlpha(*d.object);
      batch_.quad(at - r - u, at - r + u, at + r + u, at + r - u, colour);
    }
  }
  for (GameObject* object : effectObjects_) {
    GameObject& go = *object;
    if (!inMask(mask, go.layer())) continue;
    const Transform& t = go.transform();
    if (auto* l = go.getComponent<LineRenderer>(); l && l->enabled() && l->positionCount() >= 2) {
      Color tint = Color::white();
      GLuint tex = textures_.white();
      if (Material* m = l->material.get()) {
        m->ensureLoaded(engine_);
        tint = m->color;
        if (const GlTexture* mt = textures_.get(m->mainTexture)) tex = mt->id;
      }
      batch_.setTexture(tex);
      std::vector<Vector3> pts;
      for (const Vector3& p : l->positions) pts.push_back(l->useWorldSpace ? p : t.transformPoint(p));
      // Repeating the first point turns the closing edge into an ordinary segment.
      if (l->loop) pts.push_back(pts.front());
      const size_t n = pts.size();
      auto colourAt = [&](float f) {
        // A gradient with any key takes the place of the start and end colours.
        Color c = l->colorGradient.colorKeys.empty() && l->colorGradient.alphaKeys.empty()
                      ? Color::lerp(l->startColor, l->endColor, f)
                      : l->colorGradient.evaluate(f);
        return c * tint;
      };
      for (size_t i = 0; i + 1 < n; ++i) {
        // The share runs by point number, not by length: with 5 points the second segment goes
        // from 0.25 to 0.5. At least two points are present, so the divisor is not 0.
        float f0 = static_cast<float>(i) / (n - 1), f1 = static_cast<float>(i + 1) / (n - 1);
        Vector3 a = pts[i], b = pts[i + 1];
        Vector3 along = b - a;
        // Two points in the same place give no direction to build a width across.
        if (along.sqrMagnitude() < 1e-8f) continue;
        Vector3 normal = l->alignment == LineAlignment::TransformZ ? t.forward() : (camPos - (a + b) * 0.5f);
        Vector3 side = Vector3::cross(along, normal).normalized();
        // Half the width, laid off to both sides. From 0.2 to 0.4 at share 0.5 the line is 0.3
        // wide, so this gives 0.15.
        float w0 = (l->startWidth + (l->endWidth - l->startWidth) * f0) * 0.5f;
        float w1 = (l->startWidth + (l->endWidth - l->startWidth) * f1) * 0.5f;
        batch_.quad(a - side * w0, b - side * w1, b + side * w1, a + side * w0, colourAt(f0), colourAt(f1), colourAt(f1),
                    colourAt(f0));
      }
    }
    if (auto* ps = go.getComponent<ParticleSystem>(); ps && ps->enabled()) {
      ParticleState& st = particles_[ps];
      // A seed of 1 is taken as not yet set. The address gives systems different sequences, so
      // that two alike do not move in step.
      if (st.seed == 1) st.seed = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(ps) >> 4) | 1u;
      stepParticles(*ps, st, frameDt_);
      batch_.setTexture(textures_.disc());
      for (const Particle& p : st.particles) {
        float k = p.age / p.life;
        // Half the size, growing from 0.6 to 1.4 times startSize over the particle's life while
        // its alpha falls towards 0. With startSize 1 at half its life this gives 0.5, at half the
        // alpha.
        float size = ps->startSize * (0.6f + 0.8f * k) * 0.5f;
        Color c = ps->startColor;
        c.a *= 1 - k;
        Vector3 r = right * size, u = up * size;
        batch_.quad(p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u, c);
      }
    }
  }
  // Sent before returning, while the blending and depth settings made by drawCamera() still hold.
  batch_.flush();
}

}  // namespace vantrel
