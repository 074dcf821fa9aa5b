/*
 * Compiles two GLSL stages, links them into one program and caches its uniform locations by name.
 * build() comes first, then use() before the set() calls, because glUniform writes to the program
 * in use.
 */
#include "engine/render/gpu/shader_program.h"

#include <vector>

namespace bay {

namespace {

GLuint compile(GLenum stage, const std::string& source, const std::string& defines, std::string& error) {
  // The version line must come first; defines follow it.
  std::string text = source;
  std::size_t eol = text.find('\n');
  // With "#version 300 es" the newline is at index 15, so the defines go in at 16; they must end
  // in a newline of their own.
  text.insert(eol + 1, defines);
  GLuint s = glCreateShader(stage);
  const char* src = text.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The extra zeroed byte keeps the text terminated even when the log length is 0.
    std::vector<char> log(std::size_t(len) + 1);
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() { release(); }

void ShaderProgram::release() {
  if (program_) glDeleteProgram(program_);
  // Zeroed so that a second call deletes nothing; the cached locations go too, as they belong to
  // one linked program.
  program_ = 0;
  locations_.clear();
}

bool ShaderProgram::build(const std::string& vertex, const std::string& fragment, const std::string& defines,
                          std::string& error) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertex, defines, error);
  if (!vs) return false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, defines, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Attached shaders are only marked here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(std::size_t(len) + 1);
    glGetProgramInfoLog(program_, len, nullptr, log.data());
    error = std::string("link: ") + log.data();
    return false;
  }
  return true;
}

GLint ShaderProgram::location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(program_, name);
  // A name the program lacks is cached as -1 too; glUniform ignores that location, so a variant
  // may omit a uniform.
  locations_.emplace(name, loc);
  return loc;
}

}  // namespace bay
