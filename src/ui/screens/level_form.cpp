/*
 * Fills the level select for a single mode and starts the level the player taps. OnOpen takes the
 * mode out of userData, and Reset rebuilds the form's state from config and playerData: row table,
 * current level, totals and scroll offset. The list then calls back through the two handlers set
 * in Init, OnHeightItem for sizes and OnFillItem for contents, so the fields those read must be
 * current before the rows are refilled. A tap on an item ends in OnClickLevelItem, which hands the
 * level to gameManager.
 */
#include "ui/screens/level_form.h"

#include <fmt/format.h>

#include "audio/sound_manager.h"
#include "config/config_item_data.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "game/screen_targets.h"
#include "platform/flurry_constants.h"
#include "platform/platform.h"
#include "progress/player_data.h"
#include "ui/screens/gui_level_item.h"
#include "ui/screens/gui_level_theme.h"
#include "ui/screens/mode_levels.h"
#include "ui/ui_component.h"

namespace ricochet {

REGISTER_COMPONENT(LevelForm);

namespace {
constexpr int kClickSound = 202;
// Indexed by the numeric value of GAME_TYPE, so the order here has to follow the enum.
constexpr const char* kModeTitles[] = {"CLASSIC", "BOOM", "RESCUE", "SURVIVAL", "MISSION"};
}  // namespace

void LevelForm::Fields(engine::FieldVisitor& v) {
  MenuForm::Fields(v);
  v.Field("backBtn", backBtn);
  v.Field("title", title);
  v.Field("starNumLabel", starNumLabel);
  v.Field("passLevelLabel", passLevelLabel);
  v.Field("hint", hint);
  v.Field("scroll", scroll);
  v.Field("list", list);
}

void LevelForm::Init(const std::string& uiFormAssetName) {
  MenuForm::Init(uiFormAssetName);
  if (backBtn != nullptr) backBtn->onClick.Set([this] { OnClickBackBtn(); });
  classicHeight = GUILevelTheme::CLASSIC_SIZE.y;
  normalHeight = GUILevelTheme::NORMAL_SIZE.y;
  if (list != nullptr) {
    list->fillRow = [this](int index, engine::GameObject* row) { OnFillItem(index, row); };
    list->rowHeight = [this](int index) { return OnHeightItem(index); };
  }
}

void LevelForm::NameTargets(ScreenTargets& targets) const {
  if (backBtn != nullptr) targets.RegisterField(UIFormAssetName(), "backBtn", backBtn->gameObject());
}

void LevelForm::OnOpen(const std::any& userData, bool immediately) {
  MenuForm::OnOpen(userData, immediately);
  GAME_TYPE mode = GAME_TYPE::CLASSIC;
  // The pointer form of any_cast yields null instead of throwing when userData is empty or holds
  // another type; such an opening shows CLASSIC.
  if (const auto* params = std::any_cast<LevelParams>(&userData)) mode = params->gameType;
  Reset(mode);
}

// Takes the marker out of whatever row holds it and back under the form, hidden, until a row is
// given it again through RowState.
void LevelForm::ParkHint() {
  if (hint == nullptr) return;
  hint->SetActive(false);
  hint->transform()->SetParent(transform(), false);
}

void LevelForm::Reset(GAME_TYPE gameType) {
  levelCountPerTheme_ = LevelsPerRow(gameType);
  // Lets taps through again: OnClickLevelItem raises this flag and nothing else lowers it.
  isChangeState = false;
  curGameType_ = gameType;
  const size_t modeIndex = static_cast<size_t>(gameType);
  if (title != nullptr && modeIndex < std::size(kModeTitles)) title->SetText(kModeTitles[modeIndex]);
  curLineInfoList = config != nullptr ? ModeRows(*config, gameType) : std::vector<LevelLineInfo>{};
  curActiveLine = static_cast<int>(curLineInfoList.size());
  curLevel_ = playerData != nullptr ? playerData->GetCurLevel(gameType) : 1;
  allSc = playerData != nullptr ? playerData->GetAllScores(gameType) : 0;
  // Rows are counted as full ones: 3 CLASSIC rows make 3 * 32 = 96 levels.
  const int count = curActiveLine * levelCountPerTheme_;
  if (starNumLabel != nullptr) starNumLabel->SetText(std::to_string(allSc));
  // The current level is not passed yet, hence the minus one: at level 41 of 96 the label reads
  // "40/96".
  if (passLevelLabel != nullptr) passLevelLabel->SetText(fmt::format("{}/{}", curLevel_ - 1, count));
  previousLevel = playerData != nullptr ? playerData->GetPreviousLevel(gameType) : 0;
  ParkHint();
  if (list == nullptr) return;
  list->SetRowCount(curActiveLine);
  if (scroll != nullptr) {
    scroll->StopMovement();
    // With the mode finished, curLevel_ lies beyond the last row (97 of 96), so the offset is
    // taken from the level entered last.
    scroll->SetOffset(ScrollPositionOf(curLevel_ > count ? previousLevel : curLevel_));
  }
  // Comes last because OnFillItem reads the fields set above.
  list->RefillVisible();
}

float LevelForm::ScrollPositionOf(int level) const {
  // Levels count from 1: the last level of a row belongs to that row.
  const int index = std::max(level, 1) - 1;
  // Integer division picks the row. CLASSIC level 50 has index 49: row 1, place 17 in it, so the
  // offset is one row height plus 733. Level 0 is treated as level 1.
  float position = static_cast<float>(index / levelCountPerTheme_) * OnHeightItem(0);
  if (curGameType_ == GAME_TYPE::CLASSIC && index % levelCountPerTheme_ >= 16) position += kClassicLowerHalfOffset;
  return position;
}

// Rows of a mode share one height whatever their index, which is why ScrollPositionOf may multiply
// a row number by OnHeightItem(0).
float LevelForm::OnHeightItem(int) const { return curGameType_ == GAME_TYPE::CLASSIC ? classicHeight : normalHeight; }

void LevelForm::OnFillItem(int index, engine::GameObject* row) {
  // curActiveLine is the size of curLineInfoList, so this test also keeps the indexing below in
  // range.
  if (row == nullptr || index < 0 || index >= curActiveLine) return;
  auto* theme = row->GetComponent<GUILevelTheme>();
  if (theme == nullptr) return;
  // A recycled row may still hold the marker of another level.
  if (hint != nullptr && hint->transform()->IsChildOf(row->transform())) ParkHint();
  GUILevelTheme::RowState state;
  state.curLevel = curLevel_;
  if (playerData != nullptr) {
    auto found = playerData->playerScoresDic.find(curGameType_);
    // The row receives a pointer into playerData's map, not a copy; a mode without an entry leaves
    // the pointer at its default.
    if (found != playerData->playerScoresDic.end()) state.playerScores = &found->second;
  }
  state.previousLevel = previousLevel;
  // Spaces the modes a thousand apart: mode value 0 gives 0, mode value 3 gives 3000.
  state.typeAddition = static_cast<int>(curGameType_) * 1000;
  state.levelCountPerTheme = levelCountPerTheme_;
  state.hint = hint;
  theme->Reset(index, curLineInfoList[static_cast<size_t>(index)], state, [this](int level) { OnClickLevelItem(level); });
  // Scripts press the levels in view by number ("LevelForm.level3").
  if (ScreenTargets* targets = ScreenTargets::Current(); targets != nullptr && targets->Has(UIFormAssetName())) {
    for (GUILevelItem* item : theme->levelItemList) {
      if (item != nullptr && item->gameObject()->activeSelf()) {
        targets->RegisterField(UIFormAssetName(), "level" + std::to_string(item->curLevel()), item->gameObject());
      }
    }
  }
}

void LevelForm::OnClickLevelItem(int level) {
  if (isChangeState || gameManager == nullptr) return;
  // Raised before the state change, so a second tap while the game is starting is ignored.
  isChangeState = true;
  gameManager->SetGameType(curGameType_);
  gameManager->ChangeGameState(GAME_STATE::GAME, level);
  // Read back from the manager, so the event reports the level it settled on rather than the one
  // asked for.
  const int chosen = gameManager->curLevel();
  const size_t mode = static_cast<size_t>(curGameType_);
  // Up to level 50 each mode logs under its own id. Beyond that only CLASSIC logs, under one
  // shared id: level 51 of another mode sends nothing.
  if (chosen <= 50) {
    Platform::flurryLogEventMap(Constant::Flurry::flurryID_ChooseLevel[mode], std::to_string(chosen));
  } else if (curGameType_ == GAME_TYPE::CLASSIC) {
    Platform::flurryLogEventMap(Constant::Flurry::flurryID_ChooseLevel_GreaterThan50, std::to_string(chosen));
  }
}

void LevelForm::OnClickBackBtn() {
  if (mLockFlag) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(kClickSound);
  UIComponent* ui = UIComponent::instance;
  if (ui == nullptr) return;
  ui->CloseUIForm(UIFormName::LevelForm);
  ui->OpenUIForm(UIFormName::MainMenuForm);
}

}  // namespace ricochet
