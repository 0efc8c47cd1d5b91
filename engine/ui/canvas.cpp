#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
std::vector<Canvas*> g_canvases;
uint64_t g_enableCounter = 0;
std::optional<UiRect> g_safeArea;
}  // namespace

float Canvas::scaleFactor() const {
  const float w = static_cast<float>(Screen::width()) / std::max(referenceResolution.x, 1.0f);
  const float h = static_cast<float>(Screen::height()) / std::max(referenceResolution.y, 1.0f);
  // Blend in log space, so matching halfway between a wide and a tall screen is fair to both.
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(std::log2(w) * (1.0f - match) + std::log2(h) * match);
}

Vector2 Canvas::size() const {
  return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

Matrix4 Canvas::uiCameraProjection() const {
  const Vector2 s = size();
  return glm::ortho(0.0f, s.x, 0.0f, s.y, -1000.0f, 1000.0f);
}

bool Canvas::isRootCanvas() const {
  // Asked every frame and at every touch; only a change of the trees can change it.
  const uint64_t count = GameObject::structureEditCount();
  if (rootSeen_ != count) {
    Transform* parent = transform()->parent();
    isRoot_ = parent == nullptr || parent->gameObject()->GetComponentInParent<Canvas>() == nullptr;
    rootSeen_ = count;
  }
  return isRoot_;
}

RectTransform* Canvas::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

void Canvas::UpdateLayout() { layout_.Arrange(transform()); }

void Canvas::Rebuild() {
  UpdateLayout();
  drawer_.Draw(*this, drawList_);
}

void Canvas::FillDrawList(UiDrawList& list) { drawer_.Draw(*this, list); }

// After every component's LateUpdate has moved things, and before the renderer's pass:
// the layout now (touches hit what it placed), the geometry when someone reads it.
void Canvas::LateUpdate() {
  if (!isRootCanvas()) return;
  UpdateLayout();
  drawList_.MarkStale(this);
  drawList_.SetOnScreen(true);
}

int Canvas::AddBackListener(std::function<bool()> listener) {
  const int id = nextBackId_++;
  backListeners_.push_back({id, std::move(listener)});
  return id;
}

void Canvas::RemoveBackListener(int id) {
  std::erase_if(backListeners_, [id](const BackListener& l) { return l.id == id; });
}

bool Canvas::HandleBack() {
  // A listener may add or remove listeners while it runs: go by a copy of the ids.
  std::vector<int> ids;
  ids.reserve(backListeners_.size());
  for (auto it = backListeners_.rbegin(); it != backListeners_.rend(); ++it) ids.push_back(it->id);
  for (int id : ids) {
    auto it = std::find_if(backListeners_.begin(), backListeners_.end(), [id](const BackListener& l) { return l.id == id; });
    if (it == backListeners_.end() || !it->fn) continue;
    std::function<bool()> fn = it->fn;
    if (fn()) return true;
  }
  return false;
}

void Canvas::RootCanvasesTopFirst(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : g_canvases) {
    if (c->isRootCanvas()) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
    return a->enableOrder_ > b->enableOrder_;
  });
}

UiRect Canvas::safeArea() {
  if (g_safeArea) return *g_safeArea;
  return {{0.0f, 0.0f}, {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
}
void Canvas::SetSafeArea(const UiRect& screenPixels) { g_safeArea = screenPixels; }
void Canvas::ClearSafeArea() { g_safeArea.reset(); }

void Canvas::Fields(FieldVisitor& v) {
  v.Field("sortingOrder", sortingOrder);
  v.Field("referenceResolution", referenceResolution);
  v.Field("matchWidthOrHeight", matchWidthOrHeight);
}

void Canvas::OnEnable() {
  enableOrder_ = ++g_enableCounter;
  g_canvases.push_back(this);
}

void Canvas::OnDisable() {
  std::erase(g_canvases, this);
  drawList_.SetOnScreen(false);
}

REGISTER_COMPONENT(Canvas);

}  // namespace engine
