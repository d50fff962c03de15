/*
 * Compiles one small shader program and records the vertex layout once, then sends each strip
 * through the same buffer with a single draw call. create() hands out a pass only after its
 * program has built, so draw() uses program_ unchecked. Creation, drawing and destruction all need
 * the GL context current.
 */
#include "platform/backends/gl/immediate_pass.h"

#include <cstddef>

namespace bq {

// Pixel positions map to clip space from the bottom left: on a screen 800 pixels wide, x = 0 gives
// -1, 400 gives 0 and 800 gives 1.
static const char* const strip_vertex_source = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec4 a_color;
uniform vec2 u_screen_size;
out vec4 v_color;
void main() {
  gl_Position = vec4(a_position / u_screen_size * 2.0 - 1.0, 0.0, 1.0);
  v_color = a_color;
}
)";

static const char* const strip_fragment_source = R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = vec4(v_color.rgb, 1.0); }
)";

std::unique_ptr<immediate_pass> immediate_pass::create(std::string& error) {
  auto program = gl_program::build(strip_vertex_source, strip_fragment_source, error);
  if (!program) return nullptr;
  auto p = std::unique_ptr<immediate_pass>(new immediate_pass);
  p->screen_size_ = program->uniform("u_screen_size");
  p->program_ = std::move(program);
  glGenVertexArrays(1, &p->vertex_array_);
  glGenBuffers(1, &p->buffer_);
  glBindVertexArray(p->vertex_array_);
  // glVertexAttribPointer records the buffer bound at this moment, so the bind has to come before
  // the attribute calls.
  glBindBuffer(GL_ARRAY_BUFFER, p->buffer_);
  // The strip is uploaded as the caller holds it.
  constexpr auto stride = static_cast<GLsizei>(sizeof(immediate_vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(immediate_vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(immediate_vertex, color)));
  glBindVertexArray(0);
  return p;
}

immediate_pass::~immediate_pass() {
  glDeleteVertexArrays(1, &vertex_array_);
  glDeleteBuffers(1, &buffer_);
}

void immediate_pass::draw(std::span<const immediate_vertex> strip, int width, int height) {
  glUseProgram(program_->id());
  glUniform2f(screen_size_, static_cast<float>(width), static_cast<float>(height));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(vertex_array_);
  // The vertex array does not keep the GL_ARRAY_BUFFER binding, so glBufferData needs it set
  // again.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Orphaning the old contents lets the driver keep drawing from them meanwhile.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strip.size_bytes()), strip.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(strip.size()));
  glBindVertexArray(0);
}

}  // namespace bq
