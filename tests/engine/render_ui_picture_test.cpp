// A UI picture made ready for upload: premultiplied, its levels halving down to one pixel,
// each pixel the mean of the four above it; preloaded on a worker or prepared in place, the
// same result.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/image_file.h"
#include "engine/render/ui_picture.h"
#include "engine/resources/resources.h"
#include "engine/temp_dir.h"

using namespace engine;

namespace {

TEST(UiPictureTest, LevelsHalveAndAverageThePremultipliedPicture) {
  testing_support::TempDir temp;
  std::filesystem::create_directories(temp.Path() / "UI");
  // 5 x 3: a half-transparent red column on the left, the rest opaque blue.
  ImageRgba image;
  image.width = 5;
  image.height = 3;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      const bool red = x == 0;
      image.pixels.insert(image.pixels.end(), {static_cast<uint8_t>(red ? 255 : 0), 0, static_cast<uint8_t>(red ? 0 : 200),
                                               static_cast<uint8_t>(red ? 128 : 255)});
    }
  std::string error;
  ASSERT_TRUE(WritePng(temp.Path() / "UI" / "Odd.png", image, &error)) << error;
  Resources::SetAssetRoot(temp.Path());

  UiPicture::Preload("UI/Odd");
  const UiPicture preloaded = UiPicture::TakeOrPrepare("UI/Odd");
  const UiPicture prepared = UiPicture::Prepare("UI/Odd");
  for (const UiPicture* picture : {&preloaded, &prepared}) {
    ASSERT_TRUE(picture->ok()) << picture->error;
    const auto& levels = picture->levels;
    ASSERT_EQ(levels.size(), 3u) << "5 x 3, 2 x 1, 1 x 1";
    EXPECT_EQ(levels[1].width, 2);
    EXPECT_EQ(levels[1].height, 1);
    EXPECT_EQ(levels[2].width, 1);
    // The top level premultiplied: red at half alpha is 128 red.
    EXPECT_EQ(levels[0].pixels[0], 128);
    EXPECT_EQ(levels[0].pixels[3], 128);
    EXPECT_EQ(levels[0].pixels[6], 200);
    // Level 1, pixel 0: two red (128, 0, 0, 128) and two blue (0, 0, 200, 255) pixels.
    const uint8_t* mixed = &levels[1].pixels[0];
    EXPECT_EQ(mixed[0], 64);
    EXPECT_EQ(mixed[2], 100);
    EXPECT_EQ(mixed[3], 192);
    EXPECT_EQ(levels[1].pixels[4 + 2], 200) << "all blue";
  }
  EXPECT_TRUE(preloaded.levels[2].pixels == prepared.levels[2].pixels);

  const UiPicture missing = UiPicture::TakeOrPrepare("UI/Nothing");
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.error, "not found");
}

}  // namespace
