#pragma once
// The short toast that says why a purchase cannot be made: shown, then given its text
// with Reset, it closes itself 1.5 s after the last Reset.
#include <string_view>

#include "ui/page_base.h"

namespace engine {
class Text;
}

namespace ricochet {

class MoreCoinsView final : public View {
 public:
  static constexpr float kShowSeconds = 1.5f;

  float remainDuration = 0.0f;  // seconds left before the toast closes itself

  void InitItems() override;
  void Update() override;
  // Shows `text` for 1.5 s; a second Reset while it shows starts the time again.
  void Reset(std::string_view text);

  engine::Text* titleLabel() const { return titleLabel_; }

 private:
  engine::Text* titleLabel_ = nullptr;
};

}  // namespace ricochet
