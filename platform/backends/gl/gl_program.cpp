/*
 * Compiles a vertex and a fragment shader, links them and hands back an owner for the program. A
 * step that fails puts the driver's log in the error text, frees the GL objects made so far and
 * yields null, so a caller never gets a half-built program.
 */
#include "platform/backends/gl/gl_program.h"

#include <vector>

namespace bq {

static std::string info_log(GLuint object, bool is_shader) {
  GLint length = 0;
  if (is_shader)
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zero byte, so the text is terminated even when the driver reports no log.
  std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
  if (is_shader)
    glGetShaderInfoLog(object, length, nullptr, text.data());
  else
    glGetProgramInfoLog(object, length, nullptr, text.data());
  return text.data();
}

static GLuint compile(GLenum stage, std::string_view source, std::string& error) {
  GLuint s = glCreateShader(stage);
  const char* text = source.data();
  // The length is passed because a string_view need not end in a zero.
  GLint length = static_cast<GLint>(source.size());
  glShaderSource(s, 1, &text, &length);
  glCompileShader(s);
  GLint ok = GL_FALSE;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok) return s;
  error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
          " shader does not compile: " + info_log(s, true);
  glDeleteShader(s);
  return 0;
}

std::unique_ptr<gl_program> gl_program::build(std::string_view vertex_source,
                                              std::string_view fragment_source,
                                              std::string& error) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, error);
  if (!vs) return nullptr;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source, error);
  if (!fs) {
    glDeleteShader(vs);
    return nullptr;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glDeleteShader(vs);  // flagged; freed with the program
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    // The log is read before the program is deleted, as it goes with it.
    error = "program does not link: " + info_log(p, false);
    glDeleteProgram(p);
    return nullptr;
  }
  return std::unique_ptr<gl_program>(new gl_program(p));
}

}  // namespace bq
