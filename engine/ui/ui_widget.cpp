/*
 * Drives the controllers and timelines of a widget's element tree. Awake hands each controller its
 * root transform and applies the starting page through the gears; later page changes take the same
 * route and then tell the listeners. PlayTransition adds an entry to playing_, which Update
 * advances, applies to the tree and removes when its plays are used up. Entries refer to
 * transitions by index, so that list must not be reordered or shortened while something plays.
 */
#include "engine/ui/ui_widget.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {
template <typename T>
const T* ForPage(const std::vector<T>& values, int page) {
  // A null result tells Apply to leave the property alone. The test must also precede the clamp,
  // whose upper bound would be -1 for an empty list.
  if (values.empty()) return nullptr;
  // With two entries, page 3 clamps to index 1.
  return &values[static_cast<size_t>(std::clamp(page, 0, static_cast<int>(values.size()) - 1))];
}
}  // namespace

void UiGear::Fields(FieldVisitor& v) {
  v.Field("target", target);
  v.Field("visibleOn", visibleOn);
  v.Field("positions", positions);
  v.Field("looks", looks);
  v.Field("texts", texts);
  v.Field("colors", colors);
}

void UiGear::Apply(Transform* root, int page) const {
  // A gear without a target acts on the widget's root itself.
  Transform* t = target.empty() ? root : root->Find(target);
  if (t == nullptr) {
    Log::Warning("UI controller gear: no element \"{}\" under \"{}\"", target, root->gameObject()->name());
    return;
  }
  GameObject* o = t->gameObject();
  // Unlike the other lists, this one holds page numbers rather than one entry per page: [1] shows
  // the target on page 1 and hides it on page 0.
  if (!visibleOn.empty()) o->SetActive(std::find(visibleOn.begin(), visibleOn.end(), page) != visibleOn.end());
  if (const Vector3* p = ForPage(positions, page)) {
    if (auto* rt = o->GetComponent<RectTransform>()) rt->SetAnchoredPosition(Vector2(*p));
  }
  if (const std::string* look = ForPage(looks, page)) {
    if (auto* image = o->GetComponent<Image>()) image->SetSprite(*look);
  }
  if (const std::string* text = ForPage(texts, page)) {
    if (auto* label = o->GetComponent<Text>()) label->SetText(*text);
  }
  if (const Vector4* color = ForPage(colors, page)) {
    if (auto* graphic = o->GetComponent<Graphic>()) graphic->color = *color;
  }
}

void UiController::SetSelectedIndex(int page) {
  // With no pages every index is refused, since 0 is already past the end.
  if (page < 0 || page >= pageCount()) {
    Log::Warning("UI controller \"{}\": page {} outside 0..{}", name, page, pageCount() - 1);
    return;
  }
  // Compared before the index is overwritten. Choosing the current page again still reapplies the
  // gears but does not call the listeners.
  const bool changed = page != selectedIndex_;
  selectedIndex_ = page;
  // Before Awake there is no root, so the page is just stored and its gears are applied in Awake.
  if (root_ != nullptr) {
    for (const UiGear& gear : gears) gear.Apply(root_, page);
  }
  if (changed) onChanged.Invoke(page);
}

void UiController::SetSelectedPage(std::string_view pageName) {
  for (size_t i = 0; i < pages.size(); ++i) {
    if (pages[i] == pageName) return SetSelectedIndex(static_cast<int>(i));
  }
  Log::Warning("UI controller \"{}\" has no page \"{}\"", name, pageName);
}

// The view points into pages and is valid only while that string is unchanged; it is empty when
// the index is out of range.
std::string_view UiController::selectedPage() const {
  return selectedIndex_ >= 0 && selectedIndex_ < pageCount() ? std::string_view(pages[static_cast<size_t>(selectedIndex_)])
                                                            : std::string_view();
}

void UiController::Fields(FieldVisitor& v) {
  v.Field("name", name);
  v.Field("pages", pages);
  // The member is visited directly, without the range check or the gears; Awake takes care of
  // both.
  v.Field("selectedIndex", selectedIndex_);
  v.Record("gears", gears);
}

GameObject* UiWidget::GetChild(std::string_view name) const {
  for (Transform* child : transform()->children()) {
    if (child->gameObject()->name() == name) return child->gameObject();
  }
  return nullptr;
}

// The pointer leads into the vector, so adding or removing controllers can invalidate it. The
// first of several equal names wins.
UiController* UiWidget::GetController(std::string_view name) {
  for (UiController& c : controllers) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

UiTimeline* UiWidget::GetTransition(std::string_view name) {
  for (UiTimeline& t : transitions) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

bool UiWidget::PlayTransition(std::string_view name, std::function<void()> onComplete, int times, float delay) {
  const UiTimeline* t = GetTransition(name);
  if (t == nullptr) return false;
  const int index = static_cast<int>(t - transitions.data());
  std::erase_if(playing_, [index](const Playing& p) { return p.transition == index; });
  // Zero or negative times still plays once, and a negative delay counts as none.
  playing_.push_back({index, 0.0f, std::max(delay, 0.0f), std::max(times, 1), std::move(onComplete)});
  // Shows the first frame at once instead of waiting for Update; with a delay the elements keep
  // their present state until it ends.
  if (delay <= 0.0f) t->Apply(transform(), 0.0f);
  return true;
}

void UiWidget::StopTransition(std::string_view name, bool complete) {
  const UiTimeline* t = GetTransition(name);
  if (t == nullptr) return;
  const int index = static_cast<int>(t - transitions.data());
  auto it = std::find_if(playing_.begin(), playing_.end(), [index](const Playing& p) { return p.transition == index; });
  if (it == playing_.end()) return;
  // The callback is moved out and the entry erased before it runs, so it can start the same
  // transition again.
  std::function<void()> callback = std::move(it->onComplete);
  playing_.erase(it);
  if (complete) {
    t->Apply(transform(), t->Duration());
    if (callback) callback();
  }
}

// A transition still waiting out its delay counts as playing.
bool UiWidget::IsPlaying(std::string_view name) const {
  for (const Playing& p : playing_) {
    if (transitions[static_cast<size_t>(p.transition)].name == name) return true;
  }
  return false;
}

void UiWidget::SetChildrenTouchable(bool touchable) {
  for (Transform* child : transform()->children()) {
    if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) rt->touchable = touchable;
  }
}

void UiWidget::Awake() {
  for (UiController& c : controllers) {
    c.root_ = transform();
    // The root must be set first for the gears to apply. A valid stored index stays silent, but 7
    // with three pages becomes 2 and counts as a change, so listeners already attached are called.
    if (c.pageCount() > 0) c.SetSelectedIndex(std::clamp(c.selectedIndex_, 0, c.pageCount() - 1));
  }
}

void UiWidget::Update() {
  if (playing_.empty()) return;
  const float dt = Time::unscaledDeltaTime();
  // Finished transitions are taken off the list before their callbacks run, so a
  // callback may play the same or another transition.
  for (size_t i = 0; i < playing_.size();) {
    Playing& p = playing_[i];
    const UiTimeline& timeline = transitions[static_cast<size_t>(p.transition)];
    if (p.delay > 0.0f) {
      p.delay -= dt;
      if (p.delay > 0.0f) {
        ++i;
        continue;
      }
      // With 0.010 s of delay left and a 0.016 s frame, the delay becomes -0.006 and the timeline
      // starts at 0.006.
      p.time = -p.delay;  // the part of the frame after the delay counts
      p.delay = 0.0f;
    } else {
      p.time += dt;
    }
    const float duration = timeline.Duration();
    if (p.time < duration) {
      timeline.Apply(transform(), p.time);
      ++i;
      continue;
    }
    if (--p.timesLeft > 0) {
      // Carries the overshoot into the next round: 1.02 s of a 1 s timeline continues at 0.02. A
      // zero duration must not reach fmod, which would give NaN.
      p.time = duration > 0.0f ? std::fmod(p.time, duration) : 0.0f;
      timeline.Apply(transform(), p.time);
      ++i;
      continue;
    }
    // Applies the exact end, because the frame's time has usually run past it.
    timeline.Apply(transform(), duration);
    std::function<void()> callback = std::move(p.onComplete);
    // The erase moves the next entry into slot i, so i is not advanced; p is no longer valid after
    // this.
    playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(i));
    if (callback) callback();
  }
}

void UiWidget::Fields(FieldVisitor& v) {
  v.Record("controllers", controllers);
  v.Record("transitions", transitions);
  v.Field("package", package);
}

REGISTER_COMPONENT(UiWidget);

}  // namespace engine
