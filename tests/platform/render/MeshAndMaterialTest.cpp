/*
 * Checks the geometry and colours that rendering draws with: meshes built in code, and meshes and
 * materials read from JSON. The file tests write their content into a temporary directory first,
 * then build an engine on it, fetch assets by name and call ensureLoaded before reading any field.
 * Failed loads must leave usable defaults, an empty mesh or a white material, and put one line in
 * the engine log, which the tests count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/runtime/Engine.h"

#include "support/TestFiles.h"

namespace vantrel {
namespace {

using vantrel::testing::TempDir;
using vantrel::testing::writeFile;

// The cast is unchecked. It holds because the same T picks both the type asked for and the type
// cast to.
template <class T>
T* asset(Engine& engine, const std::string& name) {
  return static_cast<T*>(engine.assets().get(typeOf<T>(), name));
}

// Everything the engine reads or writes is kept under the temporary directory, so the directory
// must outlive the engine. The tests declare it first for that reason.
EngineConfig configIn(const TempDir& dir) {
  EngineConfig c;
  c.dataDir = dir.path / "data";
  c.contentRoot = dir.path / "content";
  c.echoLog = false;
  return c;
}

// The expected corners of the bounding box, in the mesh's own space.
struct PrimitiveCase {
  const char* name;
  Vector3 min, max;
};

// Each primitive: the size it promises, normals of unit length, and triangles wound so
// that their face normal agrees with the vertex normals (clockwise seen from the front).
TEST(MeshPrimitiveTest, PrimitivesHaveTheirSizeAndFaceOutwards) {
  // Most shapes fill a unit box. The capsule is 2 high, while the plane has no height and the quad
  // no depth.
  const PrimitiveCase cases[] = {
      {"Cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},      {"Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"Cylinder", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},  {"Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"Plane", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},            {"Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
  };
  for (const PrimitiveCase& k : cases) {
    SCOPED_TRACE(k.name);
    auto m = Mesh::primitive(k.name);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name(), k.name);
    ASSERT_TRUE(m->valid());
    ASSERT_EQ(m->normals.size(), m->vertices.size());
    EXPECT_EQ(m->uv.size(), m->vertices.size());
    // The box starts inside out, with the low corner huge and the high corner hugely negative, so
    // the first vertex replaces both.
    Vector3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
    for (Vector3 v : m->vertices) {
      lo = Vector3(std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z));
      hi = Vector3(std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z));
    }
    EXPECT_NEAR(lo.x, k.min.x, 1e-3);
    EXPECT_NEAR(lo.y, k.min.y, 1e-3);
    EXPECT_NEAR(lo.z, k.min.z, 1e-3);
    EXPECT_NEAR(hi.x, k.max.x, 1e-3);
    EXPECT_NEAR(hi.y, k.max.y, 1e-3);
    EXPECT_NEAR(hi.z, k.max.z, 1e-3);
    for (Vector3 n : m->normals) EXPECT_NEAR(n.magnitude(), 1, 1e-3);
    // Wrong triangles are counted and checked once after the loop, so a badly wound shape gives
    // one failure instead of hundreds.
    int inward = 0;
    for (size_t t = 0; t + 2 < m->triangles.size(); t += 3) {
      int a = m->triangles[t], b = m->triangles[t + 1], c = m->triangles[t + 2];
      Vector3 face = Vector3::cross(m->vertices[b] - m->vertices[a], m->vertices[c] - m->vertices[a]);
      // A triangle with two corners in one place has a zero cross product and no direction to
      // compare.
      if (face.sqrMagnitude() < 1e-12f) continue;  // the poles of a sphere
      // The sum of the three vertex normals stands for the outward side, which also suits curved
      // shapes whose corners differ. Zero counts as wrong too, since such a face would be edge on
      // to its own normals.
      if (Vector3::dot(face, m->normals[a] + m->normals[b] + m->normals[c]) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0);
  }
  // An unknown name gives a null result, not a fallback shape.
  EXPECT_FALSE(Mesh::primitive("Teapot"));
}

TEST(MeshFileTest, MeshesLoadFromTheBundleAndBadOnesStayEmpty) {
  TempDir dir;
  writeFile(dir.path / "content/missions/meshes/Ramp.json",
            R"({"vertices": [[0,0,0],[0,1,1],[1,0,0]], "triangles": [0,1,2], "uv": [[0,0],[0,1],[1,0]]})");
  // One vertex but indices up to 2: the JSON parses, and it is the index range that makes the mesh
  // unusable.
  writeFile(dir.path / "content/meshes/Broken.json", R"({"vertices": [[0,0,0]], "triangles": [0,1,2]})");
  Engine engine(configIn(dir));
  Mesh* ramp = asset<Mesh>(engine, "Ramp");
  ramp->ensureLoaded(engine);
  EXPECT_EQ(ramp->vertices.size(), 3u);
  EXPECT_EQ(ramp->triangles.size(), 3u);
  EXPECT_TRUE(ramp->normals.empty());  // drawn flat

  // No file was written for this name, so the asset falls back to the built-in primitive. Its 24
  // vertices are 6 faces of 4 corners, as each face needs its own normals.
  Mesh* cube = asset<Mesh>(engine, "Cube");
  cube->ensureLoaded(engine);
  EXPECT_EQ(cube->vertices.size(), 24u);

  Mesh* broken = asset<Mesh>(engine, "Broken");
  broken->ensureLoaded(engine);
  broken->ensureLoaded(engine);  // reported once
  EXPECT_TRUE(broken->vertices.empty());
  Mesh* missing = asset<Mesh>(engine, "Nowhere");
  missing->ensureLoaded(engine);
  EXPECT_TRUE(missing->vertices.empty());
  int errors = 0, warnings = 0;
  for (const std::string& l : engine.log().lines()) {
    // rfind with position 0 matches only at the start of the line, and the comparison adds 1 or 0
    // to the count.
    errors += l.rfind("Error: Mesh 'Broken'", 0) == 0;
    warnings += l.rfind("Warning: Mesh 'Nowhere'", 0) == 0;
  }
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(warnings, 1);
}

TEST(MaterialFileTest, MaterialsReadTheirFileOnceAndMissingOnesAreWhite) {
  TempDir dir;
  writeFile(dir.path / "content/missions/materials/Paint.json",
            R"({"color": [0.9, 0.6, 0.1], "mainTexture": "Stripes", "unlit": true})");
  writeFile(dir.path / "content/materials/Glass.json", R"({"color": [0.5, 0.7, 0.9, 0.4]})");
  // Valid JSON with a value of the wrong kind, so this fails when the colour is read and not when
  // the text is parsed.
  writeFile(dir.path / "content/materials/Bad.json", R"({"color": "red"})");
  Engine engine(configIn(dir));
  Material* paint = asset<Material>(engine, "Paint");
  paint->ensureLoaded(engine);
  EXPECT_FLOAT_EQ(paint->color.g, 0.6f);
  // The file gives three numbers, so alpha keeps its opaque default. The glass file below gives a
  // fourth.
  EXPECT_FLOAT_EQ(paint->color.a, 1);
  EXPECT_EQ(paint->mainTexture, "Stripes");
  EXPECT_TRUE(paint->unlit);

  Material* glass = asset<Material>(engine, "Glass");  // the shared folder
  glass->ensureLoaded(engine);
  EXPECT_FLOAT_EQ(glass->color.a, 0.4f);

  Material* bad = asset<Material>(engine, "Bad");
  bad->ensureLoaded(engine);
  EXPECT_EQ(bad->color, Color::white());
  Material* none = asset<Material>(engine, "Nothing");
  none->ensureLoaded(engine);
  // The second call must not look for the file again, or the warning counted below would appear
  // twice.
  none->ensureLoaded(engine);
  EXPECT_EQ(none->color, Color::white());
  EXPECT_FALSE(none->unlit);
  EXPECT_EQ(engine.log().count("Warning: Material 'Nothing': no file materials/Nothing.json; drawn white"), 1u);
  int badLines = 0;
  for (const std::string& l : engine.log().lines()) badLines += l.find("Material 'Bad'") != std::string::npos;
  EXPECT_EQ(badLines, 1);
}

}  // namespace
}  // namespace vantrel
