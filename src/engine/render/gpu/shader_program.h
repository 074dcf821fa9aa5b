// A compiled and linked GLSL ES 3.00 program with its uniforms looked up by name.
#pragma once

#include <map>
#include <string>

#include "engine/render/gpu/gl.h"
#include "platform/math.h"

namespace bay {

class ShaderProgram {
public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles both stages with `defines` put after the version line. False, with the compiler's
  // log in `error`, if either stage or the link fails.
  bool build(const std::string& vertex, const std::string& fragment, const std::string& defines, std::string& error);
  void use() const { glUseProgram(program_); }
  // Frees the program (with its context current).
  void release();
  GLuint id() const { return program_; }

  GLint location(const char* name);
  void set(const char* name, float v) { glUniform1f(location(name), v); }
  void set(const char* name, int v) { glUniform1i(location(name), v); }
  void set(const char* name, Vec2 v) { glUniform2f(location(name), v.x, v.y); }
  void set(const char* name, Vec3 v) { glUniform3f(location(name), v.x, v.y, v.z); }
  void set(const char* name, Vec4 v) { glUniform4f(location(name), v.x, v.y, v.z, v.w); }
  void set(const char* name, const Mat4& m) { glUniformMatrix4fv(location(name), 1, GL_FALSE, &m[0][0]); }

private:
  GLuint program_ = 0;
  std::map<std::string, GLint, std::less<>> locations_;
};

}  // namespace bay
