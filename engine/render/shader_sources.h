/*
 * Holds the renderer's GLSL as plain strings in vertex and fragment pairs: lit meshes, edge
 * smoothing, depth maps and effects. The strings carry no version line, so it has to be put in
 * front before compiling, along with the defines that pick a kLitFragment variant; a define left
 * out counts as 0. The lit and depth vertex shaders read position at location 0 and the model
 * matrix at 4 to 7, so one mesh and instance layout serves both. Depth maps must be drawn before
 * the lit pass samples them. Attribute locations and uniform names are a contract with the C++
 * side and must change together.
 */
#pragma once
// GLSL of the renderer. Written to the common ground of GLSL 330 core and GLSL ES 300
// (explicit attribute locations, in/out, texture()), so a phone build only swaps the
// version line. The colour pipeline stays in display (sRGB) space: palette colours are
// authored as they should look.
namespace engine::shaders {

// Lit meshes, drawn instanced: one model matrix and material per instance.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aSmoothNormal;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iEmission;
layout(location = 10) in vec4 iParams;   // smoothness, metallic, unlit, shadow flags (1 sun, 2 projector)
layout(location = 11) in vec4 iUvTransform;  // offset xy, scale zw

uniform mat4 uViewProj;
uniform mat4 uProjectorViewProj;
uniform float uGrow;  // outline hull: world units along the smooth normal

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vEmission;
out vec4 vParams;
out vec4 vProjectorPos;

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  mat3 normalMatrix = transpose(inverse(mat3(model)));
  vec4 world = model * vec4(aPosition, 1.0);
  if (uGrow > 0.0) world.xyz += normalize(normalMatrix * aSmoothNormal) * uGrow;
  vWorldPos = world.xyz;
  vNormal = normalize(normalMatrix * aNormal);
  vUv = aUv * iUvTransform.zw + iUvTransform.xy;
  vColor = iColor;
  vEmission = iEmission;
  vParams = iParams;
  vProjectorPos = uProjectorViewProj * world;
  gl_Position = uViewProj * world;
}
)";

// Variants: SHADOW_MODE 0 none, 1 hard, 2 soft; USE_PROJECTOR 0 or 1; USE_POINT_LIGHTS 0
// or 1. Built as separate programs because a software GL pays for a branch even when a
// uniform switches it off (the point lights' loop, run for no light, was half of a
// frame's shading on llvmpipe).
inline constexpr const char* kLitFragment = R"(
precision highp float;
#ifndef SHADOW_MODE
#define SHADOW_MODE 0
#endif
#ifndef USE_PROJECTOR
#define USE_PROJECTOR 0
#endif
#ifndef USE_POINT_LIGHTS
#define USE_POINT_LIGHTS 0
#endif
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vEmission;
in vec4 vParams;
in vec4 vProjectorPos;

uniform vec3 uCameraPos;
uniform vec3 uLightDir;      // direction the light travels
uniform vec3 uLightColor;    // colour x intensity; black without a sun
uniform vec3 uAmbient;
uniform sampler2D uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform float uShadowBias;   // in the map's 0..1 depth
uniform float uNormalOffset; // world units the lookup moves off the surface (about a texel)
uniform mat4 uLightViewProj;
uniform int uPointCount;
uniform vec4 uPointPos[4];   // xyz position, w range
uniform vec3 uPointColor[4];
uniform sampler2D uTexture;
uniform int uUseTexture;
uniform int uFlat;           // 1: output the instance colour only (outline hulls)
uniform int uTransparent;
uniform sampler2D uProjectorMap;  // depth of the projector's casters
uniform vec4 uProjectorColor;     // rgb shadow colour, a darkening
uniform vec2 uProjectorTexel;

layout(location = 0) out vec4 fragColor;

float ShadowTap(vec3 p, vec2 offset) {
  float depth = texture(uShadowMap, p.xy + offset * uShadowTexel).r;
  return p.z - uShadowBias > depth ? 0.0 : 1.0;
}

float Shadow(vec3 n, vec3 l) {
#if SHADOW_MODE == 0
  return 1.0;
#else
  // Looking up from a point pushed off the surface keeps lit faces from shadowing themselves.
  float slope = 1.0 - clamp(dot(n, l), 0.0, 1.0);
  vec4 lp = uLightViewProj * vec4(vWorldPos + n * uNormalOffset * (0.5 + slope), 1.0);
  vec3 p = lp.xyz / lp.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float lit = 0.0;
  if (SHADOW_MODE == 1) {
    lit = (ShadowTap(p, vec2(-0.5, -0.5)) + ShadowTap(p, vec2(0.5, -0.5)) +
           ShadowTap(p, vec2(-0.5, 0.5)) + ShadowTap(p, vec2(0.5, 0.5))) * 0.25;
  } else {
    for (int y = -1; y <= 1; ++y)
      for (int x = -1; x <= 1; ++x) lit += ShadowTap(p, vec2(float(x), float(y)) * 1.2);
    lit /= 9.0;
  }
  return mix(1.0, lit, uShadowStrength);
#endif
}

// Bright colours roll off instead of clipping, so a sunlit white floor keeps its shading.
vec3 Shoulder(vec3 c) {
  vec3 over = max(c - 0.8, 0.0);
  return min(c, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
}

// The projector's blob shadow: soft, fading out towards the edges of its box.
float ProjectedShadow() {
  vec3 p = vProjectorPos.xyz / vProjectorPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0 || p.z <= 0.0) return 0.0;
  float covered = 0.0;
  for (int y = -2; y <= 2; ++y)
    for (int x = -2; x <= 2; ++x) {
      float depth = texture(uProjectorMap, p.xy + vec2(float(x), float(y)) * uProjectorTexel * 2.0).r;
      covered += p.z - 0.002 > depth ? 1.0 : 0.0;
    }
  vec2 edge = min(p.xy, 1.0 - p.xy);
  return covered / 25.0 * smoothstep(0.0, 0.08, min(edge.x, edge.y));
}

void main() {
  vec4 base = vColor;
  if (uUseTexture == 1) base *= texture(uTexture, vUv);
  if (uFlat == 1 || vParams.z > 0.5) {
    fragColor = vec4(base.rgb + vEmission.rgb, base.a);
    return;
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCameraPos - vWorldPos);
  vec3 l = -uLightDir;
  float smoothness = vParams.x;
  float metallic = vParams.y;

  // Soft key light: wrapped diffuse keeps the shadow side from going flat.
  float ndl = dot(n, l);
  float diffuse = clamp(ndl * 0.75 + 0.25, 0.0, 1.0);
  int flags = int(vParams.w + 0.5);
  float shadow = (flags == 1 || flags == 3) ? Shadow(n, l) : 1.0;
  shadow = min(shadow, smoothstep(-0.05, 0.15, ndl) * 0.5 + 0.5);
  // Sky from above, bounce from below.
  vec3 ambient = uAmbient * mix(0.7, 1.0, n.y * 0.5 + 0.5);
  vec3 h = normalize(l + v);
  float shininess = mix(8.0, 160.0, smoothness);
  float highlight = pow(max(dot(n, h), 0.0), shininess) * smoothness * 0.6;
  vec3 specColor = mix(vec3(1.0), base.rgb, metallic);
  vec3 albedo = base.rgb * (1.0 - metallic * 0.5);

  vec3 color = albedo * (ambient + uLightColor * diffuse * shadow) + specColor * uLightColor * highlight * shadow;
#if USE_POINT_LIGHTS
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 toLight = uPointPos[i].xyz - vWorldPos;
    float d = length(toLight);
    float fade = clamp(1.0 - d / uPointPos[i].w, 0.0, 1.0);
    fade *= fade;
    vec3 pl = toLight / max(d, 1e-4);
    color += (albedo * max(dot(n, pl), 0.0) + specColor * pow(max(dot(n, normalize(pl + v)), 0.0), shininess) * smoothness) *
             uPointColor[i] * fade;
  }
#endif
  // A faint rim keeps silhouettes readable against the floor.
  float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0);
  color += rim * 0.12 * (uAmbient + uLightColor * 0.3);
#if USE_PROJECTOR
  if (flags >= 2) color = mix(color, uProjectorColor.rgb * color, ProjectedShadow() * uProjectorColor.a);
#endif
  float alpha = base.a;
  if (uTransparent == 1) {
    // Glass: more opaque and brighter at grazing angles, with a sharp highlight.
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 2.5);
    // A soft sky-over-floor reflection gives panes their sheen.
    vec3 r = reflect(-v, n);
    vec3 mirrored = mix(uAmbient * 0.9, vec3(1.0), smoothstep(-0.2, 0.6, r.y));
    alpha = clamp(alpha + fresnel * 0.55 + highlight * 0.8, 0.0, 1.0);
    color = mix(color, mirrored, 0.25 + fresnel * 0.5) + vec3(1.0) * highlight * 0.9;
  }
  fragColor = vec4(Shoulder(color + vEmission.rgb), alpha);
}
)";

// Edge smoothing after drawing (a fast approximate anti-aliasing): where the brightness
// changes across an edge, the pixel blends with its neighbours along the edge. One
// triangle covers the screen; the picture is read from uScene.
inline constexpr const char* kSmoothEdgesVertex = R"(
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Compares the brightness of the pixel and its four diagonal neighbours, and returns the pixel
// unchanged when the contrast is low. Otherwise `dir` points along the edge: with both -y
// neighbours at 0 and both +y neighbours at 1 it is (2, 0). There `reduce` is 0.0625, the scale
// 16, and the result 32 is clamped to 8 pixels. `reduce` also keeps the divisor above zero. rgbA
// averages two taps a sixth of `dir` either way, and rgbB adds two at half of it. If rgbB falls
// outside the local brightness range, the wide taps reached something unrelated and rgbA is used.
inline constexpr const char* kSmoothEdgesFragment = R"(
precision mediump float;
uniform sampler2D uScene;
uniform vec2 uTexel;  // one pixel in texture coordinates
layout(location = 0) out vec4 fragColor;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
const float kReduceMin = 1.0 / 128.0;
const float kReduceMul = 1.0 / 8.0;
const float kSpanMax = 8.0;
void main() {
  vec2 uv = gl_FragCoord.xy * uTexel;
  vec3 rgbM = texture(uScene, uv).rgb;
  float lumaNW = dot(texture(uScene, uv + vec2(-1.0, -1.0) * uTexel).rgb, kLuma);
  float lumaNE = dot(texture(uScene, uv + vec2(1.0, -1.0) * uTexel).rgb, kLuma);
  float lumaSW = dot(texture(uScene, uv + vec2(-1.0, 1.0) * uTexel).rgb, kLuma);
  float lumaSE = dot(texture(uScene, uv + vec2(1.0, 1.0) * uTexel).rgb, kLuma);
  float lumaM = dot(rgbM, kLuma);
  float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
  float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
  if (lumaMax - lumaMin < max(0.0312, lumaMax * 0.125)) {  // no edge here
    fragColor = vec4(rgbM, 1.0);
    return;
  }
  vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
  float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * 0.25 * kReduceMul, kReduceMin);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-kSpanMax), vec2(kSpanMax)) * uTexel;
  vec3 rgbA = 0.5 * (texture(uScene, uv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uScene, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
  vec3 rgbB = rgbA * 0.5 + 0.25 * (texture(uScene, uv - dir * 0.5).rgb + texture(uScene, uv + dir * 0.5).rgb);
  float lumaB = dot(rgbB, kLuma);
  fragColor = vec4(lumaB < lumaMin || lumaB > lumaMax ? rgbA : rgbB, 1.0);
}
)";

// Depth from the sun, for the shadow map.
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  gl_Position = uViewProj * model * vec4(aPosition, 1.0);
}
)";

// The colour written here is a dummy: EnsureDepthTarget attaches only a depth texture and sets the
// draw buffer to none. What the maps keep is the depth the rasterizer takes from kDepthVertex's
// position, which the lit shader compares with its own position mapped from -1..1 to 0..1. Nothing
// is discarded and no texture is read, so a caster shadows with its full triangles, whatever the
// alpha of its texture.
inline constexpr const char* kDepthFragment = R"(
precision mediump float;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Camera-facing ribbons and billboards (lines, trails, particles), built on the CPU.
inline constexpr const char* kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aShape;  // uv, and the kind: 0 ribbon, 1 round particle
uniform mat4 uViewProj;
out vec4 vColor;
out vec3 vShape;
void main() {
  vColor = aColor;
  vShape = aShape;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Only alpha is shaped here; the colour is passed on unmultiplied because the blend function in
// FlushEffects multiplies by source alpha. Across a ribbon, `d` is 0 in the middle and 1 at either
// edge, with full strength up to 0.55: at y = 0.9, d is 0.8 and about 0.42 of the alpha is left.
// For a particle, `d` is the distance from the centre, reaching 1 at the middle of each side and
// about 1.41 at the corners, so the square outline never shows. The kind is equal on all vertices
// of a quad, so interpolation leaves it at 0 or 1 and the 0.5 test is clear-cut.
inline constexpr const char* kEffectFragment = R"(
precision mediump float;
in vec4 vColor;
in vec3 vShape;
layout(location = 0) out vec4 fragColor;
void main() {
  float a;
  if (vShape.z < 0.5) {
    // Across a ribbon: a bright core with soft edges.
    float d = abs(vShape.y * 2.0 - 1.0);
    a = 1.0 - smoothstep(0.55, 1.0, d);
  } else {
    float d = length(vShape.xy * 2.0 - 1.0);
    a = 1.0 - smoothstep(0.35, 1.0, d);
  }
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace engine::shaders
