#pragma once
// A linked GLSL program with its uniform locations looked up once. Needs a current GL
// context.
#include <epoxy/gl.h>

#include <map>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram() { Release(); }
  // Deletes the program; call while its context is current.
  void Release();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles with the version line of this GL and `defines` ("#define X 1\n" lines) after
  // it; false with the compiler's log in `error`.
  bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource, std::string* error,
             const std::string& defines = {});
  bool built() const { return program_ != 0; }
  // Builds the program the first time it is asked (a broken one is logged once, naming
  // it); later calls only say whether that worked. Release forgets the attempt.
  bool BuildOnce(std::string_view name, const char* vertexSource, const char* fragmentSource, const std::string& defines = {});
  void Use() const { glUseProgram(program_); }
  GLint Location(const char* uniform);

  void Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
  void Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
  void Set(const char* uniform, const Vector2& v) { glUniform2f(Location(uniform), v.x, v.y); }
  void Set(const char* uniform, const Vector3& v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
  void Set(const char* uniform, const Vector4& v) { glUniform4f(Location(uniform), v.x, v.y, v.z, v.w); }
  void Set(const char* uniform, const Matrix4& m);

 private:
  GLuint program_ = 0;
  bool attempted_ = false;
  std::map<std::string, GLint, std::less<>> locations_;
};

}  // namespace engine
