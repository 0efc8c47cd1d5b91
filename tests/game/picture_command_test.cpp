// `ricochet picture`: a level from above with what a script's shots did drawn over it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/picture_command.h"
#include "app/shot_paths.h"
#include "game/game_flow_fixture.h"
#include "engine/render/image_file.h"
#include "engine/temp_dir.h"
#include "game/shipped_data_fixture.h"

namespace {

using ricochet::GAME_TYPE;
using ricochet::PictureOptions;

class PictureCommandTest : public testing_support::ShippedDataTest {
 protected:
  void SetUp() override {
    ShippedDataTest::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    common.dataDir = (temp.Path() / "save").string();
  }

  // Pixels near `rgb` (each channel within 40).
  static int CountNear(const engine::ImageRgba& image, int r, int g, int b) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const uint8_t* p = image.At(x, y);
        if (std::abs(p[0] - r) < 40 && std::abs(p[1] - g) < 40 && std::abs(p[2] - b) < 40) ++count;
      }
    }
    return count;
  }

  engine::ImageRgba Picture(const char* mode, int level, const char* actions, const char* name) {
    PictureOptions options;
    options.mode = mode;
    options.level = level;
    options.actions = actions;
    options.out = (temp.Path() / name).string();
    EXPECT_EQ(ricochet::RunPicture(options, common), 0);
    engine::ImageRgba image;
    std::string error;
    EXPECT_TRUE(engine::LoadImageFile(options.out, image, &error)) << error;
    return image;
  }

  testing_support::TempDir temp;
  ricochet::CommonOptions common;
};

TEST_F(PictureCommandTest, DrawsTheShotsPathAndItsKillOverTheLevel) {
  const engine::ImageRgba shot = Picture("classic", 3, "shoot 4 1", "shot.png");
  const engine::ImageRgba still = Picture("classic", 3, "", "still.png");
  ASSERT_EQ(shot.width, 720);
  // The arena is deeper than it is wide, and the picture follows it.
  EXPECT_GT(shot.height, shot.width);
  EXPECT_EQ(still.height, shot.height);
  // The first shot's orange: a long path off two walls. Nothing orange without a shot.
  EXPECT_GT(CountNear(shot, 255, 153, 0), 2000);
  EXPECT_EQ(CountNear(still, 255, 153, 0), 0);
  // The kill's red cross over the enemy's red ring.
  EXPECT_GT(CountNear(shot, 230, 0, 0), CountNear(still, 230, 0, 0) + 200);
}

TEST_F(PictureCommandTest, BlastsAreRingedInTheirColour) {
  const engine::ImageRgba blasts = Picture("classic", 5, "shoot -1.2 6", "blasts.png");
  EXPECT_GT(CountNear(blasts, 242, 77, 0), 1500);
}

TEST_F(PictureCommandTest, RefusesWhatItCannotDraw) {
  PictureOptions options;
  options.out = (temp.Path() / "never.png").string();
  options.mode = "mission";
  EXPECT_EQ(ricochet::RunPicture(options, common), 2);
  options.mode = "classic";
  options.actions = "shoot sideways";
  EXPECT_EQ(ricochet::RunPicture(options, common), 2);
  options.actions = "";
  options.level = 999;
  EXPECT_EQ(ricochet::RunPicture(options, common), 1);
  EXPECT_FALSE(std::filesystem::exists(options.out));
}

// What a picture draws, gathered from a play: the paths, their bounces, the props' tracks.
class ShotPathsTest : public testing_support::GameFlowTest {
 protected:
  ricochet::ShotPaths Gather(GAME_TYPE mode, int level, const char* actions) {
    StartGame();
    ricochet::ShotPaths paths;
    paths.StartSampling(game->engine(), *game->gameManager());
    std::string error;
    std::optional<ricochet::PlayScript> script = ricochet::PlayScript::Parse(actions, "test", error);
    EXPECT_TRUE(script) << error;
    EXPECT_TRUE(ricochet::HeadlessPlay::Run(*game, mode, level, *script, error, 0, &paths)) << error;
    paths.StopSampling();
    return paths;
  }
};

TEST_F(ShotPathsTest, ThePushedBoxsTrackEndsAtTheEnemyItKnockedDown) {
  // Classic 6: the bullet bounces off the box in the barrier's gap, the box slides on.
  const ricochet::ShotPaths pushed = Gather(GAME_TYPE::CLASSIC, 6, "shoot 0 5.5");
  ASSERT_EQ(pushed.shots.size(), 1u);
  ASSERT_FALSE(pushed.shots[0].bounces.empty());
  EXPECT_NEAR(pushed.shots[0].bounces[0].z, 5.0f, 0.1f);
  const std::vector<const ricochet::PropTrack*> moved = pushed.MovedProps(0.3f);
  ASSERT_FALSE(moved.empty());
  ASSERT_EQ(pushed.kills.size(), 1u);
  float nearest = 1e9f;
  for (const ricochet::PropTrack* track : moved) {
    EXPECT_GT(track->points.back().z, track->points.front().z) << "pushed away from the shooter";
    nearest = std::min(nearest, glm::distance(track->points.back(), pushed.kills[0].position));
  }
  EXPECT_LT(nearest, 1.5f);
  // A shot past the box leaves the props where they stand.
  const ricochet::ShotPaths missed = Gather(GAME_TYPE::CLASSIC, 6, "shoot -2 5");
  EXPECT_TRUE(missed.MovedProps(0.3f).empty());
  EXPECT_FALSE(missed.props.empty());
}

}  // namespace
