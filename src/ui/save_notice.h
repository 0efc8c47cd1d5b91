#pragma once
// A strip across the top of the first screen telling the player that this session's
// progress will not be kept, and why (the save file cannot be written, opened or used
// now). It sits above every page and menu; a tap closes it.
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace ricochet {

class SaveNotice final : public engine::Component {
 public:
  static constexpr int kSortingOrder = 1100;  // above the host's sponsor card too

  // Shows the notice when the open save store will not keep this session's progress;
  // null when it will.
  static SaveNotice* ShowIfNeeded();

  void Awake() override;
  void SetReason(std::string_view reason);
  const std::string& text() const;
  engine::Button* closeButton() const { return closeButton_; }

 private:
  engine::Text* reason_ = nullptr;
  engine::Button* closeButton_ = nullptr;
};

}  // namespace ricochet
