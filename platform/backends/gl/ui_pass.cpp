/*
 * Draws a scene's UI over the bound framebuffer. Each draw() has the builder fill batch_, brings
 * the atlas texture up to date, uploads all vertices and indices at once and issues one call per
 * run. Texture unit 0 carries the current run's image and unit 1 the glyph atlas. Trouble from
 * layout and from texture uploads gathers in problems_, which is logged at the end.
 */
#include "platform/backends/gl/ui_pass.h"

#include <cstddef>

#include "platform/core/log.h"

namespace bq {

// Half size, radius and fill are the same at all four corners, so they pass as flat values; only
// the local position is interpolated. In the fragment shader a panel pixel half a pixel inside the
// edge keeps its full alpha, one on the edge gets half, and one half a pixel outside gets none.
// The thresholds 0.5 and 1.5 separate the ui_fill values 0, 1 and 2.
static const char* const ui_vertex_source = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_shape;  // local position, half size
layout(location = 4) in vec2 a_style;  // corner radius, fill
uniform vec2 u_screen_size;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
flat out vec3 v_panel;
flat out float v_fill;
void main() {
  gl_Position = vec4(a_position / u_screen_size * 2.0 - 1.0, 0.0, 1.0);
  v_uv = a_uv;
  v_color = a_color;
  v_local = a_shape.xy;
  v_panel = vec3(a_shape.zw, a_style.x);
  v_fill = a_style.y;
}
)";

// Panels are cut by a rounded-box distance function, one pixel of soft edge
// wide; highp because the distances are measured in screen pixels.
static const char* const ui_fragment_source = R"(#version 300 es
precision highp float;
uniform sampler2D u_image;
uniform sampler2D u_glyphs;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
flat in vec3 v_panel;
flat in float v_fill;
out vec4 o_color;
void main() {
  vec4 c = v_color;
  if (v_fill < 0.5) {
    float r = v_panel.z;
    vec2 q = abs(v_local) - v_panel.xy + r;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    c.a *= clamp(0.5 - d, 0.0, 1.0);
  } else if (v_fill < 1.5) {
    c *= texture(u_image, v_uv);
  } else {
    c.a *= texture(u_glyphs, v_uv).r;
  }
  o_color = c;
}
)";

std::unique_ptr<ui_pass> ui_pass::create(std::string& error) {
  auto program = gl_program::build(ui_vertex_source, ui_fragment_source, error);
  if (!program) return nullptr;
  auto p = std::unique_ptr<ui_pass>(new ui_pass);
  glUseProgram(program->id());
  // These units must match the ones draw() binds to. They are program state, so setting them once
  // is enough.
  glUniform1i(program->uniform("u_image"), 0);
  glUniform1i(program->uniform("u_glyphs"), 1);
  p->screen_size_ = program->uniform("u_screen_size");
  p->program_ = std::move(program);

  glGenVertexArrays(1, &p->vertex_array_);
  glGenBuffers(1, &p->vertices_);
  glGenBuffers(1, &p->indices_);
  glBindVertexArray(p->vertex_array_);
  glBindBuffer(GL_ARRAY_BUFFER, p->vertices_);
  // Unlike the array buffer, the index buffer binding belongs to the vertex array, so it is made
  // while that is bound and draw() need not repeat it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, p->indices_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(ui_vertex));
  auto attribute = [](GLuint index, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
  };
  // Attributes 3 and 4 each read two neighbouring members as one vector, so reordering ui_vertex
  // has to fail here.
  static_assert(offsetof(ui_vertex, half_size) == offsetof(ui_vertex, local) + sizeof(vec2));
  static_assert(offsetof(ui_vertex, fill) == offsetof(ui_vertex, radius) + sizeof(float));
  attribute(0, 2, offsetof(ui_vertex, position));
  attribute(1, 2, offsetof(ui_vertex, uv));
  attribute(2, 4, offsetof(ui_vertex, color));
  attribute(3, 4, offsetof(ui_vertex, local));
  attribute(4, 2, offsetof(ui_vertex, radius));
  glBindVertexArray(0);

  glGenTextures(1, &p->atlas_);
  glBindTexture(GL_TEXTURE_2D, p->atlas_);
  // The default minifying filter expects mipmaps, and the atlas has a single level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return p;
}

ui_pass::~ui_pass() {
  glDeleteVertexArrays(1, &vertex_array_);
  glDeleteBuffers(1, &vertices_);
  glDeleteBuffers(1, &indices_);
  glDeleteTextures(1, &atlas_);
}

void ui_pass::upload_atlas() {
  const glyph_atlas& atlas = text_.atlas();
  // An unchanged pixel version means the texture already holds these glyphs.
  if (atlas_uploaded_ && atlas.pixels_version() == atlas_version_) return;
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Atlas rows are packed bytes. With the default alignment of 4, a width of 510 would be read as
  // rows of 512 and slant the glyphs.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // New storage is needed only at first and when the atlas changes size; otherwise the texels are
  // replaced in place.
  if (!atlas_uploaded_ || atlas.width() != atlas_width_ || atlas.height() != atlas_height_)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, atlas.pixels().data());
  else
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.width(), atlas.height(), GL_RED, GL_UNSIGNED_BYTE,
                    atlas.pixels().data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  atlas_width_ = atlas.width();
  atlas_height_ = atlas.height();
  atlas_version_ = atlas.pixels_version();
  atlas_uploaded_ = true;
}

GLuint ui_pass::texture_of(const std::shared_ptr<const texture>& t) {
  gl_texture* g = images_.get(t, [&](const texture& image) {
    std::string error;
    // The wrap settings below act on the bound texture, so they rely on upload_texture leaving the
    // new one bound.
    auto uploaded = upload_texture(image, error);
    if (!uploaded) {
      problems_.push_back(error);
      return uploaded;
    }
    // A sprite's edge texels must not blend with the opposite edge's.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return uploaded;
  });
  return g ? g->id : 0;
}

ui_pass_stats ui_pass::draw(const scene& s, int width, int height) {
  problems_.clear();
  images_.prune();
  builder_.build(s, width, height, batch_, problems_);
  ui_pass_stats stats;
  if (!batch_.empty()) {
    // Has to follow build(), since laying out labels can add glyphs to the atlas.
    upload_atlas();
    glUseProgram(program_->id());
    glUniform2f(screen_size_, static_cast<float>(width), static_cast<float>(height));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // Bound before the uploads because GL_ELEMENT_ARRAY_BUFFER below refers to this vertex array's
    // index buffer.
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // Orphaning the last frame's contents lets the driver keep drawing from them.
    const auto& v = batch_.vertices();
    const auto& i = batch_.indices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(ui_vertex)), v.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(i.size() * sizeof(uint32_t)),
                 i.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Unit 0 must be active again before the loop, or the images would replace the atlas on unit
    // 1.
    glActiveTexture(GL_TEXTURE0);

    for (const ui_run& run : batch_.runs()) {
      // A run without an image holds only panels and glyphs, so whatever is still bound to unit 0
      // does not matter.
      if (run.image) glBindTexture(GL_TEXTURE_2D, texture_of(run.image));
      // The offset is in bytes: a run starting at index 12 begins at byte 48.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.index_count), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(run.first_index * sizeof(uint32_t)));
      ++stats.draw_calls;
      stats.triangles += run.index_count / 3;
    }

    glDisable(GL_BLEND);
    glBindVertexArray(0);
  }
  // Runs after the draw loop because texture_of() can add problems there. reported_ remembers each
  // message, so one that recurs every frame is logged once.
  for (const std::string& p : problems_)
    if (reported_.insert(p).second) log("renderer: ui: " + p);
  return stats;
}

}  // namespace bq
