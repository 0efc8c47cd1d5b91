#pragma once
// A fixture for UI tests that build from the game's assets: a 720 x 1280 screen at
// 320 dpi, the asset folder as the resource root (put back afterwards) and one canvas.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "ui_test_scene.h"

namespace ui_test {

class UiCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::Set(720, 1280, 320);
    previousRoot = Resources::AssetRoot();
    Resources::SetAssetRoot(std::filesystem::path(RICOCHET_SOURCE_DIR) / "assets");
    canvas = MakeCanvas("Canvas");
  }
  void TearDown() override { Resources::SetAssetRoot(previousRoot); }

  std::filesystem::path previousRoot;
  Engine engine;
  Canvas* canvas = nullptr;
};

}  // namespace ui_test
