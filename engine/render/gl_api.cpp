#include "engine/render/gl_api.h"

namespace engine {
namespace {

GlApi preferredApi = GlApi::Core;
GlApi currentApi = GlApi::Core;

}  // namespace

std::optional<GlApi> ParseGlApi(std::string_view text) {
  if (text == "core") return GlApi::Core;
  if (text == "es") return GlApi::Es;
  return std::nullopt;
}

std::string_view GlApiName(GlApi api) { return api == GlApi::Es ? "es" : "core"; }

GlApi PreferredGlApi() { return preferredApi; }
void SetPreferredGlApi(GlApi api) { preferredApi = api; }

GlApi CurrentGlApi() { return currentApi; }
void SetCurrentGlApi(GlApi api) { currentApi = api; }

std::string_view ShaderPreamble(GlApi api) {
  if (api == GlApi::Core) return "#version 330 core\n";
  // ES fragment shaders have no default float precision, and shadow samplers none in
  // either stage. High precision everywhere: the depth compare and the lighting need
  // it, and every ES 3.0 GPU has it in fragment shaders.
  return "#version 300 es\n"
         "precision highp float;\n"
         "precision highp int;\n"
         "precision highp sampler2D;\n"
         "precision highp sampler2DShadow;\n";
}

}  // namespace engine
