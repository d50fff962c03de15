/*
 * Draws a scene in two steps: render() clears the target, collects the drawable items once and
 * lets the cameras draw them in turn, and finish_frame() adds the UI, resolves the target and
 * presents it. Between the two, strips can be added and the picture captured. frame_open_ marks
 * that interval, while resolved_ tells whether the resolved framebuffer still matches what was
 * drawn: drawing clears it and a resolve sets it.
 */
#include "platform/backends/gl/gles_renderer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/backends/gl/normal_matrix.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"

namespace bq {

// What a renderer without a material shows.
static const material default_material{"default", shader_kind::lit, color::white(), nullptr};

std::unique_ptr<gles_renderer> gles_renderer::create(std::unique_ptr<gl_context> context,
                                                     std::string& error) {
  std::string why;
  if (!context->make_current(why)) {
    error = "the GL context cannot be made current: " + why;
    return nullptr;
  }
  auto version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // Eleven characters cover "OpenGL ES 3", so any minor version passes.
  if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
    error = std::string("the GL context is not OpenGL ES 3: ") + (version ? version : "unknown");
    return nullptr;
  }
  // From here the renderer owns the context, so an early return below frees what was built so far
  // with that context made current.
  auto r = std::unique_ptr<gles_renderer>(new gles_renderer(std::move(context)));
  r->programs_ = material_programs::build(error);
  if (!r->programs_) return nullptr;
  r->immediate_ = immediate_pass::create(error);
  if (!r->immediate_) return nullptr;
  r->ui_ = ui_pass::create(error);
  if (!r->ui_) return nullptr;
  r->target_ = std::make_unique<render_target>(4);
  r->white_ = upload_texture({"white", 1, 1, {color32{255, 255, 255, 255}}}, error);
  // Meshes without uvs or colours read these constants instead.
  glVertexAttrib4f(attr_uv, 0, 0, 0, 1);
  glVertexAttrib4f(attr_color, 1, 1, 1, 1);
  return r;
}

// This body runs before the members are destroyed, so their GL deletions reach this context.
gles_renderer::~gles_renderer() {
  std::string ignored;
  context_->make_current(ignored);
}

std::string gles_renderer::name() const { return "gles (" + context_->name() + ")"; }

void gles_renderer::report(const std::string& problem) {
  // A problem that repeats every frame is written once.
  if (problem == last_problem_) return;
  last_problem_ = problem;
  log("renderer: " + problem);
}

void gles_renderer::render(scene& s, const screen_info& screen) {
  std::string why;
  if (!context_->make_current(why)) {
    report(why);
    return;
  }
  stats_ = {};
  frame_open_ = drawn_ = true;
  resolved_ = false;
  ui_scene_ = &s;
  // Pruning deletes GL objects, so it needs the context made current above.
  meshes_.prune();
  textures_.prune();

  target_->resize(screen.width, screen.height);
  target_->bind_for_drawing();
  // Clearing depth obeys the depth mask, which a transparent item drawn last leaves off.
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  gather(s);
  std::vector<const camera*> cameras;
  for (auto* c : s.components_of<camera>())
    if (c->is_active_and_enabled()) cameras.push_back(c);
  // Stable, so cameras of equal depth keep the order the scene lists them in.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const camera* a, const camera* b) { return a->depth < b->depth; });
  for (auto* c : cameras) draw_camera(*c);
  glBindVertexArray(0);
}

void gles_renderer::gather(scene& s) {
  items_.clear();
  for (auto* r : s.components_of<mesh_renderer>()) {
    if (!r->is_active_and_enabled() || !r->mesh || r->mesh->indices.empty()) continue;
    const gl_mesh* g = meshes_.get(r->mesh, [&](const mesh& m) {
      std::string error;
      auto uploaded = upload_mesh(m, error);
      if (!uploaded) report(error);
      return uploaded;
    });
    if (!g || g->draws.empty()) continue;
    const material* m = r->shared_material() ? r->shared_material().get() : &default_material;
    const mat4& model = r->transform().local_to_world();
    // The determinant is negative for an odd number of flipped axes: a scale of (-1, 1, 1)
    // mirrors, (-1, -1, 1) does not.
    items_.push_back(
        {g, m, model, model.transform_point(g->bounds.center()), linear_determinant(model) < 0});
  }
}

void gles_renderer::use_program(const material_program& p, float perspective) {
  glUseProgram(p.program->id());
  glUniform1f(p.perspective, perspective);
  if (p.state.double_sided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  if (p.state.transparent) {
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  // Transparent items are tested against depth but do not write it, so they cannot hide one
  // another.
  glDepthMask(p.state.transparent ? GL_FALSE : GL_TRUE);
  bound_ = &p;
}

void gles_renderer::draw_camera(const camera& cam) {
  // Depth is cleared for every camera, so a later one draws over the earlier pictures; without a
  // background clear their colours stay visible behind it.
  GLbitfield clear = GL_DEPTH_BUFFER_BIT;
  if (cam.clear_background) {
    auto c = cam.background_color;
    glClearColor(c.r, c.g, c.b, 1);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  glDepthMask(GL_TRUE);
  glClear(clear);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glCullFace(GL_BACK);
  // Front faces are clockwise on screen: their edge cross product points at the viewer.
  glFrontFace(front_face_ = GL_CW);
  // Forces use_program for the first item, since the perspective value set for the previous camera
  // need not suit this one.
  bound_ = nullptr;

  mat4 view = cam.view_matrix(), projection = cam.projection_matrix();
  order_for_camera(items_, view);
  float perspective = cam.orthographic ? 0.0f : 1.0f;
  for (auto& it : items_) {
    auto& p = programs_->of(it.material->shader);
    if (&p != bound_) use_program(p, perspective);
    draw_one(it, view, projection);
  }
}

void gles_renderer::draw_one(const draw_item& it, const mat4& view, const mat4& projection) {
  auto& p = *bound_;
  // Mirroring reverses the winding, so the front side flips with it; GL is told only when it
  // differs from the previous item.
  GLenum front = it.mirrored ? GL_CCW : GL_CW;
  if (front != front_face_) glFrontFace(front_face_ = front);

  mat4 model_view = view * it.model;
  mat4 mvp = projection * model_view;
  auto normals = normal_matrix(model_view);
  auto c = it.material->color;
  glUniformMatrix4fv(p.mvp, 1, GL_FALSE, mvp.m);
  glUniformMatrix4fv(p.model_view, 1, GL_FALSE, model_view.m);
  glUniformMatrix3fv(p.normal_matrix, 1, GL_FALSE, normals.data());
  glUniform4f(p.color, c.r, c.g, c.b, c.a);
  if (p.textured) {
    const gl_texture* t = nullptr;
    if (it.material->texture)
      t = textures_.get(it.material->texture, [&](const texture& image) {
        std::string error;
        auto uploaded = upload_texture(image, error);
        if (!uploaded) report(error);
        return uploaded;
      });
    // White stands in both for a missing texture and for one whose upload failed.
    glBindTexture(GL_TEXTURE_2D, (t ? t : white_.get())->id);
  }

  auto& m = *it.mesh;
  glBindVertexArray(m.vertex_array);
  for (auto& d : m.draws) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.index_count), m.index_type,
                   reinterpret_cast<const void*>(m.index_offset(d.first_index)));
    ++stats_.draw_calls;
    stats_.triangles += d.index_count / 3;
  }
}

void gles_renderer::triangle_strip(std::span<const immediate_vertex> vertices) {
  if (!frame_open_ || vertices.size() < 3) return;
  std::string why;
  if (!context_->make_current(why)) return report(why);
  target_->bind_for_drawing();
  immediate_->draw(vertices, target_->width(), target_->height());
  resolved_ = false;
  ++stats_.draw_calls;
  // A strip of n vertices makes n - 2 triangles, so 4 vertices count as 2.
  stats_.triangles += static_cast<int64_t>(vertices.size() - 2);
}

void gles_renderer::finish_frame() {
  if (!frame_open_) return;
  // Closed before the context is tried, so a failure here still ends the frame and later strips
  // are ignored.
  frame_open_ = false;
  std::string why;
  if (!context_->make_current(why)) return report(why);
  // The UI goes over the scene and the post-render strips, last before the frame closes.
  if (ui_scene_) {
    target_->bind_for_drawing();
    // The scene pointer is cleared as it is read, since the scene need only live until this point.
    auto ui = ui_->draw(*std::exchange(ui_scene_, nullptr), target_->width(), target_->height());
    stats_.draw_calls += ui.draw_calls;
    stats_.ui_draw_calls = ui.draw_calls;
    stats_.triangles += ui.triangles;
    if (ui.draw_calls > 0) resolved_ = false;
  }
  if (!resolved_) target_->resolve();
  resolved_ = true;
  context_->present(target_->resolved_framebuffer(), target_->width(), target_->height());
}

bool gles_renderer::capture(texture& out) {
  std::string why;
  // drawn_ stays set after the first frame, so the last picture can still be read once its frame
  // is finished.
  if (!drawn_ || !context_->make_current(why)) return false;
  if (!resolved_) target_->resolve();
  resolved_ = true;
  target_->read(out);
  return true;
}

}  // namespace bq
