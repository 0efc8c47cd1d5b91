/*
 * Runs the skin shop: two grids of items, a 3D stage showing the chosen character and gun, and a
 * video button that pays gold. The first Reset builds the stage and the grids through InitItem;
 * later openings reuse them and only refresh the contents from playerData and config. Taps change
 * playerData first, then repaint the items involved and swap the model through UpdateSkin or
 * UpdateGun. curId and curGunID say what stands on the stage, which may differ from the skin in
 * use. Gold is credited at once, while the flying coins and the counting label are mere display.
 */
#include "ui/screens/skin_form.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "audio/sound_manager.h"
#include "config/config_item_data.h"
#include "config/data_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/resources/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_animator.h"
#include "game/game_manager.h"
#include "game/screen_targets.h"
#include "platform/platform.h"
#include "progress/player_data.h"
#include "ui/form_names.h"
#include "ui/resources_manager.h"
#include "ui/screens/gui_gun_skin_button.h"
#include "ui/screens/gui_skin_button.h"
#include "ui/screens/more_coins_view.h"
#include "ui/screens/skin_display_info.h"
#include "visuals/display_model.h"
#include "ui/ui_component.h"
#include "ui/ui_manger.h"

namespace ricochet {

REGISTER_COMPONENT(SkinForm);

namespace {
constexpr int kClickSound = 202;
constexpr int kCoinSound = 203;
constexpr int kVideoAskedEvent = 609;
constexpr int kVideoRewardEvent = 610;
constexpr std::string_view kStagePrefab = "UI_New/SkinDisplayInfo";
constexpr std::string_view kMoreGold = "We need more gold coins!";
constexpr std::string_view kGunLocked = "Unlock as you play";
constexpr float kCoinSpread = 100.0f;
constexpr float kCoinGrow = 0.3f, kCoinFly = 0.3f, kCoinShrink = 0.15f, kCoinShrinkStart = 0.45f;

// Empties a model slot. The Ref yields null when the model is already gone, so a slot may be
// cleared twice.
void Destroy(engine::Ref<engine::GameObject>& model) {
  if (engine::GameObject* old = model.Get()) engine::DestroyImmediate(old);
  model = nullptr;
}

// Clones the template item `count - 1` times under its parent; the template is item 0.
template <typename Item>
void FillList(std::vector<Item*>& list, size_t count) {
  // Without a template there is nothing to clone, and the list stays as it is.
  if (list.empty() || list.front() == nullptr) return;
  engine::GameObject* model = list.front()->gameObject();
  engine::GameObject* parent = model->transform()->parent() != nullptr ? model->transform()->parent()->gameObject() : nullptr;
  // Starts again from the template, so that an item's place in the list equals the number in its
  // name: a count of 4 adds clones 1, 2 and 3.
  list.resize(1);
  for (size_t i = 1; i < count; ++i) {
    engine::GameObject* clone = engine::Instantiate(model, parent);
    // A failed clone ends the list early, so it can be shorter than the data; the loops in Reset
    // check both sizes for that reason.
    if (clone == nullptr) break;
    clone->SetName(model->name() + std::to_string(i));
    clone->transform()->SetLocalScale(engine::Vector3(1.0f));
    list.push_back(clone->GetComponent<Item>());
  }
}

// The grid's height for `clones + 1` items in rows of three.
void SizeGrid(engine::GridLayoutGroup* grid, engine::RectTransform* content, int clones) {
  if (grid == nullptr || content == nullptr) return;
  // Rounds up to whole rows: 9 items come in as 8 clones, (8 + 3) / 3 = 3 rows, and 10 items as 9
  // clones, (9 + 3) / 3 = 4 rows.
  const int rows = (clones + SkinForm::kColumns) / SkinForm::kColumns;
  // There is one gap fewer than rows: 4 rows of 100 with a spacing of 10 need 430.
  content->sizeDelta.y = rows * grid->cellSize.y + (rows - 1) * grid->spacing.y;
}
}  // namespace

void SkinForm::Fields(engine::FieldVisitor& v) {
  MenuForm::Fields(v);
  v.Field("goldLabel", goldLabel);
  v.Field("goldIconTarget", goldIconTarget);
  v.Field("goldAnimator", goldAnimator);
  v.Field("goldFlyOff", goldFlyOff);
  v.Field("backBtn", backBtn);
  v.Field("freeCoinADsButton", freeCoinADsButton);
  v.Field("adsWait", adsWait);
  v.Field("roleToggle", roleToggle);
  v.Field("gunToggle", gunToggle);
  v.Field("roleActiveObj", roleActiveObj);
  v.Field("gunActiveObj", gunActiveObj);
  v.Field("roleContent", roleContent);
  v.Field("gunContent", gunContent);
  v.Field("scrollRect", scrollRect);
  v.Field("scrollRectViewPort", scrollRectViewPort);
  v.Field("roleSkinGridGroup", roleSkinGridGroup);
  v.Field("gunSkinGridGroup", gunSkinGridGroup);
  v.Field("itemRoleSkinList", itemRoleSkinList);
  v.Field("itemGunSkinList", itemGunSkinList);
}

// The grid items are not named here; InitItem registers them once they are cloned.
void SkinForm::NameTargets(ScreenTargets& targets) const {
  const std::string& form = UIFormAssetName();
  auto add = [&](const char* field, engine::Component* element) {
    if (element != nullptr) targets.RegisterField(form, field, element->gameObject());
  };
  add("backBtn", backBtn);
  add("freeCoinADsButton", freeCoinADsButton);
  add("roleToggle", roleToggle);
  add("gunToggle", gunToggle);
}

void SkinForm::OnDestroy() {
  // Zero means InitItem never subscribed, as happens when the form is destroyed without having
  // been opened.
  if (readyListener_ != 0) Platform::onVideoAdsReadyEvent.Remove(readyListener_);
  counter_.Kill();
  // The models stand on the stage and go with it.
  if (engine::GameObject* stage = stage_.Get()) engine::Destroy(stage);
  // A bare pointer to a component of the stage, so it is cleared together with the stage.
  skinDisplayInfo = nullptr;
}

void SkinForm::OnOpen(const std::any& userData, bool immediately) {
  MenuForm::OnOpen(userData, immediately);
  Reset();
}

void SkinForm::OnClose(const std::any& userData, bool immediately) {
  MenuForm::OnClose(userData, immediately);
  // The stage is hidden rather than destroyed, and its models stay on it for the next opening. The
  // background and the light below go back to what they were before Reset changed them.
  if (skinDisplayInfo != nullptr) skinDisplayInfo->gameObject()->SetActive(false);
  if (UIComponent* ui = UIComponent::instance; ui != nullptr && ui->background != nullptr) ui->background->SetActive(true);
  SetSkinLight(false);
  CloseToast();
}

void SkinForm::OnClickBackBtn() {
  if (mLockFlag) return;
  PlaySound(kClickSound);
  UIComponent* ui = UIComponent::instance;
  if (ui == nullptr) return;
  ui->CloseUIForm(UIFormName::SkinForm);
  ui->OpenUIForm(UIFormName::MainMenuForm);
}

void SkinForm::PlaySound(int id) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(id);
}

void SkinForm::SetSkinLight(bool on) const {
  // Falls back to the global manager when the form was not given one.
  const GameManager* manager = gameManager != nullptr ? gameManager : GameManager::Instance();
  if (engine::Light* light = manager != nullptr ? manager->skinLight() : nullptr) light->gameObject()->SetActive(on);
}

void SkinForm::InitItem() {
  // Set before the work starts, so a stage that fails to load is not tried again at the next
  // opening and the grid is not cloned twice.
  isInit = true;
  engine::GameObject* stage = ResourcesManager::LoadAndInstantiate(kStagePrefab);
  stage_ = stage;
  skinDisplayInfo = stage != nullptr ? stage->GetComponent<SkinDisplayInfo>() : nullptr;
  if (skinDisplayInfo != nullptr) {
    UIComponent* ui = UIComponent::instance;
    skinDisplayInfo->Initialize(ui != nullptr ? ui->GetSkinScreenPos() : engine::Vector2(0.0f));
    // Hidden only after Initialize has cast its ray at the stage's floor; Reset shows it again
    // once the tabs are set.
    stage->SetActive(false);
  } else {
    engine::Log::Error("{}: no SkinDisplayInfo on the stage", kStagePrefab);
  }
  const size_t skins = config != nullptr ? config->skinValueList.size() : 0;
  FillList(itemRoleSkinList, skins);
  FillList(itemGunSkinList, DataManager::gunDataList.size());
  // The template counts as one item, so the number of clones is one less. The cast comes before
  // the subtraction because a size_t of 0 would wrap around.
  SizeGrid(roleSkinGridGroup, roleContent, static_cast<int>(skins) - 1);
  SizeGrid(gunSkinGridGroup, gunContent, static_cast<int>(DataManager::gunDataList.size()) - 1);

  if (backBtn != nullptr) backBtn->onClick.Set([this] { OnClickBackBtn(); });
  if (freeCoinADsButton != nullptr) freeCoinADsButton->onClick.Set([this] { OnFreeCoinADsButtonClick(); });
  if (roleToggle != nullptr) roleToggle->onValueChanged.Set([this](bool on) { OnRoleToggleValueChange(on); });
  if (gunToggle != nullptr) gunToggle->onValueChanged.Set([this](bool on) { OnGunToggleValueChange(on); });
  if (roleToggle != nullptr) roleToggle->SetIsOn(true, false);
  if (gunToggle != nullptr) gunToggle->SetIsOn(false, false);
  // The platform's event can fire after the form is gone; the Ref then yields null and the call is
  // dropped.
  engine::Ref<SkinForm> self = this;
  readyListener_ = Platform::onVideoAdsReadyEvent.Add([self] {
    if (SkinForm* form = self.Get()) form->UpdateADsButton();
  });
  if (ScreenTargets* targets = ScreenTargets::Current()) {
    // Done here because the clones exist only from this point on. The names follow the list:
    // "skin0", "skin1", then "gun0" and so on.
    for (size_t i = 0; i < itemRoleSkinList.size(); ++i) {
      if (itemRoleSkinList[i] != nullptr) targets->RegisterField(UIFormAssetName(), fmt::format("skin{}", i), itemRoleSkinList[i]->gameObject());
    }
    for (size_t i = 0; i < itemGunSkinList.size(); ++i) {
      if (itemGunSkinList[i] != nullptr) targets->RegisterField(UIFormAssetName(), fmt::format("gun{}", i), itemGunSkinList[i]->gameObject());
    }
  }
}

void SkinForm::Reset() {
  if (UIComponent* ui = UIComponent::instance; ui != nullptr && ui->background != nullptr) ui->background->SetActive(false);
  SetSkinLight(true);
  if (!isInit) InitItem();
  if (gunToggle != nullptr) gunToggle->SetIsOn(false, false);
  if (roleToggle != nullptr) roleToggle->SetIsOn(true, false);
  // Both handlers are run directly, whichever tab was showing last, so that contents, viewport,
  // free coin button and stage agree with the toggles just set.
  OnGunToggleValueChange(false);
  OnRoleToggleValueChange(true);
  if (skinDisplayInfo != nullptr) skinDisplayInfo->gameObject()->SetActive(true);
  // The tabs and the stage are already set up by now; prices, owned skins and models need both
  // sources.
  if (playerData == nullptr || config == nullptr) {
    engine::Log::Error("SkinForm: no player data");
    return;
  }
  // A count left running from an earlier visit keeps writing the label itself, so the final sum
  // must not be put there ahead of it.
  if (goldLabel != nullptr && !IsCountingCoins) goldLabel->SetText(std::to_string(playerData->gold()));
  UpdateSkin(playerData->useSkin);
  // Opening the shop counts as having seen the new skin, which the main menu asks about when it
  // decides on its marker.
  playerData->SetShowNewSkinHint(false);

  const auto& prices = config->skinValueList;
  const auto& dailyOnly = config->skinDailyLockIdList;
  for (size_t i = 0; i < itemRoleSkinList.size() && i < prices.size(); ++i) {
    GUISkinButton* item = itemRoleSkinList[i];
    if (item == nullptr) continue;
    const int id = static_cast<int>(i);
    // The saved list may be shorter than the price list; a skin beyond its end counts as not
    // owned.
    const bool owned = i < playerData->skinData.size() && playerData->skinData[i];
    const bool daily = std::find(dailyOnly.begin(), dailyOnly.end(), id) != dailyOnly.end();
    // The daily lock holds only until the skin is owned; after that the item is treated like the
    // others.
    item->Reset(id, prices[i], daily && !owned, id == playerData->useSkin, owned, [this](int skin) { OnClickSkinBtn(skin); });
  }
  // The row of the skin in use at the top of the view.
  if (scrollRect != nullptr) {
    scrollRect->StopMovement();
    // Skin 7 lies in row 7 / 3 = 2, so the view moves down by two row pitches. A negative id is
    // treated as skin 0.
    scrollRect->SetOffset(static_cast<float>(std::max(0, playerData->useSkin) / kColumns) * kRowPitch);
  }

  // playerData stores a gun's string id while the grid works with indexes, so the index is
  // searched for in the loop. It stays -1 if no gun matches, and UpdateGun ignores that value.
  usedGunID = -1;
  const auto& guns = DataManager::gunDataList;
  for (size_t i = 0; i < itemGunSkinList.size() && i < guns.size(); ++i) {
    GuiGunSkinButton* item = itemGunSkinList[i];
    if (item == nullptr) continue;
    const bool used = guns[i].id == playerData->usedGunSkin;
    if (used) usedGunID = static_cast<int>(i);
    const auto owned = playerData->gunSkinData.find(guns[i].id);
    // A gun missing from the map is as locked as one stored with false.
    const bool locked = owned == playerData->gunSkinData.end() || !owned->second;
    item->Reset(static_cast<int>(i), guns[i], locked, used, [this](int gun) { OnClickGunSkinBtn(gun); });
  }
  // The scroll view belongs to the character grid at this point, so the gun grid itself is moved.
  // OnGunToggleValueChange later reads this y as the offset to continue from.
  if (gunContent != nullptr) gunContent->transform()->SetLocalPosition({0.0f, static_cast<float>(std::max(0, usedGunID) / kColumns) * kRowPitch, 0.0f});
  UpdateGun(usedGunID);
  UpdateADsButton();
}

bool SkinForm::roleTabShown() const { return roleContent != nullptr && roleContent->gameObject()->activeSelf(); }

void SkinForm::OnRoleToggleValueChange(bool state) {
  if (roleContent != nullptr) {
    roleContent->gameObject()->SetActive(state);
    // Both tabs share one scroll view, and the tab being shown hands it its own grid.
    if (state && scrollRect != nullptr) scrollRect->content = roleContent;
  }
  if (roleActiveObj != nullptr) roleActiveObj->SetActive(state);
  // Sized here for both tabs: a false state means the gun tab is taking over. The gun handler
  // leaves the viewport alone.
  if (scrollRectViewPort != nullptr) scrollRectViewPort->sizeDelta = {0.0f, state ? kRoleViewPortOffset : kGunViewPortOffset};
  if (freeCoinADsButton != nullptr) freeCoinADsButton->gameObject()->SetActive(state);
}

void SkinForm::OnGunToggleValueChange(bool state) {
  if (gunContent != nullptr) {
    gunContent->gameObject()->SetActive(state);
    if (state && scrollRect != nullptr) {
      // The grid keeps its own scroll: the view takes it over where it stands.
      const float offset = gunContent->transform()->localPosition().y;
      // The old offset was read above, before the view got hold of this grid. The offset is set
      // after the switch so that it applies to the gun grid and not to the character grid.
      scrollRect->content = gunContent;
      scrollRect->StopMovement();
      scrollRect->SetOffset(offset);
    }
  }
  if (gunActiveObj != nullptr) gunActiveObj->SetActive(state);
  if (skinDisplayInfo != nullptr) skinDisplayInfo->ChangeState(state);
}

void SkinForm::OnClickSkinBtn(int id) {
  if (mLockFlag || playerData == nullptr || config == nullptr) return;
  if (id < 0 || id >= static_cast<int>(config->skinValueList.size())) return;
  PlaySound(kClickSound);
  auto button = [this](int skin) -> GUISkinButton* {
    // Gives null for a skin without an item, so the purchase logic also works when the grid is
    // shorter than the price list.
    return skin >= 0 && skin < static_cast<int>(itemRoleSkinList.size()) ? itemRoleSkinList[static_cast<size_t>(skin)] : nullptr;
  };
  auto resetOwned = [&](int skin, bool used) {
    // Repaints an owned skin: price 0, no daily lock, owned set to true; only the in-use mark
    // varies.
    if (GUISkinButton* item = button(skin)) item->Reset(skin, 0, false, used, true, [this](int s) { OnClickSkinBtn(s); });
  };
  bool refused = false;
  // Kept from before any change, because SetUseSkin overwrites it and the old item still has to
  // lose its mark.
  const int inUse = playerData->useSkin;
  // Tapping the skin in use skips ownership and price and goes on to UpdateSkin, which brings its
  // model back after another one was previewed.
  if (id != inUse) {
    const bool owned = static_cast<size_t>(id) < playerData->skinData.size() && playerData->skinData[static_cast<size_t>(id)];
    const GUISkinButton* item = button(id);
    // A skin under the daily lock is neither sold nor refused: the tap just previews it and closes
    // the toast.
    const bool locked = item != nullptr && item->isLocked;
    if (owned) {
      resetOwned(inUse, false);
      playerData->SetUseSkin(id);
      resetOwned(id, true);
    } else if (!locked) {
      const int price = config->skinValueList[static_cast<size_t>(id)];
      // The exact price is enough: 300 gold buys a skin priced at 300 and leaves 0, while 299 is
      // refused with nothing changed.
      if (playerData->gold() >= price) {
        playerData->SetGold(playerData->gold() - price);
        resetOwned(inUse, false);
        // Ownership is recorded before use, so the skin put in use is already an owned one.
        playerData->SetSkinData(id);
        playerData->SetUseSkin(id);
        resetOwned(id, true);
        if (goldLabel != nullptr) goldLabel->SetText(std::to_string(playerData->gold()));
        PlaySound(kCoinSound);
      } else {
        refused = true;
      }
    }
  }
  // Runs for each accepted tap, including a refused purchase, so the player sees the skin before
  // having the gold for it.
  UpdateSkin(id);
  if (refused) {
    ShowToast(kMoreGold);
  } else {
    CloseToast();
  }
}

void SkinForm::OnClickGunSkinBtn(int index) {
  if (mLockFlag || playerData == nullptr) return;
  const auto& guns = DataManager::gunDataList;
  if (index < 0 || index >= static_cast<int>(guns.size())) return;
  PlaySound(kClickSound);
  // Tapping the gun in use needs no repainting and only falls through to UpdateGun.
  if (index != usedGunID) {
    const GunData& gun = guns[static_cast<size_t>(index)];
    const auto owned = playerData->gunSkinData.find(gun.id);
    if (owned == playerData->gunSkinData.end() || !owned->second) {
      // Returns before UpdateGun: unlike a skin, a locked gun is not shown on the stage.
      ShowToast(kGunLocked);
      return;
    }
    auto reset = [&](int i, bool used) {
      // usedGunID can be -1 when no gun was in use, and then there is no old item to repaint.
      if (i < 0 || i >= static_cast<int>(itemGunSkinList.size()) || itemGunSkinList[static_cast<size_t>(i)] == nullptr) return;
      itemGunSkinList[static_cast<size_t>(i)]->Reset(i, guns[static_cast<size_t>(i)], false, used,
                                                     [this](int g) { OnClickGunSkinBtn(g); });
    };
    // The old item is repainted while usedGunID still points at it; the index moves on only after
    // the new gun is stored and marked.
    reset(usedGunID, false);
    playerData->SetUseGunSkin(gun.id);
    reset(index, true);
    usedGunID = index;
  }
  CloseToast();
  UpdateGun(index);
}

void SkinForm::UpdateSkin(int target) {
  // The models for this id already stand on the stage, so reopening the shop or tapping the same
  // skin again loads nothing.
  if (target == curId) return;
  Destroy(skinObj);
  curId = target;
  if (target >= 0 && target < static_cast<int>(itemRoleSkinList.size())) {
    GUISkinButton* item = itemRoleSkinList[static_cast<size_t>(target)];
    // An item that is only previewed stays pressable, so the player can tap it again.
    if (item != nullptr && !item->isUsed && item->button != nullptr) item->button->SetInteractable(true);
  }
  if (skinDisplayInfo == nullptr) return;
  // A character is two models with the same number: id 3 mounts "Skin/3" on the head's parent and
  // "SkinShot/3" on the body's.
  skinObj = MountDisplayModel(fmt::format("Skin/{}", target), skinDisplayInfo->skinRootPos, SkinDisplayInfo::kModelLayer);
  Destroy(bodyObj);
  bodyObj = MountDisplayModel(fmt::format("SkinShot/{}", target), skinDisplayInfo->bodyRootPos, SkinDisplayInfo::kModelLayer);
}

void SkinForm::UpdateGun(int target) {
  if (target == curGunID) return;
  const auto& guns = DataManager::gunDataList;
  // Checked before anything is destroyed: an index of -1 keeps the present gun and curGunID as
  // they are.
  if (target < 0 || target >= static_cast<int>(guns.size())) return;
  Destroy(gunObj);
  // An index into gunDataList; the model's path below is built from the gun's string id instead.
  curGunID = target;
  GuiGunSkinButton* item = target < static_cast<int>(itemGunSkinList.size()) ? itemGunSkinList[static_cast<size_t>(target)] : nullptr;
  if (item != nullptr && !item->isUsed && item->button != nullptr) item->button->SetInteractable(true);
  if (skinDisplayInfo == nullptr) return;
  // Every gun model has its grip at its origin: it sits in the hand as it is.
  gunObj = MountDisplayModel("SkinGun/" + guns[static_cast<size_t>(target)].id, skinDisplayInfo->gunRootPos,
                             SkinDisplayInfo::kModelLayer);
}

void SkinForm::ShowToast(std::string_view text) {
  UIManger* pages = UIManger::Instance();
  if (pages == nullptr || pages->moreCoinsView == nullptr) return;
  // A toast already up is reused: Reset gives it the new text and starts its time again.
  if (!pages->moreCoinsView->IsShowing()) pages->Show(UIInfo::MoreCoinsView);
  pages->moreCoinsView->Reset(text);
}

void SkinForm::CloseToast() {
  UIManger* pages = UIManger::Instance();
  // Called after taps that usually have no toast up, so it asks first.
  if (pages != nullptr && pages->moreCoinsView != nullptr && pages->moreCoinsView->IsShowing()) {
    pages->Close(UIInfo::MoreCoinsView, nullptr, true);
  }
}

void SkinForm::UpdateADsButton() {
  const bool ready = Platform::isVideoAdsReady();
  // The button and the waiting sign show opposite states of the same answer, so just one of them
  // is on at a time.
  if (freeCoinADsButton != nullptr) freeCoinADsButton->SetInteractable(ready);
  if (adsWait != nullptr) adsWait->SetActive(!ready);
}

void SkinForm::OnFreeCoinADsButtonClick() {
  if (mLockFlag) return;
  // Asked again at the tap, since the video may have gone since the last ready event; the button
  // is then brought up to date.
  if (!Platform::isVideoAdsReady()) {
    UpdateADsButton();
    return;
  }
  Platform::flurryLogEventMap(kVideoAskedEvent);
  // Either callback may arrive after the form is destroyed, and the Ref then turns it into
  // nothing.
  engine::Ref<SkinForm> self = this;
  Platform::showVideoAds(
      [self] {
        if (SkinForm* form = self.Get()) form->OnVideoSuccess();
      },
      [self] {
        if (SkinForm* form = self.Get()) form->UpdateADsButton();
      });
}

void SkinForm::OnVideoSuccess() {
  // The host reports a close for every video, watched or not: only a watched one pays.
  if (!Platform::isVideoAdsSkiped && playerData != nullptr) {
    Platform::flurryLogEventMap(kVideoRewardEvent);
    // The display starts from the gold before the reward, so it has to be called ahead of SetGold.
    // The full sum is credited right after, whatever becomes of the animation.
    GiveRewardListener(playerData->gold(), kVideoGold);
    playerData->SetGold(playerData->gold() + kVideoGold);
  }
  UpdateADsButton();
}

engine::Vector3 SkinForm::FormPoint(const engine::RectTransform* element) const {
  const engine::RectTransform* form = cachedRectTransform();
  if (element == nullptr || form == nullptr) return engine::Vector3(0.0f);
  // Goes through screen space because the element and the form need not share a parent. If either
  // conversion fails, the form's own origin is used.
  const std::optional<engine::Vector2> screen = element->LocalToScreen(element->rect().center());
  const std::optional<engine::Vector2> local = screen ? form->ScreenToLocal(*screen) : std::nullopt;
  return local ? engine::Vector3(local->x, local->y, 0.0f) : engine::Vector3(0.0f);
}

int SkinForm::flyingCoins() const {
  if (goldFlyOff == nullptr) return 0;
  // Has to match the name GiveRewardListener gives its coins: a template called "Coin" is counted
  // as "CoinFlying".
  const std::string coinName = goldFlyOff->gameObject()->name() + "Flying";
  int n = 0;
  for (engine::Transform* child : transform()->children()) {
    if (child->gameObject()->name() == coinName) ++n;
  }
  return n;
}

void SkinForm::GiveRewardListener(int fromGold, int goldAmount) {
  // Whole coins only: if a coin stood for 10 gold, 55 gold would send 5 coins, while the label
  // still counts up by the full 55.
  const int coins = goldAmount / kGoldPerCoin;
  if (goldFlyOff != nullptr && freeCoinADsButton != nullptr && coins > 0) {
    const engine::Vector3 start = FormPoint(freeCoinADsButton->gameObject()->GetComponent<engine::RectTransform>());
    const engine::Vector3 end = FormPoint(goldIconTarget);
    static std::minstd_rand spread{std::random_device{}()};
    // Both ends are included, so each coordinate is shifted by -100 to 99 around the button.
    std::uniform_int_distribution<int> offset(-static_cast<int>(kCoinSpread), static_cast<int>(kCoinSpread) - 1);
    engine::Ref<engine::UiAnimator> animator = goldAnimator;
    for (int i = 0; i < coins; ++i) {
      engine::GameObject* coin = engine::Instantiate(goldFlyOff->gameObject(), gameObject());
      if (coin == nullptr) break;
      coin->SetName(goldFlyOff->gameObject()->name() + "Flying");
      coin->SetActive(true);
      engine::Transform* t = coin->transform();
      // Invisible at first, because a later coin has to wait for its delay before it grows.
      t->SetLocalScale(engine::Vector3(0.0f));
      t->SetLocalPosition(start + engine::Vector3(static_cast<float>(offset(spread)), static_cast<float>(offset(spread)), 0.0f));
      // Coins leave one after another: the first at once, the third after two delays.
      const float delay = static_cast<float>(i) * delayBetweenCoinFly;
      engine::Tweens::Scale(t, 1.0f, kCoinGrow).SetDelay(delay).SetEase(engine::Ease::OutBack).SetUpdate(true);
      engine::Ref<engine::GameObject> flying = coin;
      // Counted from its delay, a coin grows until 0.3 s and flies until 0.6 s. The shrinking
      // below starts at 0.45 s and lasts 0.15 s, so it ends as the coin lands.
      engine::Tweens::LocalMove(t, end, kCoinFly).SetDelay(delay + kCoinGrow).SetUpdate(true).OnComplete([flying, animator] {
        if (engine::GameObject* landed = flying.Get()) engine::Destroy(landed);
        if (engine::UiAnimator* shake = animator.Get()) shake->SetTrigger("Shake");
      });
      engine::Tweens::Scale(t, 0.2f, kCoinShrink).SetDelay(delay + kCoinShrinkStart).SetUpdate(true);
    }
  }
  // The sum is made in 64 bits so that it cannot overflow an int. The time is the last coin's
  // start plus the wait; with no coins it falls below the wait, and CountGold raises it again.
  CountGold(fromGold, static_cast<int64_t>(fromGold) + goldAmount,
            delayBetweenCoinFly * static_cast<float>(coins - 1) + kCountWait);
}

void SkinForm::CountGold(int64_t from, int64_t to, float duration) {
  initialGold = currentGold = from;
  targetGold = to;
  countInitialTime = engine::Time::unscaledTime();
  // The lower limit keeps the tween's length, countTime minus the wait, from going negative.
  countTime = std::max(duration, kCountWait);
  // A new reward replaces the running count, so two tweens never write the label at the same time.
  counter_.Kill();
  // The wait counts in the progress: when the counting starts the label jumps to where
  // the coins are. A tween, not a routine, so closing the form does not stop it.
  engine::Ref<SkinForm> self = this;
  // With a wait of 1 s in a total of 4 s the share is 0.25, and the tween runs from 0.25 to 1 in
  // the remaining 3 s. Counting from 100 to 500, the label first jumps to 100 + 0.25 * 400 = 200.
  const float startShare = kCountWait / countTime;
  counter_ = engine::Tweens::Value(this, startShare, 1.0f, countTime - kCountWait, [self](float t) {
               SkinForm* form = self.Get();
               if (form == nullptr) return;
               // Tells Reset to leave the label alone; the last step, at t = 1, clears it.
               form->IsCountingCoins = t < 1.0f;
               form->currentGold = form->initialGold + static_cast<int64_t>(t * static_cast<float>(form->targetGold - form->initialGold));
               // The float product can be rounded for large sums, so the end value is set exactly.
               if (t >= 1.0f) form->currentGold = form->targetGold;
               if (form->goldLabel != nullptr) form->goldLabel->SetText(std::to_string(form->currentGold));
             })
                 .SetDelay(kCountWait)
                 .SetEase(engine::Ease::Linear)
                 .SetUpdate(true);
}

}  // namespace ricochet
