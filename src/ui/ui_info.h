#pragma once
// The names of the in-game pages; each is also the name of the page's component in the
// UI package. The gold toast's page is "MoreCoins", not its class name.
#include <functional>
#include <string_view>

namespace ricochet {

struct UIInfo {
  static constexpr std::string_view GameView = "GameView";
  static constexpr std::string_view FlashPageView = "FlashPageView";
  static constexpr std::string_view FinishView = "FinishView";
  static constexpr std::string_view GetSkinDialog = "GetSkinDialog";
  static constexpr std::string_view TutorialView = "TutorialView";
  static constexpr std::string_view MoreCoinsView = "MoreCoins";
  static constexpr std::string_view RateView = "RateView";
};

struct DelegateDefine {
  // The callback of a page's close: no arguments, no result.
  using NoParamFunc = std::function<void()>;
};

}  // namespace ricochet
