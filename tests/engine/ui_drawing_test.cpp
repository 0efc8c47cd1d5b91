#include <gtest/gtest.h>

#include "engine/resources/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "ui_canvas_fixture.h"

using namespace engine;
using namespace ui_test;

namespace {

class UiDrawingTest : public UiCanvasTest {
 protected:
  RawImage* MakePicture(const std::string& name, Component* parent, const Place& p, const char* texture = "UI/Back") {
    RectTransform* rt = MakeElement(name, parent, p);
    auto* raw = rt->gameObject()->AddComponent<RawImage>();
    raw->texture = texture;
    return raw;
  }
  uint8_t AlphaOfVertex(size_t i) { return static_cast<uint8_t>(canvas->drawList().vertices()[i].color >> 24); }
};

TEST_F(UiDrawingTest, ARichTextLabelKeepsItsRunsAndTheirColours) {
  RectTransform* rt = MakeElement("Stars", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 80}, {0, 0}});
  auto* label = rt->gameObject()->AddComponent<Text>();
  label->color = {1.0f, 1.0f, 1.0f, 1.0f};
  label->SetText("<#ffdd3f>12</color>/30");
  const TextLayoutResult& layout = label->Layout(rt->rect());
  ASSERT_EQ(layout.runs.size(), 2u);
  EXPECT_EQ(layout.runs[0].text, "12");
  EXPECT_TRUE(layout.runs[0].tagged);
  EXPECT_NEAR(layout.runs[0].color.x, 1.0f, 1e-3f);
  EXPECT_NEAR(layout.runs[0].color.y, 0xdd / 255.0f, 1e-3f);
  EXPECT_NEAR(layout.runs[0].color.z, 0x3f / 255.0f, 1e-3f);
  EXPECT_EQ(layout.runs[1].text, "/30");
  ASSERT_EQ(layout.glyphs.size(), 5u);
  EXPECT_NEAR(layout.glyphs[0].color.z, 0x3f / 255.0f, 1e-3f);  // "1" in the tag's colour
  EXPECT_NEAR(layout.glyphs[4].color.z, 1.0f, 1e-3f);           // "0" in the label's
  // The label's colour reaches the untagged run only, and a change is laid out again.
  label->color = {0.2f, 0.4f, 0.6f, 1.0f};
  const TextLayoutResult& tinted = label->Layout(rt->rect());
  EXPECT_NEAR(tinted.glyphs[4].color.z, 0.6f, 1e-3f);
  EXPECT_NEAR(tinted.glyphs[0].color.z, 0x3f / 255.0f, 1e-3f);
  EXPECT_GT(label->preferredWidth(), 0.0f);
  EXPECT_LT(label->preferredWidth(), 300.0f);
  // The text is drawn centred in the label's box on the canvas.
  canvas->Rebuild();
  ASSERT_EQ(canvas->drawList().commandCount(), 1);
  float minX = 1e9f, maxX = -1e9f;
  for (const UiVertex& v : canvas->drawList().vertices()) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
  }
  EXPECT_NEAR((minX + maxX) * 0.5f, 360.0f, 4.0f);
}

TEST_F(UiDrawingTest, PicturesOfOneTextureBatchAndClipsAndGroupsShowInTheList) {
  MakePicture("Back", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  for (int i = 0; i < 3; ++i) MakePicture("Button" + std::to_string(i), canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100}, {0, 300 - i * 150.0f}});
  canvas->Rebuild();
  EXPECT_EQ(canvas->drawList().commandCount(), 1);  // one texture, no clip: one command
  EXPECT_EQ(canvas->drawList().vertices().size(), 16u);

  // A clipped list is its own command; what it clips away is left out.
  RectTransform* viewport = MakeElement("Viewport", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, -300}});
  viewport->gameObject()->AddComponent<RectMask>();
  for (int i = 0; i < 6; ++i) MakePicture("Row" + std::to_string(i), viewport, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {400, 90}, {0, -i * 100.0f}});
  canvas->Rebuild();
  ASSERT_EQ(canvas->drawList().commandCount(), 2);
  const UiDrawCommand& rows = canvas->drawList().commands()[1];
  EXPECT_TRUE(rows.clipped);
  EXPECT_EQ(rows.clip, (UiRect{{160, 240}, {560, 440}}));
  EXPECT_LT(rows.indexCount, 6u * 6u);  // rows wholly below the view port are not drawn

  // A half-faded group halves the alpha of what is under it; a hidden one draws nothing.
  const size_t before = canvas->drawList().vertices().size();
  RectTransform* popup = MakeElement("Popup", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto* group = popup->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  MakePicture("Panel", popup, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {500, 500}, {0, 0}}, "UI/Panel");
  canvas->Rebuild();
  ASSERT_EQ(canvas->drawList().vertices().size(), before + 4);
  EXPECT_NEAR(AlphaOfVertex(before), 128, 1);
  group->alpha = 0.0f;
  canvas->Rebuild();
  EXPECT_EQ(canvas->drawList().vertices().size(), before);
}

// Rows of a picture and a label each, side by side, batch into one command per texture;
// where pieces overlap, the order of the tree stands.
TEST_F(UiDrawingTest, PiecesThatDoNotOverlapShareCommandsAndOverlapsKeepTheirOrder) {
  for (int i = 0; i < 8; ++i) {
    RawImage* row = MakePicture("Row" + std::to_string(i), canvas, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {600, 100}, {0, -i * 110.0f}});
    RectTransform* labelRt = MakeElement("Label", row, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}});
    labelRt->gameObject()->AddComponent<Text>()->SetText("LEVEL " + std::to_string(i + 1));
  }
  canvas->Rebuild();
  ASSERT_EQ(canvas->drawList().commandCount(), 2);
  EXPECT_EQ(canvas->drawList().commands()[0].texture, UiTexture::Image("UI/Back"));
  EXPECT_EQ(canvas->drawList().commands()[1].material, UiMaterial::Text);

  // A badge over the first row's label must come after the text: a third command.
  RawImage* badge = MakePicture("Badge", canvas, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {600, 100}, {0, 0}});
  canvas->Rebuild();
  ASSERT_EQ(canvas->drawList().commandCount(), 3);
  EXPECT_EQ(canvas->drawList().commands()[2].texture, UiTexture::Image("UI/Back"));
  // Moved clear of everything, it joins the pictures' command again.
  badge->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0, -1000});
  canvas->Rebuild();
  EXPECT_EQ(canvas->drawList().commandCount(), 2);
}

TEST_F(UiDrawingTest, PicturesTakeTheirSpriteSizeAndDrawFromTheAtlas) {
  const Sprite* star = SpriteAtlas::FindShared("Star");
  ASSERT_NE(star, nullptr);
  RectTransform* rt = MakeElement("Star", canvas, {{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}});  // stretched across
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->sprite = "Star";
  ASSERT_TRUE(image->SetNativeSize());
  EXPECT_NEAR(rt->rect().width(), star->nativeSize.x, 0.01f);
  EXPECT_NEAR(rt->rect().height(), star->nativeSize.y, 0.01f);
  image->sprite = "NoSuchSprite";
  EXPECT_FALSE(image->SetNativeSize());
  image->sprite = "Star";
  canvas->Rebuild();
  ASSERT_EQ(canvas->drawList().commandCount(), 1);
  EXPECT_EQ(canvas->drawList().commands()[0].texture, star->texture);
}

}  // namespace
