/*
 * Tips a physics board over and stands it up again. The board's local pose is captured once, by
 * whichever of Init or ResetToy first finds the body, and ResetToy puts it back there and holds it
 * kinematic until EnableToy lets it go.
 */
#include "objects/bill_board.h"

#include "engine/core/component_registry.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace ricochet {

REGISTER_COMPONENT(BillBoard);

void BillBoard::Init() {
  ToyRoot::Init();
  InitPos();
}

void BillBoard::InitPos() {
  // A second capture could record the tipped-over pose as the starting one.
  if (isInit) return;
  engine::Rigidbody* board = OwnRigidbody();
  if (board == nullptr) return;
  beginPos = board->transform()->localPosition();
  beginAngle = board->transform()->localEulerAngles();
  isInit = true;
}

void BillBoard::CopyStateFrom(const engine::Component& original) {
  const auto* board = dynamic_cast<const BillBoard*>(&original);
  // An original that has captured nothing is ignored, which leaves the copy to capture its own
  // pose in InitPos.
  if (board == nullptr || !board->isInit) return;
  beginPos = board->beginPos;
  beginAngle = board->beginAngle;
  isInit = true;
}

void BillBoard::ResetToy() {
  ToyRoot::ResetToy();
  InitPos();
  engine::Rigidbody* board = OwnRigidbody();
  if (board == nullptr) return;
  board->transform()->SetLocalPosition(beginPos);
  board->transform()->SetLocalEulerAngles(beginAngle);
  board->SetIsKinematic(true);
}

void BillBoard::EnableToy() {
  ToyRoot::EnableToy();
  engine::Rigidbody* board = OwnRigidbody();
  if (board == nullptr) return;
  // Must come before the spin, since velocity does not drive a kinematic body.
  board->SetIsKinematic(false);
  board->SetAngularVelocity(transform()->right() * kTipSpeed);
}

}  // namespace ricochet
