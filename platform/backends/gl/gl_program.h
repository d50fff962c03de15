// A linked GLSL ES 3.00 program, deleted with its owner. Needs a current context.
#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <string_view>

namespace bq {

class gl_program {
 public:
  // nullptr with the compiler's or linker's log in `error` when the sources do not build.
  static std::unique_ptr<gl_program> build(std::string_view vertex_source,
                                           std::string_view fragment_source, std::string& error);
  ~gl_program() { glDeleteProgram(id_); }
  gl_program(const gl_program&) = delete;
  gl_program& operator=(const gl_program&) = delete;

  GLuint id() const { return id_; }
  // -1 for a uniform the program does not use; setting -1 is a no-op in GL.
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  explicit gl_program(GLuint id) : id_(id) {}
  GLuint id_;
};

}  // namespace bq
