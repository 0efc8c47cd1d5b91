/*
 * Builds a notice in code when the preferences store gives a reason for not keeping progress.
 * ShowIfNeeded creates a root object with its own canvas and adds the component, whose Awake lays
 * out a bordered panel, three labels and a button. SetReason then fills the middle label. A tap
 * deactivates the root object but does not destroy it.
 */
#include "ui/save_notice.h"

#include <cctype>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ricochet {
namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kPanel{0.45f, 0.07f, 0.06f, 0.96f};
constexpr Color kEdge{1.0f, 0.87f, 0.25f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kPale{1.0f, 0.88f, 0.84f, 1.0f};

constexpr auto Element = &engine::RectTransform::Create;  // the elements are made in code

// The text shrinks to fit, down to half its size: a label of 44 may go to 22. It takes no
// raycasts, so a tap on the words reaches the button on the panel behind them.
engine::Text* Label(engine::RectTransform* rect, float size, Color color, engine::TextAnchor alignment) {
  auto* text = rect->gameObject()->AddComponent<engine::Text>();
  text->fontSize = size;
  text->color = color;
  text->alignment = alignment;
  text->raycastTarget = false;
  text->richText = false;  // the reason holds a file name, never markup
  text->bestFit = true;
  text->minSize = size * 0.5f;
  text->maxSize = size;
  return text;
}

}  // namespace

SaveNotice* SaveNotice::ShowIfNeeded() {
  const std::string& reason = engine::PlayerPrefs::Store().NotKeptReason();
  if (reason.empty()) return nullptr;
  engine::GameObject* root = engine::GameObject::Create("SaveNotice");
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  // Awake has to run inside AddComponent, because SetReason on the next line writes to the label
  // that Awake creates.
  SaveNotice* notice = root->AddComponent<SaveNotice>();
  notice->SetReason(reason);
  return notice;
}

void SaveNotice::Awake() {
  engine::GameObject* root = gameObject();
  engine::RectTransform* edge = Element("Edge", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-32, 300});
  edge->gameObject()->AddComponent<engine::Image>()->color = kEdge;
  // The panel stretches over the edge but is 8 units smaller each way, which leaves a border 4
  // units wide in the edge colour.
  engine::RectTransform* panel = Element("Panel", edge->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-8, -8});
  auto* face = panel->gameObject()->AddComponent<engine::Image>();
  face->color = kPanel;
  closeButton_ = panel->gameObject()->AddComponent<engine::Button>();
  closeButton_->onClick.Set([root] { root->SetActive(false); });
  Label(Element("Title", panel->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -18}, {-48, 56}), 44, kWhite, engine::TextAnchor::MiddleCenter)
      ->SetText("Progress will not be saved");
  reason_ = Label(Element("Reason", panel->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -6}, {-48, -140}), 28, kPale,
                  engine::TextAnchor::MiddleCenter);
  Label(Element("Hint", panel->gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 14}, {-48, 40}), 26, kEdge, engine::TextAnchor::MiddleCenter)
      ->SetText("Tap to close");
}

void SaveNotice::SetReason(std::string_view reason) {
  std::string sentence(reason);
  // The cast matters because toupper is undefined for negative char values, which bytes outside
  // ASCII can be. The reason "disk is full" becomes "Disk is full. Nothing you do this session
  // will be kept."
  if (!sentence.empty()) sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
  reason_->SetText(sentence + ". Nothing you do this session will be kept.");
}

const std::string& SaveNotice::text() const { return reason_->text(); }

}  // namespace ricochet
