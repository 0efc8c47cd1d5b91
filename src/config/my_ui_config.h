#pragma once
// Settings of the in-game UI package every page is built from.
#include <string>
#include <string_view>
#include <utility>

namespace ricochet {

class MyUIConfig {
 public:
  static constexpr std::string_view packageName = "ZendrikUI";
  static constexpr std::string_view packageFolder = "UI/";  // the package is packageFolder + packageName
  static constexpr std::string_view ShowActionName = "ShowAction";
  static constexpr std::string_view CloseActionName = "CloseAction";

  static std::string PackagePath() { return std::string(packageFolder) + std::string(packageName); }

 void SetUiConfig(std::string name) { uiConfig = std::move(name); }
  const std::string& UiConfig() const { return uiConfig; }

 private:
  // Name of the UI toolkit's settings object in the scene; set by the scene.
  std::string uiConfig;
};

}  // namespace ricochet
