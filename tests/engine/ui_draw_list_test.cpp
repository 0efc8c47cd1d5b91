// The UI draw list: batching by texture, material and clip, the sprite modes' geometry,
// text with shadow, callbacks, and the sprite atlas index it draws from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/render/image_file.h"
#include "engine/resources/resources.h"

#include "engine/ui/sprite_atlas.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_draw_list.h"

using namespace engine;

namespace {

// A 256 x 128 sheet, so uvs are pixels / 256 across and pixels / 128 down. Borders are listed
// left, top, right, bottom, and all four differ enough in Panel to show a mix-up of top and
// bottom. Star and Coin have none and so are not sliced.
constexpr const char* kIndex = R"({
  "image": "UI/TestAtlas", "width": 256, "height": 128,
  "sprites": {
    "Panel": {"x": 0, "y": 0, "w": 64, "h": 64, "border": [16, 8, 16, 24]},
    "Star": {"x": 64, "y": 0, "w": 32, "h": 32, "pivot": [0.5, 1.0]},
    "Coin": {"x": 96, "y": 0, "w": 32, "h": 32}
  }})";

// Throws instead of returning null, so that tests can use the atlas unchecked and a bad index
// shows up with its own error text.
std::unique_ptr<SpriteAtlas> TestAtlas() {
  std::string error;
  auto atlas = SpriteAtlas::Parse(kIndex, "test", &error);
  if (!atlas) throw std::runtime_error(error);
  return atlas;
}

// Takes a position and a size, not two corners: R(50, 50, 100, 100) reaches to 150.
UiRect R(float x, float y, float w, float h) { return UiRect::FromPositionSize({x, y}, {w, h}); }

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Bounds of the vertices of command `c`.
UiRect CommandBounds(const UiDrawList& list, const UiDrawCommand& c) {
  // The bounds start inside out so that the first vertex sets all four sides. Going through the
  // indices counts just the vertices this command draws, not the whole list.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
    const Vector2 p = list.vertices()[list.indices()[i]].position;
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {{x0, y0}, {x1, y1}};
}

}  // namespace

// Panel's 64 x 64 pixels come to a uv of 64 / 256 = 0.25 by 64 / 128 = 0.5. An unknown name gives
// null, so callers can test for a sprite without an error.
TEST(UiSpriteAtlasTest, IndexGivesRectsUvsBordersAndPivots) {
  auto atlas = TestAtlas();
  const Sprite* panel = atlas->Find("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->pixelRect, R(0, 0, 64, 64));
  EXPECT_EQ(panel->uv, R(0, 0, 0.25f, 0.5f));
  EXPECT_EQ(atlas->Find("Coin")->uv, R(96.0f / 256, 0, 32.0f / 256, 32.0f / 128));
  EXPECT_EQ(panel->nativeSize, Vector2(64, 64));
  EXPECT_EQ(panel->border, Vector4(16, 8, 16, 24));
  EXPECT_TRUE(panel->sliced());
  EXPECT_EQ(panel->texturePath, "UI/TestAtlas");
  EXPECT_EQ(panel->texture, UiTexture::Image("UI/TestAtlas"));
  EXPECT_EQ(panel->texture.imagePath(), "UI/TestAtlas");
  const Sprite* star = atlas->Find("Star");
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->pivot, Vector2(0.5f, 1.0f));
  EXPECT_FALSE(star->sliced());
  EXPECT_EQ(atlas->Find("Nothing"), nullptr);
}

// Two pixels go to one canvas unit, so 64 x 32 pixels become 32 x 16 units and a border of 16
// becomes 8. Uvs must still be worked out from the pixels.
TEST(UiSpriteAtlasTest, PixelsPerUnitScaleNativeSizeAndBorders) {
  std::string error;
  auto atlas = SpriteAtlas::Parse(R"({"image": "UI/A", "width": 64, "height": 64, "pixelsPerUnit": 2,
      "sprites": {"Button": {"x": 0, "y": 0, "w": 64, "h": 32, "border": [16, 8, 16, 8]}}})",
                                  "test", &error);
  ASSERT_NE(atlas, nullptr) << error;
  const Sprite& button = *atlas->Find("Button");
  EXPECT_EQ(button.nativeSize, Vector2(32, 16));
  EXPECT_EQ(button.border, Vector4(8, 4, 8, 4));
  // Nine-slice borders keep their canvas size; their uvs still cover the border pixels.
  UiDrawList list;
  list.AddSprite(button, {}, R(0, 0, 100, 40), {1, 1, 1, 1}, SpriteDrawMode::Sliced);
  // Vertex 2 is the inner corner of the top-left piece: 8 in from the left and 4 down from the top
  // at 40, which is 36.
  ExpectNear(list.vertices()[2].position, {8, 36});
  ExpectNear(list.vertices()[2].uv, {16.0f / 64, 8.0f / 64});
}

// Every broken index must give null and an error that names both the file and the thing at fault,
// so that whoever edits the atlas can find it.
TEST(UiSpriteAtlasTest, DamagedIndexNamesTheFileAndSprite) {
  struct Case {
    const char* json;
    const char* mentions;
  };
  // Among the cases are an image path that climbs out of its folder, a sprite 9 wide on a sheet of
  // 8, side borders of 5 + 5 on a sprite of 8, and a number where `opaque` needs true or false.
  const Case cases[] = {
      {"{", "not valid JSON"},
      {R"({"width": 8, "height": 8, "sprites": {}})", "\"image\""},
      {R"({"image": "../x", "width": 8, "height": 8, "sprites": {}})", "\"image\""},
      {R"({"image": "UI/A", "width": 0, "height": 8, "sprites": {}})", "\"width\""},
      {R"({"image": "UI/A", "width": 8, "height": 8, "sprites": {"Big": {"x": 0, "y": 0, "w": 9, "h": 8}}})", "sprite \"Big\""},
      {R"({"image": "UI/A", "width": 8, "height": 8, "sprites": {"NoW": {"x": 0, "y": 0, "h": 8}}})", "\"w\""},
      {R"({"image": "UI/A", "width": 8, "height": 8, "sprites": {"B": {"x": 0, "y": 0, "w": 8, "h": 8, "border": [5, 0, 5, 0]}}})",
       "\"border\""},
      {R"({"image": "UI/A", "width": 8, "height": 8, "sprites": {"B": {"x": 0, "y": 0, "w": 8, "h": 8, "opaque": 1}}})", "\"opaque\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(SpriteAtlas::Parse(c.json, "UI/Broken", &error), nullptr) << c.json;
    EXPECT_NE(error.find("UI/Broken"), std::string::npos) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

// Hiding what is behind is allowed only when no pixel of it could show, so each case that must not
// hide breaks a single condition. The answer is asked of the class, not of a list, and covers the
// lists marked as on screen.
TEST(UiDrawListTest, OnlyAnOpaqueUnclippedSpriteOverTheWholeWindowHidesWhatIsBehind) {
  std::string error;
  auto atlas = SpriteAtlas::Parse(R"({"image": "UI/A", "width": 64, "height": 64, "sprites": {
      "Block": {"x": 0, "y": 0, "w": 8, "h": 8, "opaque": true}, "Soft": {"x": 8, "y": 0, "w": 8, "h": 8}}})",
                                  "test", &error);
  ASSERT_NE(atlas, nullptr) << error;
  // A 360 x 640 window showing a canvas of 720 x 1280 units.
  constexpr int kWidth = 360, kHeight = 640;
  const UiRect whole = R(0, 0, 720, 1280);
  struct Case {
    const char* what;
    const char* sprite;
    UiRect rect;
    float alpha;
    SpriteDrawMode mode;
    float fill;
    float degrees;
    bool clipped;
    bool hides;
  };
  // Canvas units are halved into pixels: a height of 1276 comes to 638 of 640, two rows short. The
  // clip is as large as the window and still rules hiding out, as being clipped at all is enough.
  const Case cases[] = {
      {"an opaque block over the window", "Block", whole, 1.0f, SpriteDrawMode::Simple, 1.0f, 0.0f, false, true},
      {"nine-sliced, and larger than the window", "Block", R(-10, -10, 740, 1300), 1.0f, SpriteDrawMode::Sliced, 1.0f, 0.0f, false, true},
      {"a filled block filled to the end", "Block", whole, 1.0f, SpriteDrawMode::FilledRadial, 1.0f, 0.0f, false, true},
      {"faded a little", "Block", whole, 0.99f, SpriteDrawMode::Simple, 1.0f, 0.0f, false, false},
      {"a picture with see-through pixels", "Soft", whole, 1.0f, SpriteDrawMode::Simple, 1.0f, 0.0f, false, false},
      {"short of the top by two pixels", "Block", R(0, 0, 720, 1276), 1.0f, SpriteDrawMode::Simple, 1.0f, 0.0f, false, false},
      {"half filled", "Block", whole, 1.0f, SpriteDrawMode::FilledHorizontal, 0.5f, 0.0f, false, false},
      {"under a clip", "Block", whole, 1.0f, SpriteDrawMode::Simple, 1.0f, 0.0f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiDrawList list;
    list.canvasScale = 0.5f;
    if (c.clipped) list.PushClip(R(0, 0, 720, 1280));
    const UiAffine place = UiAffine::Compose(c.rect.center(), c.degrees, {1, 1});
    // The rect is moved so that its centre is at the origin and `place` puts it back, so a turn
    // would go about the middle of the sprite.
    const UiRect own{c.rect.min - c.rect.center(), c.rect.max - c.rect.center()};
    list.AddSprite(*atlas->Find(c.sprite), place, own, {0.2f, 0.3f, 0.4f, c.alpha}, c.mode, c.fill);
    EXPECT_FALSE(UiDrawList::ScreenHiddenByUi(kWidth, kHeight)) << "a list off screen hides nothing";
    list.SetOnScreen(true);
    EXPECT_EQ(UiDrawList::ScreenHiddenByUi(kWidth, kHeight), c.hides);
    list.Clear();
    // Clear has to drop the hiding sprite too, or a screen that has since opened up would stay
    // undrawn behind the UI.
    EXPECT_FALSE(UiDrawList::ScreenHiddenByUi(kWidth, kHeight)) << "a new frame starts with nothing hidden";
  }
}

// All the sprites share one texture, so only a change of clip may split the drawing. 150 visible
// sprites come to four commands.
TEST(UiDrawListTest, ManySpritesOfOneAtlasWithTwoClipsMakeAHandfulOfCommands) {
  auto atlas = TestAtlas();
  const Sprite& panel = *atlas->Find("Panel");
  const Sprite& star = *atlas->Find("Star");
  const Sprite& coin = *atlas->Find("Coin");
  UiDrawList list;
  const Color white{1, 1, 1, 1};
  // A menu: a backdrop of panels, two scrolling lists of 60 rows each, a top bar.
  for (int i = 0; i < 20; ++i) list.AddSprite(panel, UiAffine::Translation({0, i * 64.0f}), R(0, 0, 720, 64), white, SpriteDrawMode::Sliced);
  // Rows are 40 apart and start at the clip's lower edge, so row 19 ends at 898, inside the limit
  // of 900. Row 20 starts exactly at 900, and merely touching the edge doesn't count as visible.
  for (const UiRect clip : {R(0, 100, 360, 800), R(360, 100, 360, 800)}) {
    list.PushClip(clip);
    for (int row = 0; row < 60; ++row) {
      const UiAffine at = UiAffine::Translation({clip.min.x, clip.min.y + row * 40.0f});
      list.AddSprite(panel, at, R(0, 0, 340, 38), white, SpriteDrawMode::Sliced);
      list.AddSprite(star, at, R(10, 3, 32, 32), white);
      list.AddSprite(coin, at, R(50, 3, 32, 32), white);
    }
    list.PopClip();
  }
  for (int i = 0; i < 10; ++i) list.AddSprite(coin, UiAffine::Translation({i * 70.0f, 1200}), R(0, 0, 64, 64), white);

  ASSERT_EQ(list.commandCount(), 4);  // backdrop, list one, list two, top bar
  const auto commands = list.commands();
  EXPECT_FALSE(commands[0].clipped);
  EXPECT_TRUE(commands[1].clipped);
  EXPECT_EQ(commands[1].clip, R(0, 100, 360, 800));
  EXPECT_EQ(commands[2].clip, R(360, 100, 360, 800));
  EXPECT_FALSE(commands[3].clipped);
  for (const UiDrawCommand& c : commands) EXPECT_EQ(c.texture, panel.texture);
  // Rows outside the clip were left out: 20 of the 60 rows of 40 pixels meet its 800.
  const uint32_t rowIndices = (9 + 2) * 6;  // a nine-slice panel and two icons
  EXPECT_EQ(commands[1].indexCount, 20 * rowIndices);
  EXPECT_LE(CommandBounds(list, commands[1]).max.y, 100.0f + 800.0f);

  list.Clear();
  EXPECT_EQ(list.commandCount(), 0);
  EXPECT_TRUE(list.vertices().empty());
}

// Sprites are painted in the order they are added, so a command can join only the one just before
// it. Joining an earlier command of the same texture would put a picture under one it should
// cover.
TEST(UiDrawListTest, ANewCommandOnlyWhereTextureMaterialOrClipChanges) {
  auto atlas = TestAtlas();
  const Sprite& star = *atlas->Find("Star");
  const UiTexture other = UiTexture::Image("UI/Other");
  const Color white{1, 1, 1, 1};
  UiDrawList list;
  list.AddSprite(star, {}, R(0, 0, 10, 10), white);
  list.AddSprite(star, {}, R(20, 0, 10, 10), white);
  list.AddImage(other, {}, R(0, 0, 10, 10), R(0, 0, 1, 1), white);
  list.AddSprite(star, {}, R(0, 0, 10, 10), white);  // back to the atlas: order is kept
  list.PushClip(R(0, 0, 50, 50));
  list.AddSprite(star, {}, R(0, 0, 10, 10), white);
  list.PushClip(R(0, 0, 50, 50));  // the same clip again joins the same command
  list.AddSprite(star, {}, R(5, 5, 10, 10), white);
  list.PopClip();
  list.PopClip();
  // A callback takes a command of its own without indices and cuts the batch, so the star after it
  // can't be drawn before it. The command holds the callback's place in callbacks().
  list.AddCallback([](const UiCallbackContext&) {});
  list.AddSprite(star, {}, R(0, 0, 10, 10), white);
  ASSERT_EQ(list.commandCount(), 6);
  const auto c = list.commands();
  EXPECT_EQ(c[0].indexCount, 12u);
  EXPECT_EQ(c[1].texture, other);
  EXPECT_EQ(c[2].texture, star.texture);
  EXPECT_TRUE(c[3].clipped);
  EXPECT_EQ(c[3].indexCount, 12u);
  EXPECT_EQ(c[4].callback, 0);
  EXPECT_EQ(c[4].indexCount, 0u);
  EXPECT_EQ(list.callbacks().size(), 1u);
  EXPECT_EQ(c[5].texture, star.texture);
}

// The clips meet in the square from 50 to 100. The first star lies inside the outer clip but not
// the inner one, so it adds neither vertices nor a command.
TEST(UiDrawListTest, NestedClipsIntersectAndCullWhatLiesOutside) {
  auto atlas = TestAtlas();
  const Sprite& star = *atlas->Find("Star");
  UiDrawList list;
  list.PushClip(R(0, 0, 100, 100));
  list.PushClip(R(50, 50, 100, 100));
  list.AddSprite(star, {}, R(0, 0, 40, 40), {1, 1, 1, 1});  // outside the intersection
  EXPECT_TRUE(list.vertices().empty());
  list.AddSprite(star, {}, R(60, 60, 10, 10), {1, 1, 1, 1});
  ASSERT_EQ(list.commandCount(), 1);
  EXPECT_EQ(list.commands()[0].clip, R(50, 50, 50, 50));
  list.PopClip();
  EXPECT_EQ(list.clipDepth(), 1);
  list.PopClip();
  // An extra pop must leave the depth at 0 and not take it below, or later pushes would be out of
  // step.
  list.PopClip();  // one pop too many is harmless
  EXPECT_EQ(list.clipDepth(), 0);
}

// Borders keep their own size while the middle stretches. Positions run up and uvs run down, so
// the top-left piece has the largest y and the smallest v.
TEST(UiDrawListTest, NineSliceKeepsBordersAndShrinksThemWhenTooSmall) {
  auto atlas = TestAtlas();
  const Sprite& panel = *atlas->Find("Panel");  // borders l16 t8 r16 b24
  UiDrawList list;
  // The panel covers (100, 200) to (400, 300). Its top-left piece ends at 100 + 16 and 300 - 8,
  // its bottom-right one starts at 400 - 16 and 200 + 24.
  list.AddSprite(panel, UiAffine::Translation({100, 200}), R(0, 0, 300, 100), {1, 1, 1, 1}, SpriteDrawMode::Sliced);
  ASSERT_EQ(list.indices().size(), 9u * 6u);
  const auto v = list.vertices();
  // Quad 0 is the top-left corner (y up: the top is at 300) at the border's own size, with
  // the border's uvs.
  ExpectNear(v[0].position, {100, 300});
  ExpectNear(v[2].position, {116, 292});
  ExpectNear(v[2].uv, {16.0f / 256.0f, 8.0f / 128.0f});
  // Quad 8 is the bottom-right corner, 24 high.
  ExpectNear(v[8 * 4].position, {384, 224});
  ExpectNear(v[8 * 4 + 2].position, {400, 200});
  ExpectNear(v[8 * 4 + 2].uv, {64.0f / 256.0f, 64.0f / 128.0f});

  // 16 wide with 32 pixels of side borders: the sides halve and the middle column vanishes.
  list.Clear();
  // Side borders of 16 + 16 are scaled by 16 / 32 to 8 each. The three pieces of the empty middle
  // column are left out, which makes six. The height has room enough, so the top border stays 8
  // and ends at 92.
  list.AddSprite(panel, {}, R(0, 0, 16, 100), {1, 1, 1, 1}, SpriteDrawMode::Sliced);
  EXPECT_EQ(list.indices().size(), 6u * 6u);
  ExpectNear(list.vertices()[2].position, {8, 92});
}

// A filled sprite is cut, not squeezed: its uvs stop at the same share as its positions, so a
// progress bar uncovers its picture.
TEST(UiDrawListTest, FilledModesCoverTheirShare) {
  auto atlas = TestAtlas();
  const Sprite& coin = *atlas->Find("Coin");
  UiDrawList list;
  list.AddSprite(coin, {}, R(0, 0, 200, 20), {1, 1, 1, 1}, SpriteDrawMode::FilledHorizontal, 0.25f);
  ASSERT_EQ(list.vertices().size(), 4u);
  // A quarter of 200 is 50, and vertex 2 is the bottom-right corner of the quad.
  ExpectNear(list.vertices()[2].position, {50, 0});
  EXPECT_NEAR(list.vertices()[2].uv.x, coin.uv.min.x + coin.uv.width() * 0.25f, 1e-6f);

  // A quarter pie from the top, clockwise: the top-right quarter of the square (y up).
  list.Clear();
  // The pie turns about the centre at (50, 50), so a quarter of it may not have a vertex left of
  // or below 50.
  list.AddSprite(coin, {}, R(0, 0, 100, 100), {1, 1, 1, 1}, SpriteDrawMode::FilledRadial, 0.25f);
  ASSERT_FALSE(list.vertices().empty());
  for (const UiVertex& v : list.vertices()) {
    EXPECT_GE(v.position.x, 50 - 1e-3f);
    EXPECT_GE(v.position.y, 50 - 1e-3f);
  }
  // Three quarters reach the left half; nothing drawn at zero, a plain quad when full.
  list.Clear();
  list.AddSprite(coin, {}, R(0, 0, 100, 100), {1, 1, 1, 1}, SpriteDrawMode::FilledRadial, 0.75f);
  float minX = 100;
  for (const UiVertex& v : list.vertices()) minX = std::min(minX, v.position.x);
  EXPECT_EQ(minX, 0.0f);
  list.Clear();
  list.AddSprite(coin, {}, R(0, 0, 100, 100), {1, 1, 1, 1}, SpriteDrawMode::FilledRadial, 0.0f);
  EXPECT_TRUE(list.vertices().empty());
  // No Clear is needed before this, as the empty fill above added nothing.
  list.AddSprite(coin, {}, R(0, 0, 100, 100), {1, 1, 1, 1}, SpriteDrawMode::FilledRadial, 1.0f);
  EXPECT_EQ(list.indices().size(), 6u);
}

TEST(UiDrawListTest, ColoursArePremultipliedAndTransformsApply) {
  auto atlas = TestAtlas();
  UiDrawList list;
  list.AddSprite(*atlas->Find("Star"), UiAffine::Compose({10, 20}, 90, {1, 1}), R(0, 0, 30, 10), {1.0f, 0.5f, 0.0f, 0.5f});
  ASSERT_EQ(list.vertices().size(), 4u);
  EXPECT_EQ(list.vertices()[0].color, PackUiColor({0.5f, 0.25f, 0.0f, 0.5f}));
  // A quarter turn counter-clockwise: the top-right corner (30, 10) lands at (-10, 30) + (10, 20).
  ExpectNear(list.vertices()[1].position, {0, 50});
  // The uvs stay with their corner when the sprite turns: vertex 1 is still the picture's top
  // right, at (64 + 32) / 256 across.
  ExpectNear(list.vertices()[1].uv, {96.0f / 256, 0});
  // Transparent tints add nothing.
  list.Clear();
  list.AddSprite(*atlas->Find("Star"), {}, R(0, 0, 30, 10), {1, 1, 1, 0});
  EXPECT_TRUE(list.vertices().empty());
}

// The shadows of all the glyphs come before the first glyph itself, so no shadow falls on a
// neighbouring letter. For two glyphs vertices 0 to 7 are shadow and 8 to 15 are text, all in one
// command because they share texture and material.
TEST(UiDrawListTest, TextDrawsItsShadowFirstWithTheStyle) {
  // A laid-out text made by hand: two glyphs of a font atlas, the second one tagged red.
  TextLayoutResult text;
  text.texture = UiTexture{UiTexture::Kind::Font, 99};
  text.spreadPixels = 5.0f;
  text.glyphs.push_back({R(0, 0, 20, 30), R(0, 0, 0.1f, 0.1f), {1, 1, 1, 1}, 'A', 0, 0});
  text.glyphs.push_back({R(20, 0, 20, 30), R(0.1f, 0, 0.1f, 0.1f), {1, 0, 0, 1}, 'B', 0, 1});
  TextStyle style;
  style.outlineColor = {0, 0, 0, 1};
  style.outlineWidth = 2.5f;
  style.shadowColor = {0, 0, 0, 0.5f};
  style.shadowOffset = {3, 4};
  UiDrawList list;
  // The box's top left at (100, 500) of the canvas; box units run down the screen.
  list.AddText(text, UiAffine::Translation({100, 500}) * TextLayout::BoxToLocal(R(0, -30, 40, 30)), style);
  ASSERT_EQ(list.commandCount(), 1);
  EXPECT_EQ(list.commands()[0].material, UiMaterial::Text);
  EXPECT_EQ(list.commands()[0].texture, text.texture);
  ASSERT_EQ(list.vertices().size(), 16u);
  const auto v = list.vertices();
  // A shadow offset of (3, 4) is given in screen directions, so 4 is taken from y: 500 - 4 = 496.
  ExpectNear(v[0].position, {103, 496});  // the shadow: right and below
  EXPECT_EQ(v[0].color, PackUiColor({0, 0, 0, 0.5f}));
  ExpectNear(v[8].position, {100, 500});  // the glyph itself, its top left
  ExpectNear(v[10].position, {120, 470});
  EXPECT_EQ(v[8].color, PackUiColor({1, 1, 1, 1}));
  // The second glyph's tag colour must show in the text instead of the first glyph's white.
  EXPECT_EQ(v[12].color, PackUiColor({1, 0, 0, 1}));
  EXPECT_EQ(v[8].outlineColor, PackUiColor({0, 0, 0, 1}));
  EXPECT_FLOAT_EQ(v[8].outline, 0.25f);  // 2.5 of 5 spread pixels: half the field's half

  // Opacity fades every colour, premultiplied.
  list.Clear();
  style.opacity = 0.5f;
  // A shadow that can't be seen adds no quads at all, so only the 8 vertices of the two glyphs
  // remain.
  style.shadowColor.w = 0;
  list.AddText(text, {}, style);
  ASSERT_EQ(list.vertices().size(), 8u);
  EXPECT_EQ(list.vertices()[0].color, PackUiColor({0.5f, 0.5f, 0.5f, 0.5f}));
}

// Checks the index and the image against each other, so that an atlas rebuilt only in part is
// noticed here and not as wrong pictures in the game.
TEST(UiSpriteAtlasTest, ShippedAtlasHoldsTheGamesPicturesAndMatchesItsImage) {
  const auto previous = Resources::AssetRoot();
  Resources::SetAssetRoot(std::filesystem::path(RICOCHET_SOURCE_DIR) / "assets");
  std::string error;
  auto atlas = SpriteAtlas::Load(SpriteAtlas::kDefaultPath, &error);
  // The root is put back before the first ASSERT, since a failed one leaves the test at once and
  // later tests would go on with the wrong folder.
  Resources::SetAssetRoot(previous);
  ASSERT_NE(atlas, nullptr) << error;
  // A name that is missing from the index is reported by itself, and the loop goes on, so one run
  // shows all of them.
  for (const char* name : {"ButtonGreen", "ButtonYellow", "ButtonRed", "ButtonGrey", "ButtonRoundBlue", "Panel", "PanelDark", "Star",
                           "StarEmpty", "Medal", "MedalEmpty", "Coin", "Key", "KeyEmpty", "Chest", "ChestOpen", "Lock", "ModeClassic",
                           "ModeBoom", "ModeRescue", "ModeSurvival", "ModeMission", "Bullet", "BulletSpent", "BulletExtra", "Check",
                           "Cross", "ArrowLeft", "ArrowRight", "Play", "Retry", "Video", "SoundOn", "SoundOff", "ToggleOn",
                           "ToggleOff", "ProgressBack", "ProgressFill", "Dot", "White"}) {
    EXPECT_NE(atlas->Find(name), nullptr) << name;
  }
  // Buttons and panels stretch as nine-slice; the art is drawn at twice its canvas size.
  const Sprite& button = *atlas->Find("ButtonGreen");
  EXPECT_TRUE(button.sliced());
  // Twice the native size equals the pixel size when the index has 2 pixels to the unit.
  EXPECT_EQ(button.nativeSize * 2.0f, button.pixelRect.size());
  EXPECT_TRUE(atlas->Find("Panel")->sliced());
  // The index describes the image that was written with it.
  ImageRgba image;
  // The full path is given because the asset root has been put back by now.
  ASSERT_TRUE(LoadImageFile(std::filesystem::path(RICOCHET_SOURCE_DIR) / "assets/UI/Atlas.png", image, &error)) << error;
  EXPECT_EQ(image.width, atlas->width());
  EXPECT_EQ(image.height, atlas->height());
  // The star's middle is opaque gold, its corner transparent.
  const Sprite& star = *atlas->Find("Star");
  // Sprite rects are in image pixels, so they can be used to look into the image directly. A pixel
  // is four bytes with red first and alpha last.
  const uint8_t* middle = image.At(static_cast<int>(star.pixelRect.center().x), static_cast<int>(star.pixelRect.center().y));
  EXPECT_EQ(middle[3], 255);
  EXPECT_GT(middle[0], 200);
  // Looks one pixel in from the corner, which is still clear of the star's shape.
  EXPECT_EQ(image.At(static_cast<int>(star.pixelRect.min.x) + 1, static_cast<int>(star.pixelRect.min.y) + 1)[3], 0);
}
