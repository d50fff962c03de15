// The OpenGL ES 3.0 renderer: draws every active camera of a scene in increasing
// depth into its own framebuffer (multisampled where the driver offers it), then
// takes post-render strips in screen pixels until the frame is finished, when
// the scene's UI is drawn over them (the scene must live until then). Meshes
// and textures are uploaded once and dropped when the asset is gone. The context
// it draws with is separate (offscreen or a window's) and presents the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/gl/draw_list.h"
#include "platform/backends/gl/gl_context.h"
#include "platform/backends/gl/gl_mesh.h"
#include "platform/backends/gl/gl_resource_cache.h"
#include "platform/backends/gl/gl_texture.h"
#include "platform/backends/gl/immediate_pass.h"
#include "platform/backends/gl/material_programs.h"
#include "platform/backends/gl/render_target.h"
#include "platform/backends/gl/ui_pass.h"
#include "platform/render/render_backend.h"

namespace bq {

class camera;

struct frame_stats {
  int draw_calls = 0;
  int64_t triangles = 0;
  int ui_draw_calls = 0;  // of draw_calls, those of the UI pass
};

class gles_renderer : public render_backend, private immediate_draw {
 public:
  // nullptr with the reason in `error` when the context cannot be made current,
  // is not OpenGL ES 3 or a shader does not build.
  static std::unique_ptr<gles_renderer> create(std::unique_ptr<gl_context> context,
                                               std::string& error);
  ~gles_renderer() override;

  void render(scene& s, const screen_info& screen) override;
  void finish_frame() override;
  immediate_draw* immediate() override { return this; }
  // The last frame as drawn so far, rows from the top; false before the first frame.
  bool capture(texture& out) override;
  std::string name() const override;

  // Of the frame being drawn, or the last one.
  const frame_stats& last_frame() const { return stats_; }
  int samples() const { return target_->samples(); }
  std::size_t cached_meshes() const { return meshes_.size(); }
  gl_context& context() { return *context_; }
  // Draws the UI of the scene last rendered when the frame is finished.
  ui_pass& ui() { return *ui_; }

 private:
  explicit gles_renderer(std::unique_ptr<gl_context> c) : context_(std::move(c)) {}
  void triangle_strip(std::span<const immediate_vertex> vertices) override;
  void gather(scene& s);
  void draw_camera(const camera& cam);
  void draw_one(const draw_item& it, const mat4& view, const mat4& projection);
  void use_program(const material_program& p, float perspective);
  void report(const std::string& problem);

  // Declared first so it is destroyed last, after every GL object made with it.
  std::unique_ptr<gl_context> context_;
  std::unique_ptr<render_target> target_;
  std::unique_ptr<material_programs> programs_;
  std::unique_ptr<immediate_pass> immediate_;
  std::unique_ptr<ui_pass> ui_;
  std::unique_ptr<gl_texture> white_;  // what untextured unlit materials sample
  gl_resource_cache<mesh, gl_mesh> meshes_;
  gl_resource_cache<texture, gl_texture> textures_;
  std::vector<draw_item> items_;
  frame_stats stats_;
  const material_program* bound_ = nullptr;
  GLenum front_face_ = GL_CW;
  const scene* ui_scene_ = nullptr;  // the open frame's, whose UI finish_frame draws
  bool frame_open_ = false;
  bool resolved_ = false;
  bool drawn_ = false;
  std::string last_problem_;
};

}  // namespace bq
