#pragma once
// What the desktop host puts on the screen, drawn with the UI toolkit on a canvas above
// every other: the sponsor card of a video or interstitial (headline, countdown, progress
// bar, close button) and the banner strip. It only shows the host's state each frame; the
// card's countdown and what closing means live in the host and its SponsorCard. The
// card's backdrop covers the screen, so touches do not reach the game under it.
#include "engine/core/component.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace ricochet {

class DesktopHostView final : public engine::Component {
 public:
  static constexpr int kSortingOrder = 1000;  // above the pages and the menus

  void Awake() override;
  void Update() override;

  engine::GameObject* cardRoot() const { return card_; }
  engine::Button* closeButton() const { return closeButton_; }
  bool cardShowing() const;
  bool bannerShowing() const;

 private:
  void Build();

  engine::Canvas* canvas_ = nullptr;
  engine::GameObject* card_ = nullptr;
  engine::Text* sponsored_ = nullptr;
  engine::Text* headline_ = nullptr;
  engine::Text* line_ = nullptr;
  engine::Text* countdown_ = nullptr;
  engine::Text* hint_ = nullptr;
  engine::RectTransform* barFill_ = nullptr;
  engine::Button* closeButton_ = nullptr;
  engine::GameObject* banner_ = nullptr;
  engine::RectTransform* bannerRect_ = nullptr;
};

}  // namespace ricochet
