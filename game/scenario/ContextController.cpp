/*
 * Shows a localized text in a bubble beside a hotspot and hides it again. PrepareContext drives
 * the work: ShowContext looks the text up, breaks it into lines, fills both labels, activates the
 * object and sizes the bubble, then PositionContext places and animates it. The line limit is
 * chosen once, by whichever comes first of Awake and ShowContext. A backdrop press and the cancel
 * event close the popup the same way, by deactivating the object, so it can be shown again.
 */
#include "game/scenario/ContextController.h"

#include <algorithm>

#include "game/core/EventHandler.h"
#include "game/core/GameGlobals.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/scenario/HotspotServices.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/text/Utf8.h"
#include "host/tween/Tweens.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"

namespace game {

namespace {

// The text cut into its code points, each as its bytes.
std::vector<std::string_view> CodePoints(std::string_view text) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    host::utf8::Next(text, i);
    out.push_back(text.substr(start, i - start));
  }
  return out;
}

}  // namespace

void ContextController::Awake() {
  ChooseLineLength();
  EventHandler::Instance().SubscribeTo(this, &ContextController::OnCancelContextDialog);
}

void ContextController::OnDestroy() {
  EventHandler::Instance().UnsubscribeFrom(this, &ContextController::OnCancelContextDialog);
}

void ContextController::ChooseLineLength() {
  // The first choice is kept for the life of this component; a later language change does not
  // alter the limit.
  if (lineLengthChosen_) return;
  lineLengthChosen_ = true;
  const std::string code = DTCollaborators::SelectedLanguageCode();
  // Codes must match exactly: "ja" selects 17, while "ja-JP" would fall to 25.
  isLargeGlyphLanguage = std::find(largeGlyphFontsIdentifiers.begin(), largeGlyphFontsIdentifiers.end(), code) !=
                         largeGlyphFontsIdentifiers.end();
  maxLineLength = isLargeGlyphLanguage ? largeGlyphMaxiLength : latinGlyphMaxiLength;
}

std::string ContextController::GetLocalizationTableName() const {
  return std::string(localTablePrefix) + HotspotServices::Current().currentScenarioIdentifier();
}

void ContextController::PrepareContext(const std::string& contextMsg, host::Vec2 worldPosition) {
  // Both conditions are needed: any other key at the zero position is still shown, and so is the
  // discovery note elsewhere.
  if (contextMsg == itemDiscoveryTextKey && worldPosition == host::Vec2{}) return;
  ShowContext(contextMsg);
  PositionContext(worldPosition);
}

void ContextController::ShowContext(const std::string& contextMsg) {
  ChooseLineLength();  // the popup may be shown before its object was ever active
  // Published before the text is set and the object activated, so a handler that runs during the
  // call still sees the previous state.
  EventHandler::Instance().Publish(PushContextPopupEvent(this));
  const std::string table =
      contextMsg == itemDiscoveryTextKey ? std::string(GameGlobals::stringTableGeneral) : GetLocalizationTableName();
  std::string text = DTCollaborators::GetText(table, contextMsg);
  if (text.empty()) text = contextMsg;
  formattedText = InsertNewlines(text, maxLineLength);
  if (host::Label* label = contextText.Get()) label->SetText(formattedText);
  // Must receive the same broken text as the visible label, because FitBubble measures this one.
  if (host::Label* label = sizeFitter.Get()) label->SetText(formattedText);
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  FitBubble();
}

void ContextController::FitBubble() {
  host::RectTransform* bubble = contextObjRect.Get();
  const host::Label* fitter = sizeFitter.Get();
  if (bubble == nullptr || fitter == nullptr) return;
  // Padding counts twice, once per side: a 100 by 20 text with the default padding gives 148 by
  // 52.
  bubble->SetSizeDelta({fitter->preferredWidth() + 2 * bubblePadding.x, fitter->preferredHeight() + 2 * bubblePadding.y});
}

std::string ContextController::InsertNewlines(const std::string& text, int lineLength) const {
  // The pieces are views into `text`, so they are valid only while it lives unchanged.
  const std::vector<std::string_view> chars = CodePoints(text);
  const std::size_t n = chars.size();
  // A limit below 1 is raised to 1; with 0 the hard cut would never advance `s`.
  const std::size_t length = static_cast<std::size_t>(std::max(lineLength, 1));
  if (n <= length) return text;
  auto append = [&chars](std::string& out, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) out += chars[i];
  };
  std::string out;
  std::size_t s = 0;
  while (s < n) {
    // The rest fits on one line and is copied as it is, including newlines it already contains.
    if (s + length >= n) {
      append(out, s, n);
      break;
    }
    if (isLargeGlyphLanguage) {
      // `n` means not found. An existing newline ends the line early and restarts the count:
      // "ab\ncdef" with limit 4 stays unchanged.
      std::size_t newline = n;
      for (std::size_t i = s; i < s + length; ++i) {
        if (chars[i] == "\n") {
          newline = i;
          break;
        }
      }
      if (newline < n) {
        append(out, s, newline + 1);
        s = newline + 1;
      } else {
        append(out, s, s + length);
        out += '\n';
        s += length;
      }
      continue;
    }
    std::size_t space = n;
    // Starts one past the limit, since a space there still leaves a full line of visible
    // characters before it. The index is valid because s + length < n here.
    for (std::size_t i = s + length; i > s; --i) {
      if (chars[i] == " ") {
        space = i;
        break;
      }
    }
    if (space < n) {
      // The space stays at the end of its line: "hello big world" with limit 8 becomes "hello
      // \nbig \nworld".
      append(out, s, space + 1);
      out += '\n';
      s = space + 1;
    } else {
      // A word longer than the limit has no space to break at and is cut in the middle.
      append(out, s, s + length);
      out += '\n';
      s += length;
    }
  }
  return out;
}

void ContextController::PositionContext(host::Vec2 worldPosition) {
  host::RectTransform* bubble = contextObjRect.Get();
  if (bubble == nullptr) return;
  // The animation starts on the anchor at a tenth of full size.
  bubble->SetAnchoredPosition({0, 0});
  bubble->SetLocalScale({0.1f, 0.1f});
  const host::Canvas* canvas = host::Canvas::RootCanvasOf(gameObject());
  const float k = 100.0f * (canvas != nullptr ? canvas->scaleFactor() : 1.0f);
  // Without a canvas the centre equals the hotspot, both comparisons below are false, and the
  // bubble grows up and to the right.
  host::Vec2 centre = worldPosition;
  if (canvas != nullptr) centre = canvas->transform()->WorldRect().center();
  const bool above = worldPosition.y > centre.y;
  const bool right = worldPosition.x > centre.x;
  // The pivot is the corner nearest the hotspot and the target points the opposite way: above and
  // right of the centre gives pivot (1, 1) and target (-k, -k), so the bubble opens inwards.
  bubble->SetPivot({right ? 1.0f : 0.0f, above ? 1.0f : 0.0f});
  const host::Vec2 target{right ? -k : k, above ? -k : k};
  // Tweens left from an earlier showing would otherwise compete with the new ones for position and
  // scale.
  host::KillTweensOf(bubble);
  host::DoAnchorPos(bubble, target, animDuration);
  host::DoScale(bubble, 1.0f, animDuration);
  if (host::RectTransform* anchor = contextObjParentRect.Get()) anchor->SetPosition(worldPosition);
}

void ContextController::OnBackgroundPressed() {
  // Only hides the object; the cancel subscription lasts until OnDestroy, so a cancel may arrive
  // while the popup is already hidden and then does nothing.
  if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void ContextController::OnCancelContextDialog(const CancelContextDialogEvent&) { OnBackgroundPressed(); }

}  // namespace game
