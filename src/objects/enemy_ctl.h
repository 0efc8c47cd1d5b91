#pragma once
// An enemy or a hostage. Its death is reported to the game flow; an enemy may carry a
// collectable key shown over its head.
#include "objects/person.h"

namespace ricochet {

class EnemyCtl : public Person {
 public:
  bool isHostage = false;               // configured
  // A hostage's outline takes the enemies' profile in this warning colour, so the aim shows
  // at a glance that the shot would hit someone to be saved (configured).
  engine::Color hostageOutlineColor{1.0f, 0.22f, 0.1f, 1.0f};
  float hostageOutlineWidth = 0.07f;  // at least this wide (configured)
  engine::Ref<engine::GameObject> keyObj;  // key model over the head (configured; may be absent)
  bool carryKey = false;                // from the record
  int keyID = 0;                        // which key it carries (configured)
  bool currentLevelCarryKey = false;    // the key is shown and is collected on death

  void Fields(engine::FieldVisitor& v) override;
  void Init() override;
  // info is a LevelEnemyItemInfo.
  void Reset(const LevelItemInfo& info) override;
  // A hostage no longer breaks once the level is decided.
  bool EnableCrash(const engine::Vector3& hitPos, float strength) override;
  void OnDie() override;
  std::string_view KindName() const override { return isHostage ? "hostage" : "enemy"; }
  // A hard knock (not from pieces or thrown projectiles) breaks the character.
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  // An enemy outlines the parts of its model on layer 9; a hostage its whole model in the
  // warning colour.
  void AttachHighlighter() override;
};

}  // namespace ricochet
