/*
 * Exchanges the layouts of two rects for the languages listed in swappedLocales. Awake records
 * both layouts, and Refresh writes from those records instead of the rects' current values, so
 * repeated refreshes cannot swap them back by accident. While enabled, the component listens to
 * two sources of language changes, and both end in OnLocaleChanged.
 */
#include "game/dynamictext/LocalizedLabelSwapper.h"

#include <algorithm>

#include "game/dynamictext/DTCollaborators.h"
#include "host/platform/Localization.h"

namespace game {

void LocalizedLabelSwapper::Awake() {
  if (host::RectTransform* a = item1.Get()) itemValues1 = Record(*a);
  if (host::RectTransform* b = item2.Get()) itemValues2 = Record(*b);
}

void LocalizedLabelSwapper::OnEnable() {
  DTCollaborators::LanguageChanged().Add(host::Delegate<void()>(this, &LocalizedLabelSwapper::OnLocaleChanged));
  // Remembered so that OnDisable can tell whether the service it subscribed to is still the
  // current one.
  localization_ = &host::Localization::Current();
  localization_->selectedLocaleChanged.Add(
      host::Delegate<void(const host::Locale&)>(this, &LocalizedLabelSwapper::OnHostLocaleChanged));
}

void LocalizedLabelSwapper::OnDisable() {
  DTCollaborators::LanguageChanged().Remove(host::Delegate<void()>(this, &LocalizedLabelSwapper::OnLocaleChanged));
  // Only while that service is still the installed one: tests replace it before the world goes.
  if (localization_ != nullptr && localization_ == &host::Localization::Current()) {
    localization_->selectedLocaleChanged.Remove(
        host::Delegate<void(const host::Locale&)>(this, &LocalizedLabelSwapper::OnHostLocaleChanged));
  }
  localization_ = nullptr;
}

// The locale passed in is dropped, because Refresh asks DTCollaborators for the language code.
void LocalizedLabelSwapper::OnHostLocaleChanged(const host::Locale&) { OnLocaleChanged(); }

void LocalizedLabelSwapper::Refresh() {
  const std::string code = DTCollaborators::SelectedLanguageCode();
  const bool swap = std::find(swappedLocales.begin(), swappedLocales.end(), code) != swappedLocales.end();
  if (host::RectTransform* a = item1.Get()) Apply(*a, swap ? itemValues2 : itemValues1);
  if (host::RectTransform* b = item2.Get()) Apply(*b, swap ? itemValues1 : itemValues2);
}

LabelPositionValues LocalizedLabelSwapper::Record(const host::RectTransform& rect) {
  return {rect.anchoredPosition(), rect.sizeDelta(), rect.anchorMin(), rect.anchorMax(), rect.pivot()};
}

void LocalizedLabelSwapper::Apply(host::RectTransform& rect, const LabelPositionValues& values) {
  // Size and position are relative to the anchors and pivot, so those are set first.
  rect.SetAnchors(values.anchorMin, values.anchorMax);
  rect.SetPivot(values.pivot);
  rect.SetSizeDelta(values.size);
  rect.SetAnchoredPosition(values.anchoredPosition);
}

}  // namespace game
