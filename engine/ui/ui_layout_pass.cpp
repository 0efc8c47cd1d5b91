#include "engine/ui/ui_layout_pass.h"

#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout_group.h"

namespace engine {

void UiLayoutPass::Arrange(Transform* root) {
  if (busy_) {
    // A group that lays out its canvas again from inside the pass: the plain walk, which
    // keeps nothing.
    std::vector<Frame> frames;
    const bool outerRecording = recording_;
    recording_ = false;
    if (Enter(root)) Walk(root, 0, nullptr, frames);
    recording_ = outerRecording;
    return;
  }
  busy_ = true;
  const uint64_t count = GameObject::structureEditCount();
  if (seen_ == count && root_ == root) {
    for (const Step& step : steps_) {
      step.group->ArrangeChildren(*step.rect);
      if (GameObject::structureEditCount() == count) continue;
      // This group changed a tree: on from here as the walk of the whole tree goes.
      seen_ = 0;
      frames_.assign(paths_.begin() + static_cast<std::ptrdiff_t>(step.pathBegin),
                     paths_.begin() + static_cast<std::ptrdiff_t>(step.pathEnd));
      Walk(step.node, step.component + 1, step.rect, frames_);
      break;
    }
    busy_ = false;
    return;
  }
  steps_.clear();
  paths_.clear();
  frames_.clear();
  root_ = root;
  seen_ = 0;
  recording_ = true;
  if (Enter(root)) Walk(root, 0, nullptr, frames_);
  if (recording_ && GameObject::structureEditCount() == count) seen_ = count;
  recording_ = false;
  busy_ = false;
}

bool UiLayoutPass::Enter(Transform* node) { return node->gameObject()->activeInHierarchy(); }

void UiLayoutPass::Walk(Transform* node, size_t first, RectTransform* rect, std::vector<Frame>& frames) {
  RunGroups(node, first, rect, frames);
  frames.push_back({node, 0});
  // Children by index, as they are when each is reached: arranging may switch children
  // on or off.
  while (!frames.empty()) {
    Frame& top = frames.back();
    if (top.nextChild >= top.node->childCount()) {
      frames.pop_back();
      continue;
    }
    Transform* child = top.node->GetChild(top.nextChild++);
    if (!Enter(child)) continue;
    RunGroups(child, 0, nullptr, frames);
    frames.push_back({child, 0});
  }
}

void UiLayoutPass::RunGroups(Transform* node, size_t first, RectTransform* rect, const std::vector<Frame>& frames) {
  GameObject* object = node->gameObject();
  // Most elements hold no layout group: the rectangle is looked up only for one that does.
  for (size_t i = first; i < object->components().size(); ++i) {
    Component* c = object->components()[i].get();
    auto* group = ComponentCast<UiLayoutGroup>(c);
    if (group == nullptr || !c->isActiveAndEnabled()) continue;
    if (rect == nullptr && (rect = object->GetComponent<RectTransform>()) == nullptr) break;
    const uint64_t before = GameObject::structureEditCount();
    if (recording_) {
      steps_.push_back({group, rect, node, i, paths_.size(), paths_.size() + frames.size()});
      paths_.insert(paths_.end(), frames.begin(), frames.end());
    }
    group->ArrangeChildren(*rect);
    if (GameObject::structureEditCount() != before) recording_ = false;
  }
}

}  // namespace engine
