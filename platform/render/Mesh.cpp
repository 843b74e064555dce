/*
 * Builds the primitive meshes, fills named meshes on first use, checks file data and derives
 * smooth normals. Each primitive is put together from quads, rings swept about Y and discs, whose
 * helpers append to one mesh and offset their indices by the vertices already there. ensureLoaded
 * tries a primitive first and then the mesh file, and only file data goes through valid. Triangles
 * wind so that (b - a) x (c - a) points to the front, which recalculateNormals relies on.
 */
#include "platform/render/Mesh.h"

#include <cmath>

#include "platform/assets/AssetFile.h"
#include "platform/math/Mathf.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Mesh)

void Mesh::reflect(TypeBuilder<Mesh>& t) {
  t.field("vertices", &Mesh::vertices);
  t.field("triangles", &Mesh::triangles);
  t.field("normals", &Mesh::normals);
  t.field("uv", &Mesh::uv);
  t.readOnly<int>("vertexCount", [](const Mesh& m) { return static_cast<int>(m.vertices.size()); });
}

namespace {

constexpr float kPi = 3.14159265358979f;

// Appends one quad (four corners counter-clockwise seen from the front, which in this
// left-handed system is clockwise on screen) with a flat normal.
void addQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
  // Taken before the corners go in, so the indices name this quad: the second cube face gets base
  // 4 and adds 4, 5, 6, 4, 6, 7.
  int base = static_cast<int>(m.vertices.size());
  for (Vector3 v : {a, b, c, d}) {
    m.vertices.push_back(v);
    m.normals.push_back(n);
  }
  m.uv.insert(m.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Faces share no vertices, since a corner needs a different normal for each of its three faces: 6
// faces give 24 vertices and 36 indices.
std::unique_ptr<Mesh> makeCube() {
  auto m = std::make_unique<Mesh>();
  const float h = 0.5f;
  // Each face: corners bottom-left, top-left, top-right, bottom-right seen from outside.
  addQuad(*m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  addQuad(*m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
  addQuad(*m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
  addQuad(*m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
  addQuad(*m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
  addQuad(*m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
  return m;
}

// A surface of revolution about Y: rings from bottom to top, each a (radius, y, normal y)
// profile point; `seams` splits the profile where the normal jumps (cylinder caps).
void addRevolution(Mesh& m, const std::vector<Vector3>& profile, int segments) {
  // profile entries: x = radius, y = height, z = normal's vertical part (radial part derived)
  int base = static_cast<int>(m.vertices.size());
  int rings = static_cast<int>(profile.size());
  for (int r = 0; r < rings; ++r) {
    float radius = profile[r].x, y = profile[r].y, ny = profile[r].z;
    // The normal has unit length, so its radial part is sqrt(1 - ny * ny); the clamp keeps
    // rounding at a pole from asking for the root of a negative number.
    float nr = std::sqrt(std::max(0.0f, 1 - ny * ny));
    // One extra column repeats the first position with u = 1 instead of 0, so a texture does not
    // run backwards across the last segment.
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * s / segments;
      float c = std::cos(a), sn = std::sin(a);
      m.vertices.push_back({radius * c, y, radius * sn});
      m.normals.push_back({nr * c, ny, nr * sn});
      m.uv.push_back({static_cast<float>(s) / segments, static_cast<float>(r) / std::max(1, rings - 1)});
    }
  }
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // Rings are segments + 1 vertices apart: with 24 segments, r = 1 and s = 2 give i0 = base +
      // 27 and j0 = base + 52.
      int i0 = base + r * (segments + 1) + s, i1 = i0 + 1;
      int j0 = i0 + segments + 1, j1 = j0 + 1;
      // Outward faces wind clockwise seen from outside (left-handed, front = clockwise).
      m.triangles.insert(m.triangles.end(), {i0, j0, j1, i0, j1, i1});
    }
}

// A cap gets a centre and a rim of its own, because the wall's rim vertices carry sideways
// normals; sharing them would smear the shading over the edge.
void addDisc(Mesh& m, float y, float radius, bool up, int segments) {
  int centre = static_cast<int>(m.vertices.size());
  Vector3 n(0, up ? 1.0f : -1.0f, 0);
  m.vertices.push_back({0, y, 0});
  m.normals.push_back(n);
  m.uv.push_back({0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * s / segments;
    m.vertices.push_back({radius * std::cos(a), y, radius * std::sin(a)});
    m.normals.push_back(n);
    m.uv.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int s = 0; s < segments; ++s) {
    int a = centre + 1 + s, b = a + 1;
    if (up) m.triangles.insert(m.triangles.end(), {centre, b, a});
    else m.triangles.insert(m.triangles.end(), {centre, a, b});
  }
}

std::vector<Vector3> sphereProfile(float radius, float centreY, float fromLat, float toLat, int steps) {
  std::vector<Vector3> p;
  // Both ends are included: 12 steps from pole to pole give 13 rings, 15 degrees apart.
  for (int i = 0; i <= steps; ++i) {
    float lat = fromLat + (toLat - fromLat) * i / steps;  // -pi/2 (bottom) .. pi/2 (top)
    p.push_back({radius * std::cos(lat), centreY + radius * std::sin(lat), std::sin(lat)});
  }
  return p;
}

std::unique_ptr<Mesh> makeSphere() {
  auto m = std::make_unique<Mesh>();
  addRevolution(*m, sphereProfile(0.5f, 0, -kPi / 2, kPi / 2, 12), 24);
  return m;
}

std::unique_ptr<Mesh> makeCylinder() {
  auto m = std::make_unique<Mesh>();
  addRevolution(*m, {{0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}, 24);
  addDisc(*m, 0.5f, 0.5f, true, 24);
  addDisc(*m, -0.5f, 0.5f, false, 24);
  return m;
}

std::unique_ptr<Mesh> makeCapsule() {
  auto m = std::make_unique<Mesh>();
  // Each hemisphere ends in a ring of radius 0.5, at y = -0.5 and y = 0.5. Joined in one profile,
  // these two rings form the straight wall, and the whole spans y = -1 to 1.
  std::vector<Vector3> profile = sphereProfile(0.5f, -0.5f, -kPi / 2, 0, 6);
  std::vector<Vector3> top = sphereProfile(0.5f, 0.5f, 0, kPi / 2, 6);
  profile.insert(profile.end(), top.begin(), top.end());
  addRevolution(*m, profile, 24);
  return m;
}

std::unique_ptr<Mesh> makePlane() {
  auto m = std::make_unique<Mesh>();
  const float h = 0.5f;
  addQuad(*m, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
  return m;
}

std::unique_ptr<Mesh> makeQuad() {
  auto m = std::make_unique<Mesh>();
  const float h = 0.5f;
  addQuad(*m, {-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}, {0, 0, -1});
  return m;
}

}  // namespace

std::unique_ptr<Mesh> Mesh::primitive(const std::string& name) {
  std::unique_ptr<Mesh> m;
  if (name == "Cube") m = makeCube();
  else if (name == "Sphere") m = makeSphere();
  else if (name == "Cylinder") m = makeCylinder();
  else if (name == "Capsule") m = makeCapsule();
  else if (name == "Plane") m = makePlane();
  else if (name == "Quad") m = makeQuad();
  if (m) m->setName(name);
  return m;
}

void Mesh::ensureLoaded(Engine& engine) {
  if (loadTried_) return;
  // Set before the work, so a missing or bad file is tried and logged once, not on every use.
  loadTried_ = true;
  if (!vertices.empty() || name().empty()) return;
  if (auto p = primitive(name())) {
    vertices = std::move(p->vertices);
    triangles = std::move(p->triangles);
    normals = std::move(p->normals);
    uv = std::move(p->uv);
    return;
  }
  if (!loadAssetFile(engine, *this, "meshes")) {
    engine.log().warning("Mesh '" + name() + "': no built-in mesh and no file meshes/" + name() + ".json");
    return;
  }
  if (!valid()) {
    engine.log().error("Mesh '" + name() + "': meshes/" + name() +
                       ".json: triangles name missing vertices, or normals/uv do not match the vertices");
    // All four arrays are emptied together, so that no index or normal is left without its
    // vertices.
    vertices.clear();
    triangles.clear();
    normals.clear();
    uv.clear();
  }
}

bool Mesh::valid() const {
  if (triangles.size() % 3 != 0) return false;
  for (int i : triangles)
    if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
  if (!normals.empty() && normals.size() != vertices.size()) return false;
  if (!uv.empty() && uv.size() != vertices.size()) return false;
  return true;
}

// Replaces any normals already there. Only triangles that share an index are blended: vertices at
// the same place but stored separately keep separate normals, so a cube stays flat on each face.
void Mesh::recalculateNormals() {
  normals.assign(vertices.size(), Vector3());
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a < 0 || b < 0 || c < 0) continue;
    size_t n = vertices.size();
    if (size_t(a) >= n || size_t(b) >= n || size_t(c) >= n) continue;
    // Clockwise winding is the front in this left-handed system: (b - a) x (c - a) points out.
    Vector3 face = Vector3::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    // The cross product is added unnormalised: its length is twice the triangle's area, so a right
    // triangle with legs of 2 adds 4 where one with legs of 1 adds 1.
    normals[a] = normals[a] + face;
    normals[b] = normals[b] + face;
    normals[c] = normals[c] + face;
  }
  for (Vector3& v : normals) v = v.sqrMagnitude() > 0 ? v.normalized() : Vector3::up();  // a degenerate face gives up
}

}  // namespace vantrel
