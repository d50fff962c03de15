/*
 * Holds one vertex and one fragment source and compiles them once per shader kind, with
 * preprocessor defines choosing the branch that runs. build() stores each program with its uniform
 * locations and fixed state in kinds_, in the slot of the kind's enum value, where of() later
 * finds it. It is all or nothing: the first program that fails drops those already built. It needs
 * a current context and leaves no program in use.
 */
#include "platform/backends/gl/material_programs.h"

namespace bq {

// Attribute locations are gl_mesh's. Shading is worked out per vertex, so each
// pixel only interpolates one colour: at phone resolutions with multisampling
// the pixels are what costs, and body meshes are dense enough that per-pixel
// lighting would look the same. Lighting is in view space (x right, y up, +z
// toward the viewer), so the studio lights stay put as the camera turns.
static const char* const material_vertex_source = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_mvp;
uniform mat4 u_model_view;
uniform mat3 u_normal_matrix;
uniform vec4 u_color;
uniform float u_perspective;
out vec4 v_color;
#ifdef TEXTURED
out vec2 v_uv;
#endif

// A key light from the upper left, a weaker fill from the lower right and an
// ambient a little brighter from above. Both lights wrap a little past the
// terminator, which keeps the shading soft. A face turned to the viewer gets
// about 0.88, and nothing lit passes 0.92.
float wrapped(vec3 n, vec3 light) { return max((dot(n, light) + 0.25) / 1.25, 0.0); }
float studio(vec3 n) {
  float key = wrapped(n, vec3(-0.40, 0.50, 0.77));
  float fill = wrapped(n, vec3(0.55, -0.15, 0.82));
  return 0.24 + 0.025 * n.y + 0.55 * key + 0.22 * fill;
}
// 0 where the surface faces the viewer, 1 along the outline.
float rim(vec3 n) {
  vec3 view_position = (u_model_view * vec4(a_position, 1.0)).xyz;
  vec3 to_eye = u_perspective > 0.5 ? normalize(-view_position) : vec3(0.0, 0.0, 1.0);
  return 1.0 - abs(dot(n, to_eye));
}

void main() {
  gl_Position = u_mvp * vec4(a_position, 1.0);
  vec3 n = normalize(u_normal_matrix * a_normal);
#if defined(LIT)
  v_color = vec4(u_color.rgb * studio(n), 1.0);
#elif defined(SELECTION)
  // Half-strength shading over a glow of the tint and a bright rim: brighter and
  // flatter than any lit part of any colour.
  float r = rim(n);
  vec3 glow = mix(u_color.rgb, vec3(1.0), 0.5) * (0.25 + 0.5 * r * r);
  v_color = vec4(min(u_color.rgb * (0.55 + 0.45 * studio(n)) + glow, vec3(1.0)), 1.0);
#elif defined(FADED)
  // Nearly clear where it faces the viewer, denser and lighter toward the outline.
  float edge = rim(n) * rim(n);
  vec3 shade = u_color.rgb * (0.5 + 0.5 * studio(n));
  v_color = vec4(mix(shade, vec3(1.0), 0.35 * edge), u_color.a * mix(0.2, 0.9, edge));
#elif defined(UNLIT)
  v_color = u_color;
  v_uv = a_uv;
#elif defined(VERTEX_COLOR)
  v_color = u_color * a_color;
#endif
}
)";

// Only the TEXTURED variant samples u_texture, and it writes alpha 1. The others pass the vertex
// colour through with its alpha, which is how the faded kind's outline-dependent alpha reaches
// blending.
static const char* const material_fragment_source = R"(
precision mediump float;
uniform sampler2D u_texture;
in vec4 v_color;
#ifdef TEXTURED
in vec2 v_uv;
#endif
out vec4 o_color;
void main() {
#ifdef TEXTURED
  o_color = vec4(v_color.rgb * texture(u_texture, v_uv).rgb, 1.0);
#else
  o_color = v_color;
#endif
}
)";

// The defines must match the #if branches in the sources above. A kind without a case here gets no
// define, so no branch would write v_color. A new kind also needs shader_kind_count raised, and a
// look at state_of().
static const char* features(shader_kind k) {
  switch (k) {
    case shader_kind::lit:
      return "#define LIT\n";
    case shader_kind::faded:
      return "#define FADED\n";
    case shader_kind::selection:
      return "#define SELECTION\n";
    case shader_kind::unlit:
      return "#define UNLIT\n#define TEXTURED\n";
    case shader_kind::vertex_colored:
      return "#define VERTEX_COLOR\n";
  }
  return "";
}

std::unique_ptr<material_programs> material_programs::build(std::string& error) {
  auto out = std::unique_ptr<material_programs>(new material_programs);
  // The cast relies on the enum values running from 0 to shader_kind_count - 1 without gaps.
  for (int i = 0; i < shader_kind_count; ++i) {
    auto kind = static_cast<shader_kind>(i);
    // GLSL ES accepts #version only at the very start, so it goes before the defines, and the
    // shared sources carry none of their own.
    std::string head = std::string("#version 300 es\n") + features(kind);
    auto program =
        gl_program::build(head + material_vertex_source, head + material_fragment_source, error);
    if (!program) return nullptr;
    auto& k = out->kinds_[static_cast<size_t>(i)];
    k.state = state_of(kind);
    // This has to agree with features(), where unlit is the one kind that defines TEXTURED.
    k.textured = kind == shader_kind::unlit;
    k.mvp = program->uniform("u_mvp");
    k.model_view = program->uniform("u_model_view");
    k.normal_matrix = program->uniform("u_normal_matrix");
    k.color = program->uniform("u_color");
    k.perspective = program->uniform("u_perspective");
    // glUniform1i writes to the program in use, so this comes first.
    glUseProgram(program->id());
    // The sampler reads texture unit 0. In kinds that never sample, the uniform is not active; GL
    // reports location -1 for such names and ignores writes to it.
    glUniform1i(program->uniform("u_texture"), 0);
    k.program = std::move(program);
  }
  glUseProgram(0);
  return out;
}

}  // namespace bq
