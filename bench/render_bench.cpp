// Frames of about a million triangles in 300 meshes, drawn offscreen at
// 1080 x 2340 with 4x multisampling, timed side by side with a reference that
// draws the same triangles as one merged buffer with a trivial shader (position
// only, one colour) into the same kind of framebuffer. Each iteration draws one
// frame of each and waits for both to finish, so drift affects them alike; the
// counters give frames per second of each, the ratio of frame times ours /
// reference, draw calls and triangles of our frame.
//
// Two scenes: a body-like column of smooth lumpy tubes (mostly lit parts, some
// faded (X-ray) and a few selected, seen by one perspective camera), and the
// generated body model, both sexes, whole, through an orthographic camera.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/backends/gl/gl_program.h"
#include "platform/backends/gl/offscreen_renderer.h"
#include "platform/backends/gl/render_target.h"
#include "platform/content/platform_classes.h"
#include "platform/content/reflection.h"
#include "platform/content/scene_loader.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"

namespace {

using namespace bq;

// At 3,360 triangles a ring, 300 parts come to 1,008,000 triangles.
constexpr int part_count = 300;
constexpr int faded_count = 24, selected_count = 4;

// Scales the generator's raw output by hand because the standard fixes that sequence for a given
// seed, while the standard distributions may differ between libraries. The same seed thus builds
// the same scene everywhere.
class rng {
 public:
  explicit rng(uint32_t seed) : g_(seed) {}
  float uniform(float lo, float hi) {
    // The top 24 bits fit a float exactly. With lo 0.5 and hi 1.5, a shifted draw of 8388608 is
    // half the range and gives 1.0.
    return lo + (hi - lo) * static_cast<float>(g_() >> 8) / 16777216.0f;
  }

 private:
  std::mt19937 g_;
};

// A closed lumpy tube bent into a ring: 35 rings of 48 segments, 3,360 triangles,
// wound outward, with smooth normals.
std::shared_ptr<const mesh> lumpy_ring(rng& g) {
  const int rings = 35, segments = 48;
  const float pi2 = 6.2831853f;
  // The tube radius peaks at 0.45 * 1.2 = 0.54, below the ring's radius of 1, so the hole in the
  // middle stays open.
  float tube = g.uniform(0.25f, 0.45f), squash = g.uniform(0.5f, 1.5f);
  float phase = g.uniform(0, pi2), bump = g.uniform(0.05f, 0.2f);
  auto m = std::make_shared<mesh>();
  m->name = "ring";
  std::vector<vec3> axis;  // the tube's centre line beside each vertex
  for (int r = 0; r < rings; ++r) {
    // The angle stops one step short of a full turn; the last ring is joined to the first by
    // index, with no doubled seam vertices.
    float u = pi2 * static_cast<float>(r) / rings;
    vec3 centre{std::cos(u), 0, std::sin(u)};
    for (int s = 0; s < segments; ++s) {
      float v = pi2 * static_cast<float>(s) / segments;
      float b = tube * (1 + bump * std::sin(3 * u + phase) * std::cos(2 * v));
      vec3 out = centre * std::cos(v) + vec3{0, squash, 0} * std::sin(v);
      m->positions.push_back(centre + out * b);
      axis.push_back(centre);
    }
  }
  // Wraps both ways to close the surface: id(34, 47) is 1679, the last vertex, and id(35, 48) is 0
  // again.
  auto id = [&](int r, int s) {
    return static_cast<uint32_t>((r % rings) * segments + s % segments);
  };
  auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
    vec3 n = cross(m->positions[b] - m->positions[a], m->positions[c] - m->positions[a]);
    // Swapping two corners reverses the winding when the face normal points towards the tube's
    // centre line, so the loops below need not care about corner order.
    if (dot(n, m->positions[a] - axis[a]) < 0) std::swap(b, c);
    m->indices.insert(m->indices.end(), {a, b, c});
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      add(id(r, s), id(r + 1, s), id(r + 1, s + 1));
      add(id(r, s), id(r + 1, s + 1), id(r, s + 1));
    }
  // Face normals are summed unnormalized, so larger triangles weigh more, and the shared seam
  // vertices come out as smooth as the rest.
  m->normals.assign(m->positions.size(), vec3{});
  for (size_t i = 0; i < m->indices.size(); i += 3) {
    uint32_t a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
    vec3 n = cross(m->positions[b] - m->positions[a], m->positions[c] - m->positions[a]);
    for (uint32_t k : {a, b, c}) m->normals[k] += n;
  }
  for (auto& n : m->normals) n = n.normalized();
  return m;
}

const color palette[] = {{0.9f, 0.85f, 0.75f, 1}, {0.75f, 0.2f, 0.2f, 1},  {0.6f, 0.3f, 0.4f, 1},
                         {0.2f, 0.3f, 0.8f, 1},   {0.95f, 0.85f, 0.3f, 1}, {1, 0.75f, 0.6f, 1}};

// The merged reference: every part's triangles in world space in one buffer.
class merged_reference {
 public:
  // Needs a current GL context. World positions are baked in here, so objects moved later would
  // not move in the reference.
  explicit merged_reference(const scene& s) : target_(4) {
    std::string error;
    program_ = gl_program::build(R"(#version 300 es
layout(location = 0) in vec3 a_position;
uniform mat4 u_mvp;
void main() { gl_Position = u_mvp * vec4(a_position, 1.0); }
)",
                                 R"(#version 300 es
precision mediump float;
out vec4 o_color;
void main() { o_color = vec4(0.8, 0.7, 0.6, 1.0); }
)",
                                 error);
    if (!program_) std::fprintf(stderr, "reference shader: %s\n", error.c_str());
    std::vector<vec3> positions;
    std::vector<uint32_t> indices;
    for (auto* r : s.components_of<mesh_renderer>()) {
      // Each part's indices count from its own first vertex and are shifted by the vertices
      // already stored: after a first part of 1,680, index 0 of the second becomes 1680.
      auto base = static_cast<uint32_t>(positions.size());
      const mat4& model = r->transform().local_to_world();
      for (vec3 p : r->mesh->positions) positions.push_back(model.transform_point(p));
      for (uint32_t i : r->mesh->indices) indices.push_back(base + i);
    }
    index_count_ = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &vertex_array_);
    glGenBuffers(2, buffers_);
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * sizeof(vec3)),
                 positions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(vec3), nullptr);
    // The vertex array records this binding, so it is made while the array is bound, and draw()
    // then has only the vertex array to bind.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
  }
  ~merged_reference() {
    glDeleteVertexArrays(1, &vertex_array_);
    glDeleteBuffers(2, buffers_);
  }

  void draw(const camera& cam, const screen_info& screen) {
    target_.resize(screen.width, screen.height);
    target_.bind_for_drawing();
    glClearColor(0.1f, 0.1f, 0.1f, 1);
    // glClear obeys the depth mask. The context is shared with our renderer, so the state this
    // pass relies on is set again each frame.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glUseProgram(program_->id());
    // No model matrix is needed, as the vertices are already in world space.
    mat4 mvp = cam.projection_matrix() * cam.view_matrix();
    glUniformMatrix4fv(program_->uniform("u_mvp"), 1, GL_FALSE, mvp.m);
    glBindVertexArray(vertex_array_);
    glDrawElements(GL_TRIANGLES, index_count_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    target_.resolve();
  }

 private:
  render_target target_;
  std::unique_ptr<gl_program> program_;
  GLuint vertex_array_ = 0, buffers_[2] = {};
  GLsizei index_count_ = 0;
};

// A scene drawn by our renderer and by the merged reference.
struct world {
  screen_info screen{1080, 2340};
  std::unique_ptr<scene> s;
  camera* cam = nullptr;
  std::unique_ptr<gles_renderer> renderer;
  // Declared after the renderer and so destroyed before it, since its destructor still makes GL
  // calls.
  std::unique_ptr<merged_reference> reference;
  int64_t triangles = 0;

  // A null scene, a missing camera or a failed renderer leaves members null, which ready()
  // reports. The renderer comes before the reference, which creates its GL objects in that
  // context.
  explicit world(std::unique_ptr<scene> loaded) : s(std::move(loaded)) {
    if (!s) return;
    // The scene holds the address of this member, so a world must stay where it was built.
    s->context.screen = &screen;
    auto* co = s->find("Main Camera");
    cam = co ? co->get_component<camera>() : nullptr;
    for (auto* r : s->components_of<mesh_renderer>())
      if (r->mesh) triangles += static_cast<int64_t>(r->mesh->triangle_count());
    std::string error;
    renderer = make_offscreen_renderer(error);
    if (!renderer) {
      std::fprintf(stderr, "no renderer: %s\n", error.c_str());
      return;
    }
    reference = std::make_unique<merged_reference>(*s);
  }
  // The reference needs no check of its own, because the constructor makes it whenever it has a
  // renderer.
  bool ready() const { return renderer && cam; }

  void draw_ours() {
    renderer->render(*s, screen);
    renderer->finish_frame();
    // Blocks until the GPU is done, so the caller's clock covers the drawing and not just the
    // issuing of commands.
    glFinish();
  }
  void draw_reference() {
    std::string ignored;
    // Each world has its own renderer, and vertex arrays are not shared between contexts, so the
    // right one is made current first.
    renderer->context().make_current(ignored);
    reference->draw(*cam, screen);
    glFinish();
  }
};

std::unique_ptr<scene> lumpy_scene() {
  auto s = std::make_unique<scene>();
  auto& co = s->create("Main Camera");
  co.transform().set_position({0, 0, -24});
  co.add_component<camera>()->field_of_view = 45;
  rng g(7);
  for (int i = 0; i < part_count; ++i) {
    auto& o = s->create("part");
    // Braced lists evaluate left to right, which keeps the order of random draws fixed.
    o.transform().set_position(
        {g.uniform(-2.6f, 2.6f), g.uniform(-8.5f, 8.5f), g.uniform(-1.5f, 1.5f)});
    o.transform().set_euler_angles({g.uniform(0, 360), g.uniform(0, 360), g.uniform(0, 360)});
    float size = g.uniform(0.5f, 1.1f);
    o.transform().set_local_scale({size, size, size});
    auto* r = o.add_component<mesh_renderer>();
    r->mesh = lumpy_ring(g);
    auto m = std::make_shared<material>();
    // Parts 0 to 23 are faded, 24 to 27 selected and the other 272 lit.
    m->shader = i < faded_count                    ? shader_kind::faded
                : i < faded_count + selected_count ? shader_kind::selection
                                                   : shader_kind::lit;
    m->color = palette[i % std::size(palette)];
    r->set_shared_material(m);
  }
  return s;
}

// The generated body model, both sexes, seen whole from the front.
std::unique_ptr<scene> body_scene() {
  const std::string gltf = BQ_BINARY_DIR "/generated/body/body.gltf";
  // The first piece ends with an opening quote and the last begins with the closing one, making
  // the path a JSON string.
  std::string text = R"({"objects": [
    {"name": "Main Camera", "position": [0, 0.9, -5],
     "components": [{"type": "camera", "fields": {"orthographic": true, "orthographic_size": 1.0}}]},
    {"name": "Model", "gltf": ")" +
                     gltf + R"("}]})";
  class_registry classes;
  // Must precede loading, which looks up the "camera" type in this registry.
  register_platform_classes(classes);
  auto loaded = load_scene_text(text, BQ_BINARY_DIR "/body_bench.json", classes);
  for (auto& e : loaded.errors) std::fprintf(stderr, "%s\n", e.to_string().c_str());
  return loaded.ok() ? std::move(loaded.scene) : nullptr;
}

// Built on first use and kept, so repeated runs of a benchmark reuse the scene, and one that is
// filtered out never builds its own.
world& lumpy_world() {
  static world w(lumpy_scene());
  return w;
}
world& body_world() {
  static world w(body_scene());
  return w;
}

void frame_side_by_side(benchmark::State& state, world& w) {
  if (!w.ready()) {
    state.SkipWithError("no offscreen renderer, or the scene did not load");
    return;
  }
  w.draw_ours();  // uploads, shader variants
  // Also untimed, as the first draw sizes the reference's target.
  w.draw_reference();
  using clock = std::chrono::steady_clock;
  double ours = 0, reference = 0;
  for (auto _ : state) {
    auto t0 = clock::now();
    w.draw_ours();
    auto t1 = clock::now();
    w.draw_reference();
    auto t2 = clock::now();
    ours += std::chrono::duration<double>(t1 - t0).count();
    reference += std::chrono::duration<double>(t2 - t1).count();
  }
  auto n = static_cast<double>(state.iterations());
  // If 100 iterations take 2 s for ours and 1 s for the reference, this gives 50 and 100 frames
  // per second, 20 and 10 ms, and a ratio of 2; above 1 means ours is slower.
  state.counters["ours_fps"] = n / ours;
  state.counters["reference_fps"] = n / reference;
  state.counters["ours_ms"] = 1000 * ours / n;
  state.counters["reference_ms"] = 1000 * reference / n;
  state.counters["ratio"] = ours / reference;
  state.counters["draw_calls"] = w.renderer->last_frame().draw_calls;
  state.counters["triangles"] = static_cast<double>(w.renderer->last_frame().triangles);
  // Counted from the meshes at load, to set against the renderer's own count for its last frame.
  state.counters["scene_triangles"] = static_cast<double>(w.triangles);
  state.counters["samples"] = w.renderer->samples();
}
void BM_LumpyParts(benchmark::State& state) { frame_side_by_side(state, lumpy_world()); }
void BM_GeneratedBody(benchmark::State& state) { frame_side_by_side(state, body_world()); }
// Real time is used because waiting in glFinish() may take little CPU time.
BENCHMARK(BM_LumpyParts)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_GeneratedBody)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
