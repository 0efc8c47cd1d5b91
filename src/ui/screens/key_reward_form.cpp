/*
 * Draws the chest screen for logic that lives elsewhere. The first valid OnOpen builds the chests
 * and their 3D stage, and later ones reuse them and reset buttons, icons and key row. Key changes
 * and rewards come in through the two listeners, which switch the buttons, play the chest's
 * effect, launch coins and start the gold count. Update keeps the models under their cells and
 * advances that count. A video request goes out from the free key button and returns through the
 * complete or skip callback. OnClose puts everything down before it calls the flow's listener, and
 * OnDestroy releases the stage.
 */
#include "ui/screens/key_reward_form.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "engine/core/camera.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/render_texture.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/tween.h"
#include "engine/resources/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/screen_targets.h"
#include "platform/platform.h"
#include "progress/player_data.h"
#include "ui/form_names.h"
#include "ui/screens/gui_chest_item.h"
#include "ui/screens/skin_icon.h"
#include "ui/ui_component.h"

namespace ricochet {

REGISTER_COMPONENT(KeyRewardForm);

namespace {
constexpr int kClickSound = 202;
constexpr int kVideoStartEvent = 613;
constexpr int kVideoCompleteEvent = 614;
constexpr int kVideoKeys = 3;
constexpr const char* kChestModel = "Chest/Chest";
// Far above every level, so the game's camera never sees the stage.
const engine::Vector3 kStagePosition{0.0f, 5000.0f, 0.0f};
constexpr float kChestScale = 1.45f;
// The models lean back a little and turn aside, so the lid and one side show.
const engine::Vector3 kChestPose{-22.0f, -18.0f, 0.0f};
constexpr float kChestCentreHeight = 0.45f;  // the model's middle above its origin, at scale 1

// `rect`'s own point `local` in the own space of `into` (both under one canvas).
engine::Vector2 PointIn(const engine::RectTransform& into, const engine::RectTransform& rect, const engine::Vector2& local) {
  // Goes up to the canvas and down again, so parents in between do not matter. With `into` moved
  // by (100, 0) and `rect` by (300, 50), both unscaled, the point (0, 0) becomes (200, 50).
  return into.localToCanvas().Inverse().Apply(rect.localToCanvas().Apply(local));
}
}  // namespace

void KeyRewardForm::Fields(engine::FieldVisitor& v) {
  MenuForm::Fields(v);
  v.Field("goldLabel", goldLabel);
  v.Field("goldIconTarget", goldIconTarget);
  v.Field("goldFlyOff", goldFlyOff);
  v.Field("skinIcon", skinIcon);
  v.Field("goldIcon", goldIcon);
  v.Field("chestTemplate", chestTemplate);
  v.Field("gridLayoutGroup", gridLayoutGroup);
  v.Field("chestPicture", chestPicture);
  v.Field("keys", keys);
  v.Field("keyImages", keyImages);
  v.Field("freeKeyADButton", freeKeyADButton);
  v.Field("waitAD", waitAD);
  v.Field("noThanksButton", noThanksButton);
  v.Field("nextButton", nextButton);
}

void KeyRewardForm::Init(const std::string& uiFormAssetName) {
  MenuForm::Init(uiFormAssetName);
  if (freeKeyADButton != nullptr) freeKeyADButton->onClick.Set([this] { OnFreeKeyButtonClick(); });
  if (noThanksButton != nullptr) noThanksButton->onClick.Set([this] { OnClickBackBtn(); });
  if (nextButton != nullptr) nextButton->onClick.Set([this] { OnClickBackBtn(); });
}

void KeyRewardForm::NameTargets(ScreenTargets& targets) const {
  // The names follow the list's order, "chest0" to "chest8". Before the chests are built the list
  // is empty and no chest is named.
  for (size_t i = 0; i < chestLists_.size(); ++i) {
    targets.RegisterField(UIFormAssetName(), "chest" + std::to_string(i), chestLists_[i]->gameObject());
  }
  if (freeKeyADButton != nullptr) targets.RegisterField(UIFormAssetName(), "freeKeyADButton", freeKeyADButton->gameObject());
  if (noThanksButton != nullptr) targets.RegisterField(UIFormAssetName(), "noThanksButton", noThanksButton->gameObject());
  if (nextButton != nullptr) targets.RegisterField(UIFormAssetName(), "nextButton", nextButton->gameObject());
}

engine::Camera* KeyRewardForm::stageCamera() const { return stageCamera_.Get(); }

void KeyRewardForm::BuildChests(const KeyRewardData& data) {
  // Leaves the list empty, so the next OnOpen tries to build again.
  if (chestTemplate == nullptr || gridLayoutGroup == nullptr) {
    engine::Log::Error("init page error: KeyRewardForm has no chest template");
    return;
  }
  // The template itself serves as chest 0 and is copied for the other eight, each then initialized
  // with its own index. A chest's place in the list equals its index, which GiveRewardListener
  // relies on to find it.
  chestTemplate->Initialize(0, data.tryOpenChest);
  chestLists_.push_back(chestTemplate);
  for (int i = 1; i < kChests; ++i) {
    engine::GameObject* copy = engine::Instantiate(chestTemplate->gameObject(), gridLayoutGroup);
    copy->SetName("Chest" + std::to_string(i));
    copy->transform()->SetLocalScale(engine::Vector3(1.0f));
    auto* chest = copy->GetComponent<GUIChestItem>();
    chest->Initialize(i, data.tryOpenChest);
    chestLists_.push_back(chest);
  }
  // The stage: one camera over nine models, drawn into the picture behind the grid.
  engine::GameObject* stage = engine::GameObject::Create("KeyChestStage");
  stage->transform()->SetPosition(kStagePosition);
  stage_ = stage;
  engine::GameObject* cameraObject = engine::GameObject::Create("ChestCamera");
  cameraObject->transform()->SetParent(stage->transform(), false);
  cameraObject->transform()->SetLocalPosition({0.0f, 0.0f, -20.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographic = true;
  // Only the stage's layer is drawn, so a model that is not moved to that layer below would not
  // appear in the picture.
  camera->cullingMask = 1u << kStageLayer;
  // Cleared to zero alpha, so the picture stays see-through around the chests.
  camera->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = 60.0f;
  // The target has the picture's shape, so the view is not stretched.
  auto* picture = chestPicture != nullptr ? chestPicture->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  // Without a picture, or while its width is still zero, the target is square, which also avoids a
  // division by zero. A picture 1000 wide and 1500 high gives 1024 by 1536 pixels.
  const float aspect = picture != nullptr && picture->rect().width() > 0.0f ? picture->rect().height() / picture->rect().width() : 1.0f;
  stageTarget_ = engine::RenderTexture::Create(kStagePixels, static_cast<int>(static_cast<float>(kStagePixels) * aspect + 0.5f));
  camera->targetTexture = stageTarget_;
  stageCamera_ = camera;
  for (GUIChestItem* chest : chestLists_) {
    engine::GameObject* model = engine::Instantiate(kChestModel, stage);
    // A chest whose model cannot be made stays in the list and works as a button; the placing
    // below passes over it.
    if (model == nullptr) continue;
    model->SetLayerRecursively(kStageLayer);
    model->transform()->SetLocalScale(engine::Vector3(kChestScale));
    model->transform()->SetLocalEulerAngles(kChestPose);
    chest->SetChestModel(model);
  }
  if (chestPicture != nullptr) chestPicture->ShowRenderTarget(stageTarget_);
}

// Each model stands under its button: the picture spans the camera's view, one world unit
// per 100 canvas units.
void KeyRewardForm::PlaceChestModels() {
  if (chestPicture == nullptr || stageCamera_ == nullptr) return;
  auto* picture = chestPicture->gameObject()->GetComponent<engine::RectTransform>();
  if (picture == nullptr) return;
  const engine::UiRect box = picture->rect();
  // The orthographic size is half the view's height: a picture 1200 units high needs 6 world
  // units.
  stageCamera_->orthographicSize = box.height() * 0.5f / kCanvasUnitsPerMetre;
  for (GUIChestItem* chest : chestLists_) {
    engine::GameObject* model = chest->chestObj();
    auto* cell = chest->gameObject()->GetComponent<engine::RectTransform>();
    if (model == nullptr || cell == nullptr) continue;
    // Measured from the picture's middle, because the camera looks straight at the stage's origin.
    // A cell 250 right of and 300 above the middle gives x 2.5 and y 3 - 0.45 * 1.45 = 2.3475; the
    // subtraction puts the model's middle, not its origin, on the cell.
    const engine::Vector2 at = PointIn(*picture, *cell, cell->rect().center()) - box.center();
    model->transform()->SetLocalPosition(
        {at.x / kCanvasUnitsPerMetre, at.y / kCanvasUnitsPerMetre - kChestCentreHeight * kChestScale, 0.0f});
  }
}

void KeyRewardForm::OnOpen(const std::any& userData, bool immediately) {
  MenuForm::OnOpen(userData, immediately);
  const auto* data = std::any_cast<KeyRewardData>(&userData);
  if (data == nullptr) {
    engine::Log::Error("init page error: KeyRewardForm opened without its chest data");
    return;
  }
  if (goldLabel != nullptr && playerData != nullptr) goldLabel->SetText(std::to_string(playerData->gold()));
  // Comes before the steps below, which go through the chest list and the stage.
  if (chestLists_.empty()) BuildChests(*data);
  onCloseListener = data->onCloseEvent;
  if (skinIcon != nullptr) {
    // The skin icon and the gold icon exclude each other: the best reward is either a skin or
    // gold.
    skinIcon->gameObject()->SetActive(data->bestSkinReward.has_value());
    if (data->bestSkinReward) skinIcon->texture = SkinIconTexture(data->bestSkinReward->skin_id);
  }
  if (goldIcon != nullptr) goldIcon->gameObject()->SetActive(!data->bestSkinReward);
  if (stage_ != nullptr) stage_->SetActive(true);
  for (GUIChestItem* chest : chestLists_) chest->Actuate();
  PlaceChestModels();
  ShowKeyImages(playerData != nullptr ? playerData->key() : 0);
  if (keys != nullptr) {
    // A fade left over from the last visit would go on pulling the row's alpha away from 1.
    engine::Tweens::Kill(keys);
    keys->alpha = 1.0f;
    keys->gameObject()->SetActive(true);
  }
  // All three start hidden; OnKeyValueChangeListener brings them out when the keys are spent.
  for (engine::Button* button : {freeKeyADButton, noThanksButton, nextButton}) {
    if (button != nullptr) button->gameObject()->SetActive(false);
  }
  IsCountingCoins_ = false;
  // Zero means not registered, so opening twice without a close adds no second listener.
  if (videoReadyListener_ == 0) {
    videoReadyListener_ = Platform::onVideoAdsReadyEvent.Add([this] {
      if (freeKeyADButton != nullptr) freeKeyADButton->SetInteractable(true);
      if (waitAD != nullptr) waitAD->SetActive(false);
    });
  }
}

void KeyRewardForm::OnClose(const std::any& userData, bool immediately) {
  MenuForm::OnClose(userData, immediately);
  if (videoReadyListener_ != 0) {
    // The listener captures this form, so it must not outlive the time the form is open.
    Platform::onVideoAdsReadyEvent.Remove(videoReadyListener_);
    videoReadyListener_ = 0;
  }
  // Otherwise the delayed call could still show the no-thanks button after the form has closed.
  noThankHandle.Cancel();
  for (GUIChestItem* chest : chestLists_) chest->Deactuate();
  if (stage_ != nullptr) stage_->SetActive(false);
  // Copied: the game flow may open the form again from inside the callback.
  std::function<void()> listener = onCloseListener;
  // Comes last, so that a form opened again from inside the callback is not switched off by the
  // rest of this close.
  if (listener) listener();
}

void KeyRewardForm::OnDestroy() {
  // Repeats the removal in OnClose for a form destroyed while still open.
  if (videoReadyListener_ != 0) Platform::onVideoAdsReadyEvent.Remove(videoReadyListener_);
  videoReadyListener_ = 0;
  if (stage_ != nullptr) engine::Destroy(stage_.Get());
  // Released after the stage is destroyed, since the stage's camera draws into it.
  if (stageTarget_ != 0) engine::RenderTexture::Release(stageTarget_);
  stageTarget_ = 0;
}

void KeyRewardForm::ShowKeyImages(int count) {
  for (int i = 0; i < static_cast<int>(keyImages.size()); ++i) {
    // A count of 2 shows images 0 and 1; zero or less hides the whole row, and a count beyond the
    // row shows all of it.
    if (keyImages[static_cast<size_t>(i)] != nullptr) keyImages[static_cast<size_t>(i)]->gameObject()->SetActive(i < count);
  }
}

void KeyRewardForm::FadeKeyRow(float to) {
  if (keys == nullptr) return;
  // An opposite fade may still be running, and both would write the same alpha.
  engine::Tweens::Kill(keys);
  engine::CanvasGroup* group = keys;
  engine::Tweens::Float(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, kKeyRowFadeSeconds)
      .SetUpdate(true);
}

void KeyRewardForm::OnKeyValueChangeListener(int keyCount, int chestOpenCount) {
  // While keys remain only the key images change. With none left, all nine chests open leaves just
  // the next button; with three open, say, the video button shows now and the no-thanks button
  // after the delay. The handle lets OnClose and a watched video cancel that delay.
  if (keyCount <= 0) {
    FadeKeyRow(0.0f);
    if (chestOpenCount >= kChests) {
      if (nextButton != nullptr) nextButton->gameObject()->SetActive(true);
    } else {
      if (freeKeyADButton != nullptr) freeKeyADButton->gameObject()->SetActive(true);
      RefreshVideoButton();
      engine::Engine::Current().delayedCalls().Schedule(kNoThanksDelay, [this] {
        if (noThanksButton != nullptr) noThanksButton->gameObject()->SetActive(true);
      }, &noThankHandle);
    }
  }
  ShowKeyImages(keyCount);
}

void KeyRewardForm::GiveRewardListener(int chestIndex, const std::optional<SkinRewardData>& skin, int currentGold,
                                       int goldAmount) {
  // Also drops rewards that arrive before the chests are built, when the list is empty.
  if (chestIndex < 0 || chestIndex >= static_cast<int>(chestLists_.size())) return;
  GUIChestItem* chest = chestLists_[static_cast<size_t>(chestIndex)];
  chest->DoGiveRewardEffect(skin, goldAmount);
  // A skin brings no gold, so neither coins nor the counter move.
  if (skin) return;
  FlyCoins(*chest, goldAmount);
  const int coins = goldAmount / kGoldPerCoin;
  // The duration grows with the number of coins: 800 gold makes 100 coins and 0.02 * 99 + 0.6 =
  // 2.58 seconds. The sum is widened first, so a large balance does not overflow an int.
  StartCounting(currentGold, static_cast<int64_t>(currentGold) + goldAmount, delayBetweenCoinFly * static_cast<float>(coins - 1) + 0.6f);
}

void KeyRewardForm::FlyCoins(const GUIChestItem& chest, int goldAmount) {
  engine::RectTransform* form = cachedRectTransform();
  auto* cell = chest.gameObject()->GetComponent<engine::RectTransform>();
  if (goldFlyOff == nullptr || form == nullptr || cell == nullptr) return;
  const engine::Vector2 from = PointIn(*form, *cell, cell->rect().center());
  const engine::Vector2 to =
      goldIconTarget != nullptr ? PointIn(*form, *goldIconTarget, goldIconTarget->rect().center()) : engine::Vector2(0.0f);
  // Whole coins only: 20 gold sends 2 coins, and less than 8 sends none, while the counter still
  // rises by the full amount.
  const int coins = goldAmount / kGoldPerCoin;
  for (int i = 0; i < coins; ++i) {
    engine::GameObject* coin = engine::Instantiate(goldFlyOff, gameObject());
    coin->SetActive(true);
    engine::Transform* t = coin->transform();
    engine::Random& random = engine::Random::Shared();
    // Scattered by up to 100 units each way, so the burst does not leave from a single point.
    t->SetLocalPosition({from.x + static_cast<float>(random.Range(-100, 100)), from.y + static_cast<float>(random.Range(-100, 100)), -260.0f});
    t->SetLocalScale(engine::Vector3(0.0f));
    // Each coin runs 0.6 seconds from its start: 0.3 growing, then 0.3 flying, with the shrink
    // over the flight's second half. The first starts at 1.0 and lands at 1.6, just when the
    // counter's wait ends; the eleventh starts at 1.2.
    const float start = chestAnimationDelay + static_cast<float>(i) * delayBetweenCoinFly;
    // Counted when created, so coins still waiting for their delay are included.
    ++flyingCoins_;
    engine::Tweens::Scale(t, 1.0f, 0.3f).SetDelay(start).SetEase(engine::Ease::OutBack).SetUpdate(true);
    engine::Tweens::LocalMove(t, {to.x, to.y, -260.0f}, 0.3f)
        .SetDelay(start + 0.3f)
        .SetEase(engine::Ease::InQuad)
        .SetUpdate(true)
        .OnComplete([this, coin] {
          --flyingCoins_;
          engine::Destroy(coin);
          ShakeGold();
        });
    engine::Tweens::Scale(t, 0.2f, 0.15f).SetDelay(start + 0.45f).SetUpdate(true);
  }
}

void KeyRewardForm::ShakeGold() {
  if (goldIconTarget == nullptr) return;
  engine::Transform* icon = goldIconTarget->transform();
  // Coins land 0.02 seconds apart and a punch lasts 0.2, so without this the punches would pile up
  // on the icon's scale.
  engine::Tweens::Kill(icon, true);
  engine::Tweens::PunchScale(icon, engine::Vector3(0.25f), 0.2f, 5).SetUpdate(true);
}

void KeyRewardForm::StartCounting(int64_t from, int64_t to, float duration) {
  initialGold = from;
  currentGold = from;
  targetGold = to;
  // Update divides by this, so it is kept above zero.
  countTime = std::max(duration, 1e-3f);
  // A new reward replaces a count still running: the start, the target and the clock are all set
  // afresh.
  countInitialTime = engine::Time::realtimeSinceStartup();
  IsCountingCoins_ = true;
}

void KeyRewardForm::Update() {
  PlaceChestModels();
  if (!IsCountingCoins_) return;
  const float elapsed = engine::Time::realtimeSinceStartup() - countInitialTime;
  if (elapsed < kCountWaitSeconds) return;
  // The time since the counting was asked for, wait included: short bursts jump to the total.
  const float t = std::min(1.0f, elapsed / countTime);
  // From 100 to 900 over 2.58 seconds, the first value shown, at 1.6 seconds, is t = 0.62 and so
  // 596. At the end the target is copied directly, because the float product can miss a large
  // total.
  currentGold = initialGold + static_cast<int64_t>(t * static_cast<float>(targetGold - initialGold));
  if (t >= 1.0f) {
    currentGold = targetGold;
    IsCountingCoins_ = false;
  }
  if (goldLabel != nullptr) goldLabel->SetText(std::to_string(currentGold));
}

void KeyRewardForm::RefreshVideoButton() {
  // The button and the waiting sign are opposites. This reads the state at one moment; the
  // listener added in OnOpen handles a video that becomes ready later.
  const bool ready = Platform::isVideoAdsReady();
  if (freeKeyADButton != nullptr) freeKeyADButton->SetInteractable(ready);
  if (waitAD != nullptr) waitAD->SetActive(!ready);
}

void KeyRewardForm::OnFreeKeyButtonClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(kClickSound);
  // Asked again at the click, since a video ready at the last refresh may be gone by now.
  if (!Platform::isVideoAdsReady()) {
    RefreshVideoButton();
    return;
  }
  Platform::flurryLogEventMap(kVideoStartEvent);
  // Set before the video is asked for, so a callback that comes straight from inside that call
  // already finds it.
  videoRequested_ = true;
  Platform::showVideoAds([this] { OnVideoComplete(); }, [this] { OnVideoSkip(); });
}

void KeyRewardForm::OnVideoComplete() {
  // The host reports the close of every video, a skipped one too (after its skip), and
  // keeps our callback after use: only our own video watched to the end brings keys.
  const bool watched = videoRequested_ && !Platform::isVideoAdsSkiped;
  // Cleared right after it is read, so a second report for the same video counts as not watched
  // and brings no more keys.
  videoRequested_ = false;
  RefreshVideoButton();
  if (!watched) return;
  Platform::flurryLogEventMap(kVideoCompleteEvent);
  FadeKeyRow(1.0f);
  // Sets the count rather than adding to it.
  if (playerData != nullptr) playerData->SetKey(kVideoKeys);
  ShowKeyImages(kVideoKeys);
  if (freeKeyADButton != nullptr) freeKeyADButton->gameObject()->SetActive(false);
  if (noThanksButton != nullptr) noThanksButton->gameObject()->SetActive(false);
  // A video that ends before the three seconds are up would otherwise be followed by the no-thanks
  // button appearing while there are keys to spend.
  noThankHandle.Cancel();
}

void KeyRewardForm::OnVideoSkip() {
  // The close reported after this skip then finds no request and gives nothing.
  videoRequested_ = false;
  RefreshVideoButton();
}

void KeyRewardForm::OnClickBackBtn() {
  // While the lock is set a click is dropped whole, without sound or close.
  if (mLockFlag) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(kClickSound);
  if (UIComponent* ui = UIComponent::instance) ui->CloseUIForm(UIFormName::KeyRewardForm, {}, true);
}

}  // namespace ricochet
