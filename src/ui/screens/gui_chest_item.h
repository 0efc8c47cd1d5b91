#pragma once
// One chest of the key chest screen: a touch area over the chest's 3D model, which opens
// its lid when a key opens it, and the reward (gold with its amount, or the skin's icon)
// that rises out of it. The model lives on the form's chest stage; the form hands it in.
#include <functional>
#include <optional>

#include "config/skin_reward_data.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class RawImage;
class Text;
class Transform;
}  // namespace engine

namespace ricochet {

class GUIChestItem final : public engine::Component {
 public:
  static constexpr float kRewardDelay = 0.7f;   // the lid is up by then
  static constexpr float kRewardRise = 80.0f;   // how high the reward hops, canvas units
  static constexpr float kLidOpenDegrees = 112.0f;

  // Set in the template.
  engine::Button* chestButton = nullptr;
  engine::GameObject* rewardItem = nullptr;
  engine::Image* goldIcon = nullptr;
  engine::RawImage* skinIcon = nullptr;
  engine::Text* goldAmount = nullptr;

  // Handed in by the form with the chest's model: the model, the lid (turning about its
  // hinge), the lock on the lid and the sparks.
  void SetChestModel(engine::GameObject* chest);
  engine::GameObject* chestObj() const;
  engine::Transform* chestPart01() const;
  engine::Transform* chestPart02() const;

  void Initialize(int index, std::function<bool(int)> tryOpen);
  // A new visit: the chest shows closed, no reward.
  void Actuate();
  // The visit ends: the lid back in place and the chest hidden.
  void Deactuate();
  void ResetChest();
  void DoGiveRewardEffect(const std::optional<SkinRewardData>& skin, int goldAmount);
  // The press: opens the chest when a key is there to open it.
  void OnChestClick();

  int chestIndex() const { return chestIndex_; }
  bool clicked() const { return clicked_; }
  bool lidOpen() const { return lidOpen_; }

  void Fields(engine::FieldVisitor& v) override;

 private:
  void PlayOpen();
  void PlayStand();
  void KillTweens();

  engine::Ref<engine::GameObject> chestObj_;
  engine::Ref<engine::Transform> chestPart01_;
  engine::Ref<engine::Transform> chestPart02_;
  engine::Ref<engine::ParticleSystem> openFX_;
  engine::Vector3 lidRestPosition_{0.0f};
  engine::Quaternion lidRestRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vector3 lockRestPosition_{0.0f};
  engine::Quaternion lockRestRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vector3 chestRestScale_{1.0f};
  std::function<bool(int)> tryOpen_;
  int chestIndex_ = 0;
  bool clicked_ = false;
  bool lidOpen_ = false;
};

}  // namespace ricochet
