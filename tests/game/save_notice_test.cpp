// The first screen tells the player when the save store will not keep this session.
#include "ui/save_notice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "game/game_flow_fixture.h"

namespace {

class SaveNoticeTest : public testing_support::GameFlowTest {};

TEST_F(SaveNoticeTest, AStoreThatCannotBeWrittenIsToldOnTheFirstScreenUntilTapped) {
  const std::filesystem::path file = dir.Path() / "save" / engine::PreferenceStore::kFileName;
  {
    // The store lives only inside this block, so it is gone before its file is patched and cannot
    // save over the changed byte.
    auto store = engine::PreferenceStore::Open(file.parent_path());
    store->SetInt("Gold", 40);
    store->Save();
  }
  // The header's write version above 2: the file may be read, never written.
  std::string bytes;
  {
    // Binary mode here and in the write below keeps the other bytes as they are, with no line-end
    // conversion.
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bytes[18] = 3;
  // The temporary stream closes at the end of this statement, so the patched file is complete
  // before StartGame opens it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  StartGame();
  EXPECT_EQ(game->gameManager()->playerData()->mgold, 40) << "the progress so far is played from memory";
  ricochet::SaveNotice* notice = ricochet::SaveNotice::ShowIfNeeded();
  ASSERT_NE(notice, nullptr);
  EXPECT_NE(notice->text().find(file.string()), std::string::npos) << notice->text();
  EXPECT_NE(notice->text().find("cannot be written"), std::string::npos) << notice->text();
  // The notice has to outlast a frame by itself; only the click on its button takes it away.
  game->Frame();
  EXPECT_TRUE(notice->gameObject()->activeInHierarchy());
  notice->closeButton()->Click();
  EXPECT_FALSE(notice->gameObject()->activeInHierarchy());
}

TEST_F(SaveNoticeTest, AStoreThatKeepsProgressShowsNothing) {
  StartGame();
  // A null return is the answer when there is nothing to tell the player.
  EXPECT_EQ(ricochet::SaveNotice::ShowIfNeeded(), nullptr);
}

}  // namespace
