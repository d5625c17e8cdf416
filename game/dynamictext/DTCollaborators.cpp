/*
 * Answers the text engine's calls to the surrounding game systems from one process-wide set of
 * std::function hooks. Each forwarding call fetches the set through Get(), tests its own hook and
 * either calls it or falls back to a neutral answer, so callers need no check of their own. The
 * text methods fall back to TextDef and the localization service instead. The hook set and the
 * language signal are separate function-local statics, each paired with a host::ProcessStateReset
 * whose callback empties it.
 */
#include "game/dynamictext/DTCollaborators.h"

#include "game/content/TextDef.h"
#include "host/core/ProcessState.h"
#include "host/platform/Localization.h"

namespace game {

DTCollaborators& DTCollaborators::Get() {
  static DTCollaborators installed;
  static const host::ProcessStateReset reset([] { Reset(); });
  return installed;
}

// Assigning a default-constructed set empties the hooks but keeps the object itself, so a
// reference obtained from Get() stays valid.
void DTCollaborators::Reset() { Get() = DTCollaborators{}; }

// The signal lives outside the hook set, so Reset() leaves its subscribers connected; its own
// reset callback clears them.
host::Signal<>& DTCollaborators::LanguageChanged() {
  static host::Signal<> changed;
  static const host::ProcessStateReset reset([] { changed.Clear(); });
  return changed;
}

bool DTCollaborators::IsHintInSlots(const std::string& key) {
  const auto& f = Get().isHintInSlots;
  return f ? f(key) : false;
}

void DTCollaborators::AddHint(const std::string& key, bool skipSave) {
  if (const auto& f = Get().addHint) f(key, skipSave);
}

DTDropinLabel* DTCollaborators::SharedDraggableLabel() {
  const auto& f = Get().sharedDraggableLabel;
  return f ? f() : nullptr;
}

// A missing hook and a hook that finds no record both give nullopt, so a caller cannot tell the
// two apart.
std::optional<DTCollaborators::HintTypes> DTCollaborators::PuzzleHintType(const std::string& puzzleId) {
  const auto& f = Get().puzzleHintType;
  return f ? f(puzzleId) : std::nullopt;
}

// `valid` is not tested here: for a label outside any thinking element the hook receives type 0
// and an empty name.
void DTCollaborators::HandleSolution(const DTThinkingElementInfo& element, const std::string& puzzleId,
                                     const std::string& textKey, bool canVibrate) {
  if (const auto& f = Get().handleSolution) f(element.elementType, element.elementName, puzzleId, textKey, canVibrate);
}

DTThinkingElementInfo DTCollaborators::ThinkingElementOf(const host::GameObject& object) {
  const auto& f = Get().thinkingElementOf;
  // The default value has valid == false, which makes Is() and IsCardGame() answer false for the
  // caller.
  return f ? f(object) : DTThinkingElementInfo{};
}

std::optional<std::string> DTCollaborators::ExplorationElementIdOf(const host::GameObject& object) {
  const auto& f = Get().explorationElementIdOf;
  return f ? f(object) : std::nullopt;
}

bool DTCollaborators::IsHintspotCollected(const std::string& hintspotId, const std::string& dtPanelId,
                                          const std::string& elementId) {
  const auto& f = Get().isHintspotCollected;
  return f ? f(hintspotId, dtPanelId, elementId) : false;
}

void DTCollaborators::Vibrate(const std::string& preset) {
  if (const auto& f = Get().vibrate) f(preset);
}

void DTCollaborators::LinkNavigation(DTDropinLabel& label, DTDropinLabel* previous, DTDropinLabel* next, bool first,
                                     bool last) {
  if (const auto& f = Get().linkNavigation) f(label, previous, next, first, last);
}

void DTCollaborators::SetNavigationInteractable(host::Component& owner, bool interactable) {
  if (const auto& f = Get().setNavigationInteractable) f(owner, interactable);
}

void DTCollaborators::GetTextAsync(const std::string& table, const std::string& key, host::ObjectId owner,
                                   std::function<void(const std::string& text)> deliver) {
  if (const auto& f = Get().getTextAsync) {
    f(table, key, owner, std::move(deliver));
    return;
  }
  // With the game's text service running, it delivers on a later frame and again after each
  // language change while the owner lives; without one (bare tests), at once.
  if (TextDef::IsReady()) {
    TextDef::GetTextAsync(table, key, host::ObjectRegistry::Resolve(owner), std::move(deliver));
    return;
  }
  // Here `deliver` runs before this call returns, so a caller must be ready to receive the text at
  // once. Going through GetText() lets an installed getText hook answer.
  deliver(GetText(table, key));
}

std::string DTCollaborators::GetText(const std::string& table, const std::string& key) {
  const auto& f = Get().getText;
  return f ? f(table, key) : TextDef::GetText(table, key);
}

bool DTCollaborators::IsTextReady() {
  const auto& f = Get().isTextReady;
  return f ? f() : true;
}

std::string DTCollaborators::SelectedLanguageCode() {
  const auto& f = Get().selectedLanguageCode;
  if (f) return f();
  const host::Locale* selected = host::Localization::Current().SelectedLocale();
  // No locale may be selected yet, hence the null test before reading its code.
  return selected != nullptr ? selected->code : std::string(host::Localization::FALLBACK_LOCALE);
}

}  // namespace game
