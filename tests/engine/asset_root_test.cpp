// Where the game finds its assets: an installed game in its prefix, a build beside its
// binary, else the source tree it was configured from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/resources.h"
#include "engine/temp_dir.h"

namespace {

namespace fs = std::filesystem;

void MakeAssets(const fs::path& dir) { fs::create_directories(dir / "Data"); }

TEST(AssetRoot, AnInstalledGameUsesItsPrefixAndABuildTheFolderBesideIt) {
  testing_support::TempDir temp;
  const fs::path root = fs::canonical(temp.Path());
  struct Case {
    const char* exe;         // the executable, relative to the scratch folder
    const char* assets;      // the asset folder made for it
    const char* expected;    // what is found
  };
  const Case cases[] = {
      {"usr/bin/ricochet", "usr/share/ricochet", "usr/share/ricochet"},
      {"build/ricochet", "build/assets", "build/assets"},
      {"tree/build/tools/picture", "tree/assets", "tree/assets"},  // a parent folder's assets
      // Both: the installed layout wins over an assets folder further up.
      {"both/opt/bin/ricochet", "both/opt/share/ricochet", "both/opt/share/ricochet"},
  };
  MakeAssets(root / "both" / "assets");
  for (const Case& c : cases) {
    MakeAssets(root / c.assets);
    fs::create_directories((root / c.exe).parent_path());
    std::ofstream(root / c.exe) << "";
    EXPECT_EQ(engine::Resources::FindAssetRoot((root / c.exe).string().c_str()), root / c.expected) << c.exe;
  }
}

}  // namespace
