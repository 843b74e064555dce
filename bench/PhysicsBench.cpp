#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Engine.h"

namespace {

using namespace vantrel;

// A yard of 1,000 colliders: the ground, 700 static boxes, spheres and capsules on a
// 140 m square (a fifth of them on layer 8), 50 static trigger volumes and 249 dynamic
// bodies dropped from 2..12 m.
struct Yard {
  static constexpr int kStatic = 700, kTriggers = 50, kBodies = 249;

  Yard() : engine(config()) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-70, 70), size(0.5f, 2.5f), height(2, 12);
    GameObject* ground = engine.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>()->size = {160, 1, 160};
    for (int i = 0; i < kStatic; ++i) {
      GameObject* go = engine.createObject("Static");
      float s = size(rng);
      go->transform().setPosition({pos(rng), s * 0.5f, pos(rng)});
      go->transform().setEulerAngles({0, pos(rng) * 5, 0});
      if (i % 5 == 0) go->setLayer(8);
      switch (i % 3) {
        case 0: go->addComponent<BoxCollider>()->size = {s, s, s}; break;
        case 1: go->addComponent<SphereCollider>()->radius = s * 0.5f; break;
        default: {
          auto* c = go->addComponent<CapsuleCollider>();
          c->radius = s * 0.25f;
          c->height = s;
          break;
        }
      }
    }
    for (int i = 0; i < kTriggers; ++i) {
      GameObject* go = engine.createObject("Volume");
      go->transform().setPosition({pos(rng), 1, pos(rng)});
      auto* c = go->addComponent<BoxCollider>();
      c->size = {4, 2, 4};
      c->isTrigger = true;
    }
    for (int i = 0; i < kBodies; ++i) {
      GameObject* go = engine.createObject("Body");
      if (i % 2) go->addComponent<SphereCollider>()->radius = 0.4f;
      else go->addComponent<BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
      go->addComponent<RigidBody>();
      bodies.push_back(go);
      drops.push_back({pos(rng), height(rng), pos(rng)});
    }
    drop();
  }
  static EngineConfig config() {
    EngineConfig c;
    c.dataDir = std::filesystem::temp_directory_path() / "vantrel-physics-bench";
    c.echoLog = false;
    return c;
  }
  // Puts every body back at its start, at rest.
  void drop() {
    for (size_t i = 0; i < bodies.size(); ++i) {
      bodies[i]->transform().setPositionAndRotation(drops[i], Quaternion::identity());
      auto* rb = bodies[i]->getComponent<RigidBody>();
      rb->setVelocity(Vector3::zero());
      rb->setAngularVelocity(Vector3::zero());
    }
  }
  Physics& physics() { return Physics::of(engine); }

  Engine engine;
  std::vector<GameObject*> bodies;
  std::vector<Vector3> drops;
};

struct Probe {
  Vector3 origin, direction;
};

std::vector<Probe> probes(bool horizontal) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(-70, 70), tilt(-0.3f, 0.3f);
  std::vector<Probe> out;
  for (int i = 0; i < 1024; ++i) {
    if (horizontal) out.push_back({{-75, 0.5f + tilt(rng) + 0.3f, pos(rng)}, {1, 0, tilt(rng)}});
    else out.push_back({{pos(rng), 20, pos(rng)}, {tilt(rng), -1, tilt(rng)}});
  }
  return out;
}

// Closest-hit ray casts against the settled yard: rays from 20 m up, slightly tilted.
void BM_RaycastDown(benchmark::State& state) {
  Yard yard;
  for (int i = 0; i < 300; ++i) yard.engine.frame(0.02f);
  auto rays = probes(false);
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const Probe& p = rays[i++ & 1023];
    auto hit = yard.physics().raycast(p.origin, p.direction, 100, layers::kDefaultRaycastLayers, false);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastDown);

// Rays along the ground across the whole yard, through many bounding boxes, with a mask.
void BM_RaycastAcrossMasked(benchmark::State& state) {
  Yard yard;
  for (int i = 0; i < 300; ++i) yard.engine.frame(0.02f);
  auto rays = probes(true);
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const Probe& p = rays[i++ & 1023];
    auto hit = yard.physics().raycast(p.origin, p.direction, 200, layers::mask(8), true);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAcrossMasked);

// The check a query makes once per frame: every collider's transform and fields compared
// with what the simulation holds (nothing changed here).
void BM_SyncUnchanged(benchmark::State& state) {
  Yard yard;
  for (int i = 0; i < 300; ++i) yard.engine.frame(0.02f);
  for (auto _ : state) yard.physics().syncTransforms();
}
BENCHMARK(BM_SyncUnchanged)->Unit(benchmark::kMicrosecond);

// One physics step (sync, simulation, write-back, calls) while the 249 bodies fall and
// land: they are dropped again every 150 steps, outside the timing.
void BM_PhysicsStepFalling(benchmark::State& state) {
  Yard yard;
  int n = 0;
  for (auto _ : state) {
    if (++n % 150 == 0) {
      state.PauseTiming();
      yard.drop();
      state.ResumeTiming();
    }
    yard.engine.frame(0.02f);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStepFalling)->Unit(benchmark::kMicrosecond);

// One physics step once everything has come to rest.
void BM_PhysicsStepAtRest(benchmark::State& state) {
  Yard yard;
  for (int i = 0; i < 600; ++i) yard.engine.frame(0.02f);
  for (auto _ : state) yard.engine.frame(0.02f);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStepAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// How a ray grows with the colliders in the world: a square grid of n static boxes (a
// fifth of them on layer 8), after 300 frames, and closest-hit rays cast down onto it,
// unmasked and masked.
struct Grid {
  explicit Grid(int n) : engine(Yard::config()) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    for (int i = 0; i < n; ++i) {
      GameObject* go = engine.createObject("Box");
      go->transform().setPosition({static_cast<float>(i % side) * 2.0f, 0, static_cast<float>(i / side) * 2.0f});
      if (i % 5 == 0) go->setLayer(8);
      go->addComponent<BoxCollider>()->size = {1.5f, 1, 1.5f};
    }
    extent = static_cast<float>(side) * 2.0f;
    for (int f = 0; f < 300; ++f) engine.frame(0.02f);  // as a level that has run a while
  }
  Engine engine;
  float extent = 0;
};

void rayGrowth(benchmark::State& state, int mask) {
  Grid grid(static_cast<int>(state.range(0)));
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> pos(0, grid.extent);
  std::vector<Vector3> origins;
  for (int i = 0; i < 1024; ++i) origins.push_back({pos(rng), 20, pos(rng)});
  Physics& physics = Physics::of(grid.engine);
  size_t i = 0;
  for (auto _ : state) {
    auto hit = physics.raycast(origins[i++ & 1023], {0.05f, -1, 0.05f}, 100, mask, false);
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetComplexityN(state.range(0));
}
void BM_RaycastGrid(benchmark::State& state) { rayGrowth(state, layers::kDefaultRaycastLayers); }
void BM_RaycastGridMasked(benchmark::State& state) { rayGrowth(state, layers::mask(8)); }
BENCHMARK(BM_RaycastGrid)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oLogN);
BENCHMARK(BM_RaycastGridMasked)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oLogN);

}  // namespace
