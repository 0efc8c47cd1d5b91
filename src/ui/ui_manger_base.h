#pragma once
// The page manager's base: the pages by name (AllUIs) and the stack of names of shown
// pages (ShowList, the last on top). A view closes every page shown before it (their
// names stay below it); a dialog opens over what shows; only the top page closes.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/my_ui_config.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_package.h"
#include "ui/page_base.h"

namespace ricochet {

template <typename T>
class UIMangerBase : public engine::Component {
 public:
  // The pages' canvas draws over the 3D scene and over the menu forms, so the transition
  // cover and the gold toast show above the menus too.
  static constexpr int kPagesSortingOrder = 100;

  static T* Instance() { return instance_; }

  std::map<std::string, engine::Ref<PageBase>, std::less<>> AllUIs;
  std::vector<std::string> ShowList;

  void Awake() override {
    instance_ = gameObject()->template GetComponent<T>();
    ShowList.clear();
    Init();
  }
  void OnDestroy() override {
    if (instance_ == static_cast<T*>(this)) instance_ = nullptr;
  }

  virtual void Init() {
    package_ = engine::UiPackage::Load(MyUIConfig::PackagePath());
    // The pages' toolkit root: a canvas of the 720 x 1280 design, matched on the width on
    // screens taller than the design and on the height otherwise.
    engine::GameObject* root = engine::GameObject::Create("UIRoot");
    root->transform()->SetParent(gameObject()->transform(), false);
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kPagesSortingOrder;
    canvas->referenceResolution = {720.0f, 1280.0f};
    const float screenAspect = static_cast<float>(engine::Screen::height()) / std::max(1, engine::Screen::width());
    canvas->matchWidthOrHeight = screenAspect >= 1280.0f / 720.0f ? 0.0f : 1.0f;
    root_ = root;
  }

  // Creates and registers a page of class P under `pageName`; null, changing nothing,
  // when the name is taken.
  template <typename P>
  P* AddUI(std::string_view pageName) {
    if (AllUIs.contains(pageName)) return nullptr;
    P* page = gameObject()->template AddComponent<P>();
    page->SetShowRoot(root_.Get());
    page->SetComponent(pageName, "");
    AllUIs.emplace(std::string(pageName), engine::Ref<PageBase>(page));
    return page;
  }

  template <typename P>
  P* GetUI(std::string_view pageName) const {
    auto found = AllUIs.find(pageName);
    return found != AllUIs.end() ? dynamic_cast<P*>(found->second.Get()) : nullptr;
  }

  void Show(std::string_view pageName) {
    PageBase* page = GetUI<PageBase>(pageName);
    if (page == nullptr) return;
    if (page->IsShowing()) {
      engine::Log::Warning("page.IsShowing: {}", pageName);
      return;
    }
    if (page->GetPageType() == UITYPE::VIEW) {
      // The names stay on the stack, below the new view.
      for (const std::string& shown : std::vector<std::string>(ShowList)) {
        if (PageBase* other = GetUI<PageBase>(shown); other != nullptr && other->IsShowing()) other->Close(nullptr);
      }
    }
    page->Show();
    ShowList.emplace_back(pageName);
  }

  // Closes `pageName` when it is on top; otherwise nothing happens and `onClose` is not
  // called. `isRestoreDialog` has no effect.
  void Close(std::string_view pageName, DelegateDefine::NoParamFunc onClose = nullptr, bool isRestoreDialog = true) {
    (void)isRestoreDialog;
    if (ShowList.empty() || ShowList.back() != pageName) return;
    ShowList.pop_back();
    if (PageBase* page = GetUI<PageBase>(pageName)) page->Close(std::move(onClose));
  }

  // The top name of the stack; "" when it is empty.
  std::string CurrentView() const { return ShowList.empty() ? std::string() : ShowList.back(); }
  std::string LastShowView() const { return CurrentView(); }
  PageBase* GetLastPage() const { return ShowList.empty() ? nullptr : GetUI<PageBase>(ShowList.back()); }

  engine::GameObject* root() const { return root_.Get(); }

 protected:
  const engine::UiPackage* package_ = nullptr;

 private:
  static inline T* instance_ = nullptr;
  engine::Ref<engine::GameObject> root_;
};

}  // namespace ricochet
