// Pick rays against about two million triangles in 300 mesh colliders, timed
// side by side with Intel Embree 3 (rtcIntersect1) on the same triangles, and
// BVH build throughput against Embree's single-threaded build. Each benchmark
// times both sides within every iteration, so drift affects them alike; the
// counters give per-ray times and the ratio ours / Embree (medians over the
// repetitions in the _median rows).
//
// Embree runs two ways: one flat scene of all triangles in world space (its
// fastest layout), and the same two-level layout as ours, a scene per mesh
// under 300 instances.

#include <benchmark/benchmark.h>
#include <embree3/rtcore.h>
#include <pmmintrin.h>
#include <xmmintrin.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/core/seeded_random.h"
#include "platform/geometry/shapes.h"
#include "platform/physics/mesh_bvh.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene.h"

namespace {

using namespace bq;

constexpr int collider_count = 300;
constexpr float inf = std::numeric_limits<float>::infinity();

// Radial bumps, smooth over the whole surface: a function of the unit direction.
float bumps(vec3 n, const float (&phase)[3]) {
  return 1 + 0.12f * std::sin(3 * n.x + phase[0]) * std::cos(2 * n.y + phase[1]) +
         0.06f * std::sin(5 * n.z + phase[2]);
}

// A lumpy closed sphere of radius about 1: 59 rings of 58 segments, 6,728 triangles.
std::shared_ptr<const mesh> lumpy_sphere(seeded_random& g) {
  float phase[3] = {g.uniform(0, 6.3f), g.uniform(0, 6.3f), g.uniform(0, 6.3f)};
  return sphere_mesh(59, 58, [phase](vec3 n) { return bumps(n, phase); });
}

// A lumpy closed torus of outer radius about 1.35: 82 by 41 quads, 6,724 triangles.
std::shared_ptr<const mesh> lumpy_torus(seeded_random& g) {
  const int around = 82, tube = 41;
  float phase[3] = {g.uniform(0, 6.3f), g.uniform(0, 6.3f), g.uniform(0, 6.3f)};
  auto m = std::make_shared<mesh>();
  for (int i = 0; i < around; ++i)
    for (int j = 0; j < tube; ++j) {
      float u = 2 * pi * i / around, v = 2 * pi * j / tube;
      vec3 n{std::cos(u) * std::cos(v), std::sin(v), std::sin(u) * std::cos(v)};
      float minor = 0.35f * bumps(n, phase);
      m->positions.push_back({std::cos(u) * (1 + minor * std::cos(v)), minor * std::sin(v),
                              std::sin(u) * (1 + minor * std::cos(v))});
    }
  auto at = [&](int i, int j) { return static_cast<uint32_t>((i % around) * tube + j % tube); };
  for (int i = 0; i < around; ++i)
    for (int j = 0; j < tube; ++j)
      m->indices.insert(m->indices.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j),
                                           at(i + 1, j + 1), at(i, j + 1)});
  return m;
}

RTCGeometry embree_triangles(RTCDevice dev, const mesh& m, const mat4& to_world) {
  RTCGeometry g = rtcNewGeometry(dev, RTC_GEOMETRY_TYPE_TRIANGLE);
  auto* v = static_cast<float*>(rtcSetNewGeometryBuffer(
      g, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), m.positions.size()));
  for (std::size_t i = 0; i < m.positions.size(); ++i) {
    vec3 p = to_world.transform_point(m.positions[i]);
    v[3 * i] = p.x, v[3 * i + 1] = p.y, v[3 * i + 2] = p.z;
  }
  auto* idx = static_cast<unsigned*>(rtcSetNewGeometryBuffer(
      g, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(unsigned), m.triangle_count()));
  std::copy(m.indices.begin(), m.indices.end(), idx);
  rtcCommitGeometry(g);
  return g;
}

// The body: 300 lumpy organs placed in a person-sized box, in our physics and in Embree.
struct body {
  scene s;
  physics_world world{s};
  std::vector<std::shared_ptr<const mesh>> meshes;
  std::vector<mat4> to_world;
  std::size_t triangles = 0;

  RTCDevice device = nullptr;
  std::vector<RTCGeometry> world_geometry;  // world-space triangles, one per mesh
  std::vector<RTCGeometry> local_geometry;  // mesh-space triangles, one per mesh
  RTCScene flat = nullptr;
  RTCScene instanced = nullptr;
  std::vector<RTCScene> mesh_scenes;

  std::vector<ray> warm_rays, cold_rays;

  body() {
    seeded_random g(1234);
    // Meshes first, then the objects that show them, as a content loader does.
    for (int i = 0; i < collider_count; ++i) {
      meshes.push_back(i % 2 ? lumpy_torus(g) : lumpy_sphere(g));
      triangles += meshes.back()->triangle_count();
    }
    for (int i = 0; i < collider_count; ++i) {
      auto& o = s.create("Organ " + std::to_string(i));
      o.transform().set_local_position(
          {g.uniform(-0.22f, 0.22f), g.uniform(0.05f, 1.7f), g.uniform(-0.12f, 0.12f)});
      o.transform().set_local_euler_angles(
          {g.uniform(0, 360), g.uniform(0, 360), g.uniform(0, 360)});
      float size = g.uniform(0.025f, 0.07f);
      o.transform().set_local_scale({size * g.uniform(0.7f, 1.3f), size * g.uniform(0.7f, 1.3f),
                                     size * g.uniform(0.7f, 1.3f)});
      o.add_component<mesh_collider>()->shared_mesh = meshes[i];
      to_world.push_back(o.transform().local_to_world());
    }

    // Embree asks for denormals flushed to zero; it changes nothing for our side.
    _MM_SET_FLUSH_ZERO_MODE(_MM_FLUSH_ZERO_ON);
    _MM_SET_DENORMALS_ZERO_MODE(_MM_DENORMALS_ZERO_ON);
    device = rtcNewDevice("threads=1");
    flat = rtcNewScene(device);
    instanced = rtcNewScene(device);
    for (int i = 0; i < collider_count; ++i) {
      world_geometry.push_back(embree_triangles(device, *meshes[i], to_world[i]));
      local_geometry.push_back(embree_triangles(device, *meshes[i], mat4{}));
      rtcAttachGeometry(flat, world_geometry.back());
      RTCScene ms = rtcNewScene(device);
      rtcAttachGeometry(ms, local_geometry.back());
      rtcCommitScene(ms);
      mesh_scenes.push_back(ms);
      RTCGeometry inst = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_INSTANCE);
      rtcSetGeometryInstancedScene(inst, ms);
      rtcSetGeometryTransform(inst, 0, RTC_FORMAT_FLOAT4X4_COLUMN_MAJOR, to_world[i].m);
      rtcCommitGeometry(inst);
      rtcAttachGeometry(instanced, inst);
      rtcReleaseGeometry(inst);
    }
    rtcCommitScene(flat);
    rtcCommitScene(instanced);

    // Picks from a camera two metres in front of the body, at points spread over its box.
    vec3 eye{0, 0.9f, -2};
    auto pick = [&] {
      vec3 target{g.uniform(-0.25f, 0.25f), g.uniform(0, 1.75f), g.uniform(-0.1f, 0.1f)};
      return ray{eye, (target - eye).normalized()};
    };
    for (int i = 0; i < 64; ++i) warm_rays.push_back(pick());
    for (int i = 0; i < (1 << 16); ++i) cold_rays.push_back(pick());

    // The picks are timed on the world-space tree: the first ray starts its build.
    world.raycast(warm_rays[0]);
    world.wait_for_flat_tree();
    check_agreement();
  }

  ~body() {
    rtcReleaseScene(flat);
    rtcReleaseScene(instanced);
    for (auto sc : mesh_scenes) rtcReleaseScene(sc);
    for (auto geo : world_geometry) rtcReleaseGeometry(geo);
    for (auto geo : local_geometry) rtcReleaseGeometry(geo);
    rtcReleaseDevice(device);
  }

  // Both sides have to find the same hits for the timings to compare anything.
  void check_agreement() {
    int hits = 0, disagree = 0;
    for (auto& r : cold_rays) {
      auto ours = world.raycast(r);
      float theirs = embree_cast(flat, r);
      hits += ours.has_value();
      bool same = ours ? std::fabs(ours->distance - theirs) <= 1e-4f * theirs : std::isinf(theirs);
      disagree += !same;
    }
    std::printf(
        "%zu triangles in %d colliders, %llu world-space trees taken; %d of %zu pick rays hit; %d "
        "disagree with Embree\n",
        triangles, collider_count, static_cast<unsigned long long>(world.flat_builds()), hits,
        cold_rays.size(), disagree);
  }

  static float embree_cast(RTCScene sc, const ray& r) {
    RTCIntersectContext ctx;
    rtcInitIntersectContext(&ctx);
    RTCRayHit rh{};
    rh.ray.org_x = r.origin.x, rh.ray.org_y = r.origin.y, rh.ray.org_z = r.origin.z;
    rh.ray.dir_x = r.direction.x, rh.ray.dir_y = r.direction.y, rh.ray.dir_z = r.direction.z;
    rh.ray.tnear = 0;
    rh.ray.tfar = inf;
    rh.ray.mask = ~0u;
    rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    rh.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
    rtcIntersect1(sc, &ctx, &rh);
    return rh.hit.geomID == RTC_INVALID_GEOMETRY_ID ? inf : rh.ray.tfar;
  }
};

body& the_body() {
  static body b;
  return b;
}

using clock_type = std::chrono::steady_clock;

template <class F>
double seconds_of(F&& f) {
  auto t0 = clock_type::now();
  f();
  return std::chrono::duration<double>(clock_type::now() - t0).count();
}

// One timed side: casts each ray of `rays` in [first, first + count).
struct side {
  double seconds = 0;
  template <class Cast>
  void run(const std::vector<ray>& rays, std::size_t first, std::size_t count, Cast&& cast) {
    seconds += seconds_of([&] {
      for (std::size_t i = first; i < first + count; ++i) cast(rays[i % rays.size()]);
    });
  }
};

auto cast_ours() {
  return [&w = the_body().world](const ray& r) { benchmark::DoNotOptimize(w.raycast(r)); };
}
auto cast_embree(RTCScene sc) {
  return [sc](const ray& r) { benchmark::DoNotOptimize(body::embree_cast(sc, r)); };
}

void report(benchmark::State& st, const side& ours, const side& flat, const side& inst,
            double rays) {
  st.counters["ours_ns"] = ours.seconds / rays * 1e9;
  st.counters["embree_ns"] = flat.seconds / rays * 1e9;
  st.counters["embree_inst_ns"] = inst.seconds / rays * 1e9;
  st.counters["ratio"] = ours.seconds / flat.seconds;
  st.counters["ratio_inst"] = ours.seconds / inst.seconds;
}

// The same 64 rays over and over: everything they touch stays in cache. Each side
// warms up untimed first, since the other side ran in between.
void pick_warm(benchmark::State& st) {
  auto& b = the_body();
  side ours, flat, inst;
  const std::size_t n = b.warm_rays.size(), passes = 8;
  for (auto _ : st) {
    for (auto [s, cast] :
         {std::pair{&flat, cast_embree(b.flat)}, {&inst, cast_embree(b.instanced)}}) {
      side{}.run(b.warm_rays, 0, n, cast);
      s->run(b.warm_rays, 0, n * passes, cast);
    }
    side{}.run(b.warm_rays, 0, n, cast_ours());
    ours.run(b.warm_rays, 0, n * passes, cast_ours());
  }
  report(st, ours, flat, inst, static_cast<double>(st.iterations() * n * passes));
}

// A new ray every time from 65,536, whose paths together are far bigger than the
// caches: only the top of each tree stays warm.
void pick_cold(benchmark::State& st) {
  auto& b = the_body();
  side ours, flat, inst;
  const std::size_t batch = 256;
  std::size_t next = 0;
  for (auto _ : st) {
    ours.run(b.cold_rays, next, batch, cast_ours());
    flat.run(b.cold_rays, next, batch, cast_embree(b.flat));
    inst.run(b.cold_rays, next, batch, cast_embree(b.instanced));
    next += batch;
  }
  report(st, ours, flat, inst, static_cast<double>(st.iterations() * batch));
}

// Every ray after reading a buffer four times the size of the last-level cache,
// so nothing of either side is cached.
void pick_flushed(benchmark::State& st) {
  auto& b = the_body();
  static std::vector<uint64_t> big((64u << 20) / sizeof(uint64_t), 1);
  auto flush = [] {
    uint64_t sum = 0;
    for (std::size_t i = 0; i < big.size(); i += 8) sum += big[i];
    benchmark::DoNotOptimize(sum);
  };
  side ours, flat, inst;
  std::size_t next = 0;
  for (auto _ : st) {
    flush();
    ours.run(b.cold_rays, next, 1, cast_ours());
    flush();
    flat.run(b.cold_rays, next, 1, cast_embree(b.flat));
    flush();
    inst.run(b.cold_rays, next, 1, cast_embree(b.instanced));
    ++next;
  }
  report(st, ours, flat, inst, static_cast<double>(st.iterations()));
}

// What a cast costs before it meets any triangle: the change checks (two scene
// versions and the mesh assignment count) and the top of the flat tree, for a ray
// that hits nothing.
void cast_overhead(benchmark::State& st) {
  auto& w = the_body().world;
  ray away{{0, 0.9f, -2}, {0, 0, -1}};
  for (auto _ : st) benchmark::DoNotOptimize(w.raycast(away));
}

// The first ray after loading, which starts the world-space tree's build on a worker and is
// answered by the two-level path (building the per-mesh BVHs of the colliders it reaches),
// beside Embree committing its flat scene of the same triangles and casting the same ray; and
// the memory that tree takes per triangle.
void first_ray(benchmark::State& st) {
  auto& b = the_body();
  double ours = 0, flat = 0;
  for (auto _ : st) {
    auto fresh = std::make_unique<physics_world>(b.s);
    ours += seconds_of([&] { benchmark::DoNotOptimize(fresh->raycast(b.warm_rays[0])); });
    fresh.reset();  // stops the worker, untimed
    flat += seconds_of([&] {
      RTCScene sc = rtcNewScene(b.device);
      for (auto geo : b.world_geometry) rtcAttachGeometry(sc, geo);
      rtcCommitScene(sc);
      benchmark::DoNotOptimize(body::embree_cast(sc, b.warm_rays[0]));
      rtcReleaseScene(sc);
    });
  }
  // What the world-space tree takes per triangle, built once more outside the timing.
  std::vector<mesh_bvh::part> parts;
  for (int i = 0; i < collider_count; ++i)
    parts.push_back({b.meshes[i].get(), &b.to_world[i], static_cast<uint32_t>(i)});
  st.counters["flat_bytes_per_tri"] =
      static_cast<double>(mesh_bvh(parts).memory_bytes()) / static_cast<double>(b.triangles);
  st.counters["ours_ms"] = ours / static_cast<double>(st.iterations()) * 1e3;
  st.counters["embree_ms"] = flat / static_cast<double>(st.iterations()) * 1e3;
  st.counters["ratio"] = ours / flat;
}

// From loading to the world-space tree in use: the first ray, the wait for the worker and the
// ray that takes the tree; and how long destroying a world takes while its worker builds.
void flat_tree_ready(benchmark::State& st) {
  auto& b = the_body();
  double ready = 0, stop = 0;
  for (auto _ : st) {
    ready += seconds_of([&] {
      physics_world fresh(b.s);
      fresh.raycast(b.warm_rays[0]);
      fresh.wait_for_flat_tree();
      benchmark::DoNotOptimize(fresh.raycast(b.warm_rays[0]));
    });
    auto busy = std::make_unique<physics_world>(b.s);
    busy->raycast(b.warm_rays[0]);
    stop += seconds_of([&] { busy.reset(); });
  }
  st.counters["ready_ms"] = ready / static_cast<double>(st.iterations()) * 1e3;
  st.counters["stop_ms"] = stop / static_cast<double>(st.iterations()) * 1e3;
}

// Builds the same triangles into BVHs: ours one per mesh; Embree as the one flat
// scene and as one scene per mesh, on a device limited to one thread.
void bvh_build(benchmark::State& st) {
  auto& b = the_body();
  double ours = 0, flat = 0, per_mesh = 0;
  std::size_t bytes = 0;
  for (auto _ : st) {
    bytes = 0;
    ours += seconds_of([&] {
      for (auto& m : b.meshes) bytes += mesh_bvh(*m).memory_bytes();
    });
    flat += seconds_of([&] {
      RTCScene sc = rtcNewScene(b.device);
      for (auto geo : b.world_geometry) rtcAttachGeometry(sc, geo);
      rtcCommitScene(sc);
      rtcReleaseScene(sc);
    });
    per_mesh += seconds_of([&] {
      for (auto geo : b.local_geometry) {
        RTCScene sc = rtcNewScene(b.device);
        rtcAttachGeometry(sc, geo);
        rtcCommitScene(sc);
        rtcReleaseScene(sc);
      }
    });
  }
  double tris = static_cast<double>(b.triangles * st.iterations());
  st.counters["ours_Mtri_s"] = tris / ours * 1e-6;
  st.counters["embree_Mtri_s"] = tris / flat * 1e-6;
  st.counters["embree_per_mesh_Mtri_s"] = tris / per_mesh * 1e-6;
  st.counters["ratio"] = flat / ours;  // above 1: ours builds faster
  st.counters["ratio_per_mesh"] = per_mesh / ours;
  st.counters["ours_bytes_per_tri"] = static_cast<double>(bytes) / static_cast<double>(b.triangles);
}

BENCHMARK(pick_warm)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(pick_cold)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(pick_flushed)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(cast_overhead)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(first_ray)->Iterations(2)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(
    benchmark::kMillisecond);
BENCHMARK(flat_tree_ready)
    ->Iterations(2)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bvh_build)->Iterations(2)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(
    benchmark::kMillisecond);

}  // namespace
