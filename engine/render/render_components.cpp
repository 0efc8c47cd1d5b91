// Configured fields and registration of the data-only render components.
#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/render/animation.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/projector.h"

namespace engine {

// Material is not registered here: it is a plain record that MeshRenderer visits among its own
// fields.
REGISTER_COMPONENT(MeshFilter);
REGISTER_COMPONENT(MeshRenderer);
REGISTER_COMPONENT(LineRenderer);
REGISTER_COMPONENT(Projector);
REGISTER_COMPONENT(Animation);

// mesh is the key Renderer::CollectItems looks up in MeshLibrary; a filter whose key finds no mesh
// is not drawn.
void MeshFilter::Fields(FieldVisitor& v) { v.Field("mesh", mesh); }

// Renderer::FillInstance copies the colours, smoothness, metallic and unlit into the instance
// data, while texture decides the batch and transparent the pass an object is drawn in.
void Material::Fields(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("emission", emission);
  v.Field("texture", texture);
  v.Field("smoothness", smoothness);
  v.Field("metallic", metallic);
  v.Field("transparent", transparent);
  v.Field("unlit", unlit);
}

void MeshRenderer::Fields(FieldVisitor& v) {
  v.Record("material", material);
  v.Field("castShadows", castShadows);
  v.Field("receiveShadows", receiveShadows);
}

void LineRenderer::Fields(FieldVisitor& v) {
  v.Field("positions", positions);
  v.Field("startWidth", startWidth);
  v.Field("endWidth", endWidth);
  v.Field("startColor", startColor);
  v.Field("endColor", endColor);
  v.Field("useWorldSpace", useWorldSpace);
  v.Field("sortingLayerID", sortingLayerID);
  v.Field("sortingOrder", sortingOrder);
  v.Field("texture", texture);
}

void Projector::Fields(FieldVisitor& v) {
  v.Field("orthographic", orthographic);
  v.Field("orthographicSize", orthographicSize);
  v.Field("aspectRatio", aspectRatio);
  v.Field("fieldOfView", fieldOfView);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
  // The visitor takes a signed int and may change it, so each mask goes through a local and is
  // copied back. A mask with bit 31 set passes as a negative number and returns with the same
  // bits.
  int casters = static_cast<int>(casterLayerMask);
  v.Field("casterLayerMask", casters);
  casterLayerMask = static_cast<uint32_t>(casters);
  int ignored = static_cast<int>(ignoreLayers);
  v.Field("ignoreLayers", ignored);
  ignoreLayers = static_cast<uint32_t>(ignored);
  v.Field("shadowColor", shadowColor);
  v.Field("textureSize", textureSize);
}

void Animation::Fields(FieldVisitor& v) {
  v.Field("clips", clips);
  v.Field("clip", clip);
  v.Field("playAutomatically", playAutomatically);
}

}  // namespace engine
