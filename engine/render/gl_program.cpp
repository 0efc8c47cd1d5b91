/*
 * Turns a vertex and a fragment source into a linked program and sets its uniforms by name.
 * BuildOnce guards Build with a flag, Build drops the old program before it compiles and links,
 * and Location remembers what GL answered until Release. Uniform values go to the program in use,
 * so Use must come before Set.
 */
#include "engine/render/gl_program.h"

#include <fmt/format.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/gl_api.h"

namespace engine {
namespace {


// GL joins the three strings in order: the version line has to come first, and the defines before
// the body that tests them. Null lengths make GL read up to a terminator, which the preamble's
// string literals have.
GLuint Compile(GLenum stage, const char* source, const std::string& defines, std::string* error) {
  GLuint shader = glCreateShader(stage);
  const std::string_view preamble = ShaderPreamble(CurrentGlApi());
  const char* parts[] = {preamble.data(), defines.c_str(), source};
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (error) *error = fmt::format("{} shader: {}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

void GlProgram::Release() {
  if (program_ != 0) glDeleteProgram(program_);
  program_ = 0;
  attempted_ = false;
  locations_.clear();
}

bool GlProgram::BuildOnce(std::string_view name, const char* vertexSource, const char* fragmentSource, const std::string& defines) {
  if (attempted_) return built();
  std::string error;
  if (!Build(name, vertexSource, fragmentSource, &error, defines)) Log::Error("Renderer: {}", error);
  // Set after Build, because Build calls Release, which clears the flag; set earlier, a shader
  // that fails to compile would be compiled and logged again on the next call.
  attempted_ = true;
  return built();
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource, std::string* error,
                      const std::string& defines) {
  Release();
  std::string why;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, defines, &why);
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, defines, &why) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (error) *error = fmt::format("{}: {}", name, why);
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
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    if (error) *error = fmt::format("{}: link: {}", name, log);
    return false;
  }
  return true;
}

GLint GlProgram::Location(const char* uniform) {
  auto it = locations_.find(std::string_view(uniform));
  // A name the program lacks is stored as -1, which glUniform calls ignore.
  if (it == locations_.end()) it = locations_.emplace(uniform, glGetUniformLocation(program_, uniform)).first;
  return it->second;
}

void GlProgram::Set(const char* uniform, const Matrix4& m) {
  glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine
