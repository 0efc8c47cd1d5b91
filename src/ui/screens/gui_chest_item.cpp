/*
 * Drives one chest from press to reward. The form hands in the 3D model and a callback that
 * decides whether the chest may open; a granted press plays the lock, lid and spark animation, and
 * DoGiveRewardEffect then lifts the gold or skin out. Actuate and Deactuate frame a visit, and
 * both go through ResetChest, which puts the model back to the pose recorded in SetChestModel.
 * That pose is read when the model arrives, so the model has to be handed in closed.
 */
#include "ui/screens/gui_chest_item.h"

#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/tween.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "ui/screens/skin_icon.h"

namespace ricochet {

REGISTER_COMPONENT(GUIChestItem);

void GUIChestItem::Fields(engine::FieldVisitor& v) {
  v.Field("chestButton", chestButton);
  v.Field("rewardItem", rewardItem);
  v.Field("goldIcon", goldIcon);
  v.Field("skinIcon", skinIcon);
  v.Field("goldAmount", goldAmount);
}

// The old parts are cleared first, so a model lacking a lid, lock or sparks does not leave this
// item moving those of the chest before it. Passing null detaches the model.
void GUIChestItem::SetChestModel(engine::GameObject* chest) {
  chestObj_ = chest;
  chestPart01_ = nullptr;
  chestPart02_ = nullptr;
  openFX_ = nullptr;
  if (chest == nullptr) return;
  engine::Transform* root = chest->transform();
  chestRestScale_ = root->localScale();
  if (engine::Transform* lid = root->Find("Lid")) {
    chestPart01_ = lid;
    lidRestPosition_ = lid->localPosition();
    lidRestRotation_ = lid->localRotation();
  }
  // The lock is a child of the lid and swings with it; its own rest pose is local to the lid.
  if (engine::Transform* lock = root->Find("Lid/Lock")) {
    chestPart02_ = lock;
    lockRestPosition_ = lock->localPosition();
    lockRestRotation_ = lock->localRotation();
  }
  if (engine::Transform* fx = root->Find("OpenFX")) openFX_ = fx->gameObject()->GetComponent<engine::ParticleSystem>();
}

engine::GameObject* GUIChestItem::chestObj() const { return chestObj_.Get(); }
engine::Transform* GUIChestItem::chestPart01() const { return chestPart01_.Get(); }
engine::Transform* GUIChestItem::chestPart02() const { return chestPart02_.Get(); }

// The callback gets the chest's index and returns whether it may open. Until it is set, presses do
// nothing.
void GUIChestItem::Initialize(int index, std::function<bool(int)> tryOpen) {
  chestIndex_ = index;
  tryOpen_ = std::move(tryOpen);
  if (chestButton != nullptr) chestButton->onClick.Set([this] { OnChestClick(); });
}

// Clearing the clicked flag is what lets the chest be pressed again on a new visit.
void GUIChestItem::Actuate() {
  ResetChest();
  if (chestObj_ != nullptr) chestObj_->SetActive(true);
  if (rewardItem != nullptr) rewardItem->SetActive(false);
  clicked_ = false;
}

void GUIChestItem::Deactuate() {
  ResetChest();
  if (chestObj_ != nullptr) chestObj_->SetActive(false);
}

void GUIChestItem::KillTweens() {
  if (chestObj_ != nullptr) engine::Tweens::Kill(chestObj_->transform());
  if (chestPart01_ != nullptr) engine::Tweens::Kill(chestPart01_.Get());
  if (chestPart02_ != nullptr) engine::Tweens::Kill(chestPart02_.Get());
  if (rewardItem != nullptr) engine::Tweens::Kill(rewardItem->transform());
}

// The tweens are stopped before the pose is restored, since a running one would write over the
// restored values on its next step.
void GUIChestItem::ResetChest() {
  KillTweens();
  lidOpen_ = false;
  if (chestObj_ != nullptr) chestObj_->transform()->SetLocalScale(chestRestScale_);
  if (chestPart01_ != nullptr) {
    chestPart01_->SetLocalPosition(lidRestPosition_);
    chestPart01_->SetLocalRotation(lidRestRotation_);
  }
  if (chestPart02_ != nullptr) {
    chestPart02_->SetLocalPosition(lockRestPosition_);
    chestPart02_->SetLocalRotation(lockRestRotation_);
  }
  if (openFX_ != nullptr) openFX_->Stop();
}

// The flag is set only after the callback agrees, so a refused press can be repeated, while an
// opened chest does not ask again.
void GUIChestItem::OnChestClick() {
  if (clicked_ || !tryOpen_) return;
  if (!tryOpen_(chestIndex_)) return;  // no key left: the chest stays shut
  clicked_ = true;
  PlayOpen();
}

// The chest jolts, the lock springs and the lid swings back on its hinge as the sparks
// fly; all in real time, so a slowed level behind the screen does not slow it.
void GUIChestItem::PlayOpen() {
  lidOpen_ = true;
  if (chestObj_ != nullptr) {
    engine::Tweens::PunchScale(chestObj_->transform(), engine::Vector3(0.12f), 0.3f, 6).SetUpdate(true);
  }
  if (chestPart02_ != nullptr) {
    engine::Tweens::PunchRotation(chestPart02_.Get(), {0.0f, 0.0f, 25.0f}, 0.25f, 8).SetUpdate(true);
  }
  if (chestPart01_ != nullptr) {
    // The target is the recorded rest rotation plus 112 degrees about x, so it does not depend on
    // where the lid is now. The swing starts at 0.2 s and ends at 0.6 s, before the reward appears
    // at 0.7 s.
    const engine::Vector3 open = engine::RotationToEuler(lidRestRotation_) + engine::Vector3(kLidOpenDegrees, 0.0f, 0.0f);
    engine::Tweens::LocalRotate(chestPart01_.Get(), open, 0.4f).SetDelay(0.2f).SetEase(engine::Ease::OutBack).SetUpdate(true);
  }
  if (openFX_ != nullptr) {
    // This tween changes nothing and serves as a 0.3 s timer for the sparks. The callback holds
    // its own Ref and tests it, as the effect may be gone by then.
    engine::Tweens::Value(this, 0.0f, 1.0f, 0.3f, [](float) {})
        .SetUpdate(true)
        .OnComplete([fx = openFX_] {
          if (fx != nullptr) fx->Play();
        });
  }
}

// The chest settles once its reward stands over it.
void GUIChestItem::PlayStand() {
  if (chestObj_ != nullptr) {
    engine::Tweens::PunchScale(chestObj_->transform(), engine::Vector3(0.0f, -0.06f, 0.0f), 0.25f, 4).SetUpdate(true);
  }
}

// Shows either the skin icon or the gold icon with its amount, depending on whether a skin is
// given.
void GUIChestItem::DoGiveRewardEffect(const std::optional<SkinRewardData>& skin, int goldAmount) {
  if (goldIcon != nullptr) goldIcon->gameObject()->SetActive(!skin);
  if (this->goldAmount != nullptr) {
    this->goldAmount->gameObject()->SetActive(!skin);
    this->goldAmount->SetText(std::to_string(goldAmount));
  }
  if (skinIcon != nullptr) {
    skinIcon->gameObject()->SetActive(skin.has_value());
    if (skin) skinIcon->texture = SkinIconTexture(skin->skin_id);
  }
  if (rewardItem == nullptr) return;
  engine::Transform* reward = rewardItem->transform();
  // Leftover tweens from an earlier reward are stopped before the start pose is set, so they
  // cannot disturb it. The reward starts at scale 0, which keeps it unseen through the delay.
  engine::Tweens::Kill(reward);
  rewardItem->SetActive(true);
  reward->SetLocalScale(engine::Vector3(0.0f));
  reward->SetLocalPosition({0.0f, 0.0f, reward->localPosition().z});
  engine::Tweens::Scale(reward, 1.0f, 0.3f).SetDelay(kRewardDelay).SetEase(engine::Ease::OutBack).SetUpdate(true);
  // The hop shares the delay with the growth: up from 0.7 to 0.8 s, down until 1.0 s, just as the
  // scale reaches full size. The chest settles only after the landing.
  engine::Tweens::LocalMoveY(reward, kRewardRise, 0.1f)
      .SetDelay(kRewardDelay)
      .SetEase(engine::Ease::OutQuad)
      .SetUpdate(true)
      .OnComplete([this, reward] {
        engine::Tweens::LocalMoveY(reward, 0.0f, 0.2f).SetEase(engine::Ease::InQuad).SetUpdate(true).OnComplete([this] {
          PlayStand();
        });
      });
}

}  // namespace ricochet
