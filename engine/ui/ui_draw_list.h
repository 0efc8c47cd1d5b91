#pragma once
// One canvas's UI geometry for a frame, in canvas units (origin bottom left, y up, as the
// layout has them): a single vertex and index buffer, cut into commands only where the texture, the material
// or the clip rectangle changes. Elements add themselves in drawing order; a busy screen
// whose pictures share one atlas costs a handful of commands. Building a list needs no GL;
// the renderer's UI pass draws the lists shown on screen after the 3D cameras.
//
// Colours going in are straight alpha unless a call says premultiplied; the list stores
// premultiplied colours, which is how the UI blends (ONE, ONE_MINUS_SRC_ALPHA). Texture
// coordinates have v from the top of the picture, as pictures are stored.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_texture.h"

namespace engine {

class GameObject;
struct Sprite;
struct TextLayoutResult;

enum class UiMaterial : uint8_t {
  Image,  // premultiplied texture times the vertex colour
  Text,   // distance-field glyphs with outline and soft edge from the vertex
};

enum class SpriteDrawMode : uint8_t {
  Simple,            // the picture stretched over the rectangle
  Sliced,            // nine-slice: borders keep their size, edges and centre stretch
  FilledHorizontal,  // the left `fillAmount` of the picture
  FilledRadial,      // a pie from the top, clockwise, `fillAmount` of the full turn
};

struct TextStyle {
  Color outlineColor{0, 0, 0, 0};
  // Canvas units at the laid-out size, up to the spread (an eighth of the font size with
  // the default font; wider outlines are cut to that).
  float outlineWidth = 0.0f;
  Color shadowColor{0, 0, 0, 0};
  Vector2 shadowOffset{0, 0};  // text box units, y down: (2, 3) is right and below
  float shadowSoftness = 0.0f;  // extra edge blur of the shadow, canvas units
  float opacity = 1.0f;         // multiplies every colour (canvas groups fade with it)
};

// A colour with straight alpha turned into the premultiplied form the UI blends with.
inline Color Premultiply(const Color& c) { return {c.x * c.w, c.y * c.w, c.z * c.w, c.w}; }

struct UiVertex {
  Vector2 position;  // canvas units
  Vector2 uv;
  uint32_t color;         // premultiplied RGBA8, red in the lowest byte
  uint32_t outlineColor;  // Text: premultiplied RGBA8
  // Text: outline width and extra softness in distance-field units (0.5 is the whole
  // spread on one side of the edge).
  float outline;
  float softness;
};

// What a callback command gets when the GL pass reaches it.
struct UiCallbackContext {
  Matrix4 canvasToClip{1.0f};  // canvas units to GL clip space for this canvas
  int viewportWidth = 0;       // the window's drawable, pixels
  int viewportHeight = 0;
  UiRect clip;  // canvas units; meaningful when `clipped`
  bool clipped = false;
  // The own space of the element that added the callback to the canvas (identity when
  // none was given): where the element's content lands.
  UiAffine elementToCanvas;
};
using UiDrawCallback = std::function<void(const UiCallbackContext&)>;
// Draws a 3D effect object inside the UI; the renderer installs one (see SetEffectDrawer).
using UiEffectDrawer = std::function<void(GameObject& effectRoot, const UiCallbackContext&)>;

struct UiDrawCommand {
  UiTexture texture;
  UiMaterial material = UiMaterial::Image;
  bool clipped = false;
  UiRect clip;  // canvas units, when clipped
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  int callback = -1;  // >= 0: no geometry; run callbacks()[callback] here instead
  UiAffine elementToCanvas;  // for a callback: its element's own space to the canvas
};

class UiDrawList;

// What fills a draw list when it is first read (see UiDrawList::MarkStale).
class UiDrawListSource {
 public:
  virtual void FillDrawList(UiDrawList& list) = 0;

 protected:
  ~UiDrawListSource() = default;
};

class UiDrawList {
 public:
  UiDrawList() = default;
  ~UiDrawList();
  UiDrawList(const UiDrawList&) = delete;
  UiDrawList& operator=(const UiDrawList&) = delete;

  // Empties the list for a new frame; buffers keep their capacity.
  void Clear();

  // Clipping: everything added until the matching PopClip is cut to `rect` (canvas units),
  // intersected with the clip already in force. Quads wholly outside are left out.
  void PushClip(const UiRect& rect);
  void PopClip();

  // A quad with corners in canvas units as seen on screen (top left, top right, bottom
  // right, bottom left), the uv rectangle of the texture (min = the picture's top left),
  // a premultiplied colour.
  void AddQuad(UiTexture texture, const Vector2 (&corners)[4], const UiRect& uv, const Color& premultipliedColor);
  // A sprite over `rect` (the element's own space, y up) placed by `transform` into the
  // canvas, tinted (straight alpha).
  void AddSprite(const Sprite& sprite, const UiAffine& transform, const UiRect& rect, const Color& tint,
                 SpriteDrawMode mode = SpriteDrawMode::Simple, float fillAmount = 1.0f);
  // Any texture's `uv` part over `rect` (own space, y up), tinted (straight alpha).
  void AddImage(UiTexture texture, const UiAffine& transform, const UiRect& rect, const UiRect& uv, const Color& tint);
  // A render target's picture over `rect`; flipped, since targets store rows bottom up.
  void AddRenderTexture(uint32_t renderTargetId, const UiAffine& transform, const UiRect& rect, const Color& tint);
  // Laid-out text placed by `boxToCanvas`, which takes the text box's own units (origin at
  // its top left, y down, as TextLayout writes them) into the canvas; for a label over
  // `rect` that is localToCanvas * TextLayout::BoxToLocal(rect).
  void AddText(const TextLayoutResult& text, const UiAffine& boxToCanvas, const TextStyle& style = {});
  // Native drawing at this point of the UI's order (a particle effect inside a page);
  // `elementToCanvas` tells the callback where its element is.
  void AddCallback(UiDrawCallback callback, const UiAffine& elementToCanvas = {});
  // A callback that draws the particle systems of `effectRoot` and its children here. The
  // root's local position places the effect in the space of the element hosting it (its
  // parent), z towards the viewer negative, and the root's scale turns the effect's world
  // units into the element's units. Put the effect on kUiLayer: particle systems there are
  // drawn inside the UI only, never by the 3D cameras. Headless (no drawer installed) it
  // draws nothing.
  static UiDrawCallback EffectCallback(const GameObject& effectRoot);
  void AddEffect(const GameObject& effectRoot, const UiAffine& elementToCanvas) { AddCallback(EffectCallback(effectRoot), elementToCanvas); }
  // The renderer's way of drawing effects (empty to remove it).
  static void SetEffectDrawer(UiEffectDrawer drawer);
  static constexpr int kUiLayer = 5;

  // Window pixels per canvas unit (the canvas's scale factor): the canvas's origin is the
  // window's bottom left.
  float canvasScale = 1.0f;
  // Lists on screen draw in rising sort order (equal orders in the order shown).
  int sortOrder = 0;
  // The largest axis-aligned part of the canvas this list paints over with full opacity
  // (an opaque sprite at full alpha, unclipped): empty when there is none.
  const UiRect& opaqueArea() const { return Fresh().opaqueArea_; }
  // Whether a list on screen paints the whole of a `width` x `height` pixel window with
  // full opacity, so nothing drawn under the UI would show.
  static bool ScreenHiddenByUi(int width, int height);
  // Puts the list on screen for the renderer's UI pass, or takes it off.
  void SetOnScreen(bool shown);
  bool onScreen() const { return onScreen_; }
  // The lists on screen, sorted for drawing.
  static std::span<UiDrawList* const> ListsOnScreen();

  // Filling can wait until the list is read: after MarkStale the first read (an accessor
  // below, or ListsOnScreen) has `source` fill it, once. A frame nobody draws (every
  // headless frame) builds no geometry. Clear drops a fill still waiting.
  void MarkStale(UiDrawListSource* source) { staleSource_ = source; }

  std::span<const UiVertex> vertices() const { return Fresh().vertices_; }
  std::span<const uint32_t> indices() const { return Fresh().indices_; }
  std::span<const UiDrawCommand> commands() const { return Fresh().commands_; }
  const std::vector<UiDrawCallback>& callbacks() const { return Fresh().callbacks_; }
  int commandCount() const { return static_cast<int>(Fresh().commands_.size()); }
  int clipDepth() const { return static_cast<int>(Fresh().clips_.size()); }

 private:
  // The command new geometry goes into: the last one when its state matches.
  UiDrawCommand& Target(UiTexture texture, UiMaterial material);
  bool CulledByClip(const Vector2* points, int count) const;
  // Four corners with their uvs as two triangles.
  void PushQuad(UiTexture texture, UiMaterial material, const Vector2 (&corners)[4], const Vector2 (&uvs)[4], uint32_t color,
                uint32_t outlineColor = 0, float outline = 0.0f, float softness = 0.0f);
  void AddSliced(const Sprite& sprite, const UiAffine& transform, const UiRect& rect, uint32_t color);
  void AddRadial(const Sprite& sprite, const UiAffine& transform, const UiRect& rect, uint32_t color, float amount);

  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UiDrawCommand> commands_;
  std::vector<UiDrawCallback> callbacks_;
  std::vector<UiRect> clips_;
  UiRect opaqueArea_;
  bool onScreen_ = false;
  UiDrawListSource* staleSource_ = nullptr;

  // This list, filled first when a fill is waiting.
  const UiDrawList& Fresh() const;
};

// Premultiplied 0..1 colour to the packed vertex form (red in the lowest byte).
uint32_t PackUiColor(const Color& premultiplied);

}  // namespace engine
