// Draws the UI over the finished scene: the scene's graphics gathered into one
// batch, then one draw call per run, blended over what the framebuffer holds.
// Panels get their rounded, anti-aliased edge from a distance function in the
// shader; sprite textures are sampled on unit 0 and the glyph atlas (uploaded
// again whenever its pixels change) on unit 1, so labels and panels never break
// a run. Needs a current context.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/backends/gl/gl_program.h"
#include "platform/backends/gl/gl_resource_cache.h"
#include "platform/backends/gl/gl_texture.h"
#include "platform/backends/gl/ui_batch.h"
#include "platform/backends/gl/ui_batch_builder.h"
#include "platform/ui/text/text_system.h"

namespace bq {

class scene;

struct ui_pass_stats {
  int draw_calls = 0;
  int64_t triangles = 0;
};

class ui_pass {
 public:
  // nullptr with the compiler's log in `error` when its program does not build.
  static std::unique_ptr<ui_pass> create(std::string& error);
  ~ui_pass();
  ui_pass(const ui_pass&) = delete;
  ui_pass& operator=(const ui_pass&) = delete;

  // Draws the scene's UI into the bound framebuffer, which is width x height
  // pixels. Each problem met is logged the first time it comes up.
  ui_pass_stats draw(const scene& s, int width, int height);

  text_system& text() { return text_; }
  ui_batch_builder& builder() { return builder_; }
  // What the last draw submitted.
  const ui_batch& last_batch() const { return batch_; }

 private:
  ui_pass() : builder_(text_) {}
  void upload_atlas();
  GLuint texture_of(const std::shared_ptr<const texture>& t);

  text_system text_;
  ui_batch_builder builder_;
  ui_batch batch_;
  std::vector<std::string> problems_;
  std::set<std::string> reported_;

  std::unique_ptr<gl_program> program_;
  GLint screen_size_ = -1;
  GLuint vertex_array_ = 0, vertices_ = 0, indices_ = 0;
  GLuint atlas_ = 0;
  int atlas_width_ = 0, atlas_height_ = 0;
  uint64_t atlas_version_ = 0;
  bool atlas_uploaded_ = false;
  gl_resource_cache<texture, gl_texture> images_;
};

}  // namespace bq
