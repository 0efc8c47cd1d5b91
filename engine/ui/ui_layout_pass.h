#pragma once
// A canvas's layout pass: from the top of its tree down, every live layout group of an
// active element places that element's children. Finding the groups means looking at
// every element and component of the tree each frame, while the trees rarely change: the
// pass keeps the groups it met, with where it met them, and while no tree has changed
// (`GameObject::structureEditCount()`) it runs those alone, in the same order. When a
// group switches elements on or off, or moves them, the pass goes on from that group
// exactly as the walk of the whole tree would.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class RectTransform;
class Transform;
class UiLayoutGroup;

class UiLayoutPass {
 public:
  void Arrange(Transform* root);

 private:
  // A node on the way down: the element and the index of the next child to visit.
  struct Frame {
    Transform* node;
    int nextChild;
  };
  // One group the walk ran: on which element, as which of its components, and the
  // walk's frames (the elements above it) at that moment, in `paths_`.
  struct Step {
    UiLayoutGroup* group;
    RectTransform* rect;
    Transform* node;
    size_t component;
    size_t pathBegin, pathEnd;
  };

  // Whether the walk looks into `node` at all.
  static bool Enter(Transform* node);
  // Runs the groups of `node` from its component `first` on (`rect` its rectangle when
  // known), then its children, then walks on from `frames` (the elements above `node`,
  // each with the next child to visit) to the end of the tree.
  void Walk(Transform* node, size_t first, RectTransform* rect, std::vector<Frame>& frames);
  // The live layout groups of one element, from its component `first` on.
  void RunGroups(Transform* node, size_t first, RectTransform* rect, const std::vector<Frame>& frames);

  std::vector<Step> steps_;
  std::vector<Frame> paths_;
  std::vector<Frame> frames_;
  Transform* root_ = nullptr;
  uint64_t seen_ = 0;  // the structure count the steps are true for; 0: none kept
  bool recording_ = false;  // the walk keeps what it meets while no tree has changed
  bool busy_ = false;
};

}  // namespace engine
