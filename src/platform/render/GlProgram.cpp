/*
 * Compiles a vertex and a fragment shader, links them and keeps the program together with a cache
 * of its uniform locations. Build replaces the old program after the new one has linked, so a
 * failed Build leaves the earlier program and its cache in use.
 */
#include "platform/render/GlProgram.h"

#include <vector>

#include "platform/render/Gl.h"

namespace brim {

namespace {

GLuint Compile(GLenum stage, const char* source, std::string* why) {
  const GLuint shader = glCreateShader(stage);
  // The header is a string of its own in front because #version must come before any other GLSL;
  // the null length array means both strings end at their zero byte.
  const char* parts[2] = {gl::kGlslHeader, source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zero byte, so log.data() is a valid empty string when the driver reports no log.
  std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  if (why)
    *why =
        std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string* why) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, why);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, why);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are just marked here; GL frees them when the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    if (why) *why = std::string("program: ") + log.data();
    glDeleteProgram(program);
    return false;
  }
  if (id_) glDeleteProgram(id_);
  id_ = program;
  // Locations belong to one linked program; old ones could address other uniforms in the new
  // program.
  uniforms_.clear();
  return true;
}

int GlProgram::Uniform(const std::string& name) {
  const auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  // A -1 is cached too, so a name asked for before the first Build stays -1 until Build clears the
  // map.
  const int location = id_ ? glGetUniformLocation(id_, name.c_str()) : -1;
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace brim
