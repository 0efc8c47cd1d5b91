/*
 * Builds the advert card and the banner once in code, then copies the host's state onto them in
 * each Update. It keeps no advert state itself: what is shown follows from DesktopHost::Current(),
 * and the close button and the back key only call the host's CloseCard. Awake has to run before
 * Update, which uses the built elements without checking them. The root object stays active while
 * its two children are switched on and off, so Update keeps running when nothing is shown.
 */
#include "platform/desktop_host_view.h"

#include <fmt/format.h>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/desktop_host.h"

namespace ricochet {
namespace {

using engine::Color;
using engine::Vector2;

// The game's palette: deep blue panels, gold headlines.
constexpr Color kBackdrop{0.03f, 0.04f, 0.08f, 0.92f};
constexpr Color kPanel{0.13f, 0.2f, 0.36f, 1.0f};
constexpr Color kPanelDark{0.06f, 0.09f, 0.17f, 1.0f};
constexpr Color kGold{1.0f, 0.87f, 0.25f, 1.0f};
constexpr Color kGoldDark{0.35f, 0.12f, 0.02f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kMuted{0.72f, 0.78f, 0.9f, 1.0f};

constexpr auto Element = &engine::RectTransform::Create;  // the elements are made in code

// takesTouches decides whether the box stops touches or lets them through to what lies behind it.
engine::Image* Box(engine::RectTransform* rect, Color color, bool takesTouches) {
  auto* image = rect->gameObject()->AddComponent<engine::Image>();
  image->color = color;
  image->raycastTarget = takesTouches;
  return image;
}

// Text shrinks to fit its box, down to half the given size: a headline of 120 can go to 60. Labels
// take no touches, so a tap on the X reaches the button under it.
engine::Text* Label(engine::RectTransform* rect, float size, Color color) {
  auto* text = rect->gameObject()->AddComponent<engine::Text>();
  text->fontSize = size;
  text->color = color;
  text->raycastTarget = false;
  text->bestFit = true;
  text->minSize = size * 0.5f;
  text->maxSize = size;
  return text;
}

}  // namespace

void DesktopHostView::Awake() { Build(); }

void DesktopHostView::Build() {
  engine::GameObject* root = gameObject();
  // An object may already carry a RectTransform, and a second one must not be added.
  if (root->GetComponent<engine::RectTransform>() == nullptr) root->AddComponent<engine::RectTransform>();
  canvas_ = root->AddComponent<engine::Canvas>();
  canvas_->sortingOrder = kSortingOrder;

  const Vector2 centre{0.5f, 0.5f};
  // The banner first: a card covers it, as a phone's video covers its banner.
  bannerRect_ = Element("Banner", root, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0});
  Box(bannerRect_, Color{0.09f, 0.1f, 0.13f, 1.0f}, true);
  banner_ = bannerRect_->gameObject();
  engine::Text* bannerText =
      Label(Element("Text", banner_, {0, 0}, {1, 1}, centre, {0, 0}, {-24, -8}), 34, kMuted);
  bannerText->SetText("AD  -  Ricochet: try BOOM mode");

  engine::RectTransform* card = Element("Card", root, {0, 0}, {1, 1}, centre, {0, 0}, {0, 0});
  // The backdrop fills the screen and takes touches, so taps beside the panel do not reach the
  // game's UI below.
  Box(card, kBackdrop, true);
  card_ = card->gameObject();

  engine::RectTransform* panel = Element("Panel", card_, centre, centre, centre, {0, 20}, {600, 720});
  Box(panel, kPanel, false);
  // Where the anchors span the panel, the width is an offset from the panel's: -60 on 600 leaves
  // 540.
  sponsored_ = Label(Element("Sponsored", panel->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -36}, {-60, 48}), 30, kMuted);
  headline_ = Label(Element("Headline", panel->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -130}, {-60, 150}), 120, kGold);
  headline_->outlineColor = kGoldDark;
  headline_->outlineWidth = 5.0f;
  line_ = Label(Element("Line", panel->gameObject(), {0, 0.5f}, {1, 0.5f}, centre, {0, -10}, {-80, 130}), 42, kWhite);
  countdown_ = Label(Element("Countdown", panel->gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 110}, {-60, 64}), 46, kWhite);
  engine::RectTransform* bar = Element("Bar", panel->gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {-80, 26});
  Box(bar, kPanelDark, false);
  // Starts with no width; Update moves its right anchor to the card's progress, so 0.25 fills a
  // quarter of the bar.
  barFill_ = Element("Fill", bar->gameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  Box(barFill_, kGold, false);
  hint_ = Label(Element("Hint", card_, centre, centre, {0.5f, 1}, {0, -360}, {600, 60}), 30, kMuted);

  engine::RectTransform* close = Element("Close", card_, {1, 1}, {1, 1}, {1, 1}, {-28, -28}, {112, 112});
  Box(close, Color{1.0f, 1.0f, 1.0f, 0.16f}, true);
  closeButton_ = close->gameObject()->AddComponent<engine::Button>();
  // The host is looked up at the click instead of being captured, so the button holds no pointer
  // that could outlive it.
  closeButton_->onClick.Set([] {
    if (DesktopHost* host = DesktopHost::Current()) host->CloseCard();
  });
  Label(Element("X", close->gameObject(), {0, 0}, {1, 1}, centre, {0, 0}, {0, 0}), 64, kWhite)->SetText("X");

  // Both start hidden; the first Update shows whichever the host has up.
  card_->SetActive(false);
  banner_->SetActive(false);
  // The back key on a card closes it, as on a phone's advert; the game under it never hears it.
  canvas_->AddBackListener([] {
    DesktopHost* host = DesktopHost::Current();
    // False says the key was not used here, so other listeners can still have it when no card is
    // up.
    if (host == nullptr || host->card() == nullptr) return false;
    host->CloseCard();
    return true;
  });
}

bool DesktopHostView::cardShowing() const { return card_ != nullptr && card_->activeSelf(); }
bool DesktopHostView::bannerShowing() const { return banner_ != nullptr && banner_->activeSelf(); }

// Polls the host, so a card that ends or a banner that moves needs no notice sent to the view.
// Without a host both parts are hidden.
void DesktopHostView::Update() {
  DesktopHost* host = DesktopHost::Current();
  const SponsorCard* card = host != nullptr ? host->card() : nullptr;
  // SetActive is called only when the state changes, not in each frame.
  if (card_->activeSelf() != (card != nullptr)) card_->SetActive(card != nullptr);
  if (card != nullptr) {
    const bool video = card->kind() == SponsorCard::Kind::RewardedVideo;
    sponsored_->SetText(video ? "SPONSORED VIDEO" : "SPONSORED");
    headline_->SetText(card->content().headline);
    line_->SetText(card->content().line);
    countdown_->SetText(fmt::format("{} {}", video ? "Reward in" : "Closes in", card->countdown()));
    // An interstitial gives no reward, so its hint is cleared; otherwise the text of an earlier
    // video would remain.
    hint_->SetText(video ? "Closing it now skips the reward" : "");
    barFill_->anchorMax = {card->progress(), 1.0f};
  }

  const std::optional<engine::UiRect> strip = host != nullptr ? host->BannerRect() : std::nullopt;
  if (banner_->activeSelf() != strip.has_value()) banner_->SetActive(strip.has_value());
  if (strip) {
    // The strip is in screen pixels; the canvas counts in its own units.
    const float scale = canvas_->scaleFactor();
    // Anchors and pivot are at the lower left, so the strip's min is the position directly. At a
    // scale of 2, a strip of 1920 by 100 pixels becomes 960 by 50 canvas units.
    bannerRect_->SetAnchoredPosition(strip->min / scale);
    bannerRect_->sizeDelta = strip->size() / scale;
  }
}

REGISTER_COMPONENT(DesktopHostView);

}  // namespace ricochet
