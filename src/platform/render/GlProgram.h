// A linked GLSL program built from version-less sources (gl::kGlslHeader goes first),
// with its uniform locations looked up once by name.
#pragma once

#include <map>
#include <string>

namespace brim {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // False with the compiler's or linker's message in `why`.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string* why);
  unsigned id() const { return id_; }
  // -1 for a uniform the program does not have (the GL ignores sets of -1).
  int Uniform(const std::string& name);

 private:
  unsigned id_ = 0;
  std::map<std::string, int> uniforms_;
};

}  // namespace brim
