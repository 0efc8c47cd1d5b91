#pragma once
// Which OpenGL the renderer draws with: desktop GL 3.3 core, or OpenGL ES 3.0 (what a
// phone's GPU offers; Mesa gives it on a computer too, so the phone's path is tested
// here). The shaders are one set of bodies; only their first lines differ by API.
#include <optional>
#include <string_view>

namespace engine {

enum class GlApi { Core, Es };

// "core" or "es"; nothing for anything else.
std::optional<GlApi> ParseGlApi(std::string_view text);
std::string_view GlApiName(GlApi api);

// The API a window asks for when its config does not say (--gl, a test run's choice).
GlApi PreferredGlApi();
void SetPreferredGlApi(GlApi api);

// The API of the context that is current; the shader compiler picks its version line from it.
GlApi CurrentGlApi();
void SetCurrentGlApi(GlApi api);

// The lines every shader of `api` starts with: the version and, on ES, default precisions.
std::string_view ShaderPreamble(GlApi api);

}  // namespace engine
