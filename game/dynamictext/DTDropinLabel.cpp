/*
 * Runs a slot in dynamic text that holds a word, shows it and can be dragged onto other slots. The
 * word is kept as textKey; SetTextKey() finds its display string, SetText() sizes and shows it,
 * and the background follows from the word's kind. During a drag OnDrag() keeps the slot under the
 * word in cachedHoveredSlot, and OnEndDrag() acts on that slot by swapping, placing or refusing,
 * or clears a blank dropped on nothing. Changes of a puzzle's word are reported through
 * DTCollaborators. For reuse, OnRecycle() restores the state captured in Awake(), and the use_
 * counter makes starts posted for an earlier use void.
 */
#include "game/dynamictext/DTDropinLabel.h"

#include <fmt/format.h>

#include "game/content/GameDataLoader.h"
#include "game/core/EventHandler.h"
#include "game/core/GameGlobals.h"
#include "game/core/events/DynamicTextEvents.h"
#include "game/core/events/ThinkingEvents.h"
#include "game/dynamictext/DTBackgroundType.h"
#include "game/dynamictext/DTDropInLabelHintSelection.h"
#include "game/dynamictext/DTLocalizedPanel.h"
#include "game/dynamictext/DTPanel.h"
#include "game/dynamictext/DTTextLine.h"
#include "game/dynamictext/DropInLabelManager.h"
#include "host/core/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/ui/Canvas.h"

namespace game {
namespace {

const std::string HINTS(GameGlobals::stringTableHints);

// Labels in these contexts are sized by their own word without a minimum and get the collected
// look of the background.
bool IsInventory(DTDropinLabel::ContTextType ct) {
  return ct == DTDropinLabel::ContTextType::HintSelectionPanel || ct == DTDropinLabel::ContTextType::CollectedHintsPanel;
}

// Corners 0 and 2 are diagonal opposites, so their mean is the middle: (0, 0) and (4, 2) give (2,
// 1).
host::Vec2 Centre(const host::RectTransform* rect) {
  const auto corners = rect->GetWorldCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

const char* DTDropinLabel::ContextName(ContTextType ct) {
  switch (ct) {
    case ContTextType::NotSet: return "NotSet";
    case ContTextType::HintSelectionPanel: return "HintSelectionPanel";
    case ContTextType::ThinkingPanel: return "ThinkingPanel";
    case ContTextType::CollectedHintsPanel: return "CollectedHintsPanel";
    case ContTextType::PreSetCardGamePanel: return "PreSetCardGamePanel";
    case ContTextType::PreSetLabel: return "PreSetLabel";
    case ContTextType::VisualCopy: return "VisualCopy";
  }
  return "NotSet";
}

// Counts code points rather than bytes, so an accented letter stored in two UTF-8 bytes still
// counts as one when widths are compared.
std::size_t DTDropinLabel::Length(const std::string& s) { return DTTextLine::CodePointCount(s); }

// ---------------------------------------------------------------- lifecycle

void DTDropinLabel::Awake() {
  // Known before the first (de)selection paints the word, which happens before Start.
  if (host::Label* shown = solutionText.Get()) originalTextColor = shown->color();
  // Captured before a build or the player changes anything, since OnRecycle() returns the label to
  // exactly these values. Without a sizing label the raycast flag is stored as true.
  template_ = TemplateState{*this, text.Get() == nullptr || text->raycastTarget()};
  if (host::Button* button = pressArea.Get()) button->onClick.Add(host::Delegate<void()>(this, &DTDropinLabel::OnPress));
}

void DTDropinLabel::OnDestroy() {
  // A button that outlives the label must not call into it, so the delegate added in Awake() is
  // taken off again.
  if (host::Button* button = pressArea.Get()) button->onClick.Remove(host::Delegate<void()>(this, &DTDropinLabel::OnPress));
}

// A label waiting in a panel's pool has already said it left (OnRecycle) and says it is back
// when it is reused, so parking or freeing it there announces nothing.
void DTDropinLabel::OnEnable() {
  if (!IsPooled()) EventHandler::Instance().Publish(RegisterLabelEvent(this));
}

void DTDropinLabel::OnDisable() {
  if (!IsPooled()) EventHandler::Instance().Publish(DeRegisterLabelEvent(this));
}

void DTDropinLabel::Start() {
  // Tells OnReuse() that the regular Start() has been used up and the start routine must be posted
  // by hand.
  started_ = true;
  StartRoutine(StartRoutineImpl());
}

void DTDropinLabel::OnRecycle() {
  // What a freed label announces, and everything a build or the player changed, back to
  // how the template made it (without the logs and hooks the setters would call).
  if (isActiveAndEnabled()) EventHandler::Instance().Publish(DeRegisterLabelEvent(this));
  // Makes a start posted by OnReuse() stale: one posted at count 3 finds 4 after this recycle and
  // does nothing.
  ++use_;
  // A start routine still waiting for game data would otherwise resume on the parked label and
  // write into it.
  StopAllRoutines();
  // Copies only the scene-value base part back. The fields below lie outside it or need their own
  // reset, so a new per-build field must be added either to the scene values or to this method.
  static_cast<DTDropinLabelSceneValues&>(*this) = template_.values;
  puzzelId = NOT_SET;
  allowedHintTypesFromPuzzleData = HintTypes::None;
  IsOccupied = false;
  Preselected = false;
  startPosition = {};
  cachedHoveredSlot.Reset();
  onStartDrag = nullptr;
  onEndDrag = nullptr;
  onDrag = nullptr;
  nonVisualCopy.Reset();
  IsSolved = false;
  textKey.clear();
  onPress = nullptr;
  isSelected_ = false;
  if (host::Label* sizing = text.Get()) {
    sizing->SetText(defaultSizeLabel);
    sizing->SetRaycastTarget(template_.sizingRaycastTarget);
  }
  if (host::Label* shown = solutionText.Get()) {
    shown->SetText("");
    shown->SetColor(originalTextColor);
    shown->SetEnabled(true);
  }
  if (host::Image* background = backgroundImage.Get()) {
    background->SetColor(host::Color::White());
    background->SetEnabled(true);
  }
  if (host::GameObject* marker = selectedImage.Get()) marker->SetActive(false);
  if (host::GameObject* marker = preSelectedImage.Get()) marker->SetActive(false);
  SetHoverEffect(false, false);
  if (host::RectTransform* graphics = graphicHolder.Get()) graphics->SetAnchoredPosition({0, 0});
  // SetText() switches the fitter off to freeze the size, so it has to be on again for the next
  // text.
  if (host::ContentSizeFitter* fitter = contentSizeFitter.Get()) fitter->SetEnabled(true);
  if (DTDragComponent* handle = dragComponent.Get()) handle->ResetForReuse();
}

void DTDropinLabel::OnReuse() {
  DTText::OnReuse();
  // The handle notes its current parent as its home, and that parent can differ from the one it
  // had when it was recycled.
  if (DTDragComponent* handle = dragComponent.Get()) handle->ResetForReuse();
  // If the label was activated while still pooled, OnEnable() stayed silent, so its return is
  // announced here.
  if (isActiveAndEnabled()) EventHandler::Instance().Publish(RegisterLabelEvent(this));
  // A fresh copy runs its start routine on the next frame; one that already started once
  // runs it again then.
  if (!started_) return;
  // The posted call holds a weak reference and the use count: the label may be destroyed, or
  // recycled and taken out again, before the call runs.
  host::Ref<DTDropinLabel> self(this);
  const std::uint64_t use = use_;
  host::World::Current().Post([self, use] {
    DTDropinLabel* label = self.Get();
    if (label != nullptr && label->use_ == use && label->isActiveAndEnabled()) label->StartRoutine(label->StartRoutineImpl());
  });
}

host::Routine DTDropinLabel::StartRoutineImpl() {
  // The kind of a word is looked up in the game data, so neither words nor backgrounds are settled
  // before it is ready.
  co_await host::Until(&GameDataLoader::IsReady);
  if (!puzzelId.empty() && allowedHintTypesFromPuzzleData == HintTypes::None &&
      contextType != ContTextType::HintSelectionPanel) {
    // The solution data may have arrived after this label was made.
    allowedHintTypesFromPuzzleData = GetAllowedHintsFromPuzzleId(puzzelId);
  }
  // While the label is selected the shown colour is the selection colour, which must not be stored
  // as the normal one.
  if (host::Label* shown = solutionText.Get(); shown != nullptr && !isSelected_) originalTextColor = shown->color();
  // A prefilled label gets its fixed word here; OnEndDrag() refuses drops onto it.
  if (IsPrefilled()) {
    allowDragOn = true;
    SetTextKey(HINTS, preFilledTextKey, USE_CURRENT_SIZE_FALSE, SHOW_SOLUTION_TRUE);
    IsSolved = true;
  }
  UpdateHintTypeBackground();
  if (DTDragComponent* handle = dragComponent.Get()) {
    // The handle keeps these callbacks, so they capture a reference that turns null with the label
    // instead of a bare pointer.
    host::Ref<DTDropinLabel> self(this);
    handle->Configure(
        [self](DTDragComponent* h, host::PointerEventData& e) {
          if (DTDropinLabel* l = self.Get()) l->OnStartDrag(h, e);
        },
        [self](DTDragComponent* h, host::PointerEventData& e) {
          if (DTDropinLabel* l = self.Get()) l->OnEndDrag(h, e);
        },
        [self](DTDragComponent* h, host::PointerEventData& e) {
          if (DTDropinLabel* l = self.Get()) l->OnDrag(h, e);
        });
  }
}

// ---------------------------------------------------------------- derived values

DTDropinLabel::HintTypes DTDropinLabel::hintType() const {
  // A placed word decides the kind. An empty blank reports the kinds it accepts, so its background
  // can hint at them, while an empty inventory slot reports None.
  if (!textKey.empty()) return GameDataLoader::GetHintTypeForString(textKey);
  return contextType == ContTextType::HintSelectionPanel ? HintTypes::None : allowedHintTypesFromPuzzleData;
}

bool DTDropinLabel::IsInteractable() const {
  DTPanel* panel = parentDtPanel();
  // The panel's answer overrides the label's own flag, which counts only for a label without a
  // panel.
  return panel != nullptr ? panel->IsInteractable() : isInteractable;
}

bool DTDropinLabel::UseMinSize() const { return !IsInventory(contextType) && !UseDefaultSize; }

bool DTDropinLabel::isDragging() const {
  DTDragComponent* handle = dragComponent.Get();
  return handle != nullptr && handle->isDragging();
}

// ---------------------------------------------------------------- content

void DTDropinLabel::SetPuzzleId(const std::string& puzzleId) {
  puzzelId = puzzleId;
  // The result is None when the puzzle has no record yet; StartRoutineImpl() asks once more after
  // the game data is ready.
  allowedHintTypesFromPuzzleData = GetAllowedHintsFromPuzzleId(puzzleId);
  UpdateHintTypeBackground();
}

DTDropinLabel::HintTypes DTDropinLabel::GetAllowedHintsFromPuzzleId(const std::string& puzzleId) {
  return DTCollaborators::PuzzleHintType(puzzleId).value_or(HintTypes::None);
}

std::string DTDropinLabel::GetSolutiontext() const {
  host::Label* shown = solutionText.Get();
  return shown != nullptr ? shown->text() : std::string();
}

void DTDropinLabel::SetTextKey(const std::string& stringTable, const std::string& key, bool useCurrentSize,
                               bool showSolution) {
  // Stored before SetText() runs, because the minimum size and the background there depend on
  // hintType(), which reads textKey.
  textKey = key;
  std::string shown;
  if (key.empty()) {
    if (showSolution) {
      // An empty word that is to be shown means an emptied slot, so the width of the former word
      // is not kept and SetText() measures again.
      useCurrentSize = false;
    } else {
      // With the solution hidden, the default text only stands in as content; ShowSolution(false)
      // keeps it from being seen.
      shown = defaultSizeLabel;
    }
  } else {
    DTPanel* panel = parentDtPanel();
    // A label without a panel or in a localized panel shows the table's entry; in any other panel
    // the key itself is the text to show.
    const bool lookUp = panel == nullptr || host::ComponentCast<DTLocalizedPanel>(panel) != nullptr;
    shown = lookUp ? DTCollaborators::GetText(stringTable, key) : key;
  }
  SetText(shown, useCurrentSize, showSolution);
  // Needed besides SetText(), which returns early on an inactive object and would leave the old
  // background.
  UpdateHintTypeBackground();
}

// Works on two texts: the sizing text determines the width, and solutionText carries the word the
// player sees. Keeping them apart lets a short word sit in a wider blank, so the width gives less
// away.
void DTDropinLabel::SetText(const std::string& s, bool useCurrentSize, bool showSolution) {
  // An inactive label takes no text, so it has to be activated first, as ShowVisualDragableCopy()
  // does with the copy.
  if (!gameObject()->activeInHierarchy()) return;
  DTBackgroundType* backgrounds = backgroundTypes.Get();
  const std::string minSize = backgrounds != nullptr ? backgrounds->GetLabelMinSizePerType(hintType()) : std::string();
  if (UseDefaultSize) {
    DTText::SetText(defaultSizeLabel);
  } else if (!useCurrentSize) {
    // With a minimum text of 6 characters, a 3-letter word leaves the sizing text at the minimum,
    // while a word of 6 or more sizes the blank itself. Inventory words always use their own
    // length.
    DTText::SetText(IsInventory(contextType) || Length(s) >= Length(minSize) ? s : minSize);
  }
  if (host::Label* shown = solutionText.Get()) shown->SetText(s);
  ShowSolution(showSolution);
  if (contextType != ContTextType::VisualCopy) {
    // The size stays as it is now until the layout is recreated.
    if (host::ContentSizeFitter* fitter = contentSizeFitter.Get()) fitter->SetEnabled(false);
  }
  DTPanel* panel = parentDtPanel();
  if (panel != nullptr && panel->IsSelectionPanel()) {
    DTDropinLabel* selected = panel->GetSelectedDropInLabel();
    // Selection is matched by displayed text, not by label, so a label that now shows the selected
    // word becomes selected and one that shows another word loses its selection.
    SetSelected(selected != nullptr && selected->GetSolutiontext() == s);
  }
}

void DTDropinLabel::ShowSolution(bool show) {
  if (host::Label* shown = solutionText.Get()) shown->SetEnabled(show);
}

// ---------------------------------------------------------------- selection and looks

void DTDropinLabel::SetSelected(bool selected) {
  isSelected_ = selected;
  if (host::Label* shown = solutionText.Get()) shown->SetColor(selected ? selectedTextColor : originalTextColor);
  if (host::Image* background = backgroundImage.Get()) {
    background->SetColor(selected ? selectedImageBackgroundColor : host::Color::White());
  }
  if (host::GameObject* marker = selectedImage.Get()) marker->SetActive(selected);
  if (selected) {
    // Only selecting is passed to the panel. Deselecting leaves the panel's record as it is, which
    // is why GetRawText() checks both the flag and the panel.
    if (DTPanel* panel = parentDtPanel()) panel->SetSelectedDropInLabel(this);
  }
  UpdateHintTypeBackground();
}

void DTDropinLabel::SetPreSelected(bool preSelected) {
  Preselected = preSelected;
  if (host::GameObject* marker = preSelectedImage.Get()) marker->SetActive(preSelected);
}

void DTDropinLabel::SetIsInteractable(bool interactable) {
  isInteractable = interactable;
  // Passes the effective answer, in which the panel overrides the flag just set; the raycast
  // target below follows the argument itself.
  DTCollaborators::SetNavigationInteractable(*this, IsInteractable());
  if (host::Label* sizing = text.Get()) sizing->SetRaycastTarget(interactable);
}

void DTDropinLabel::Configure(std::function<void(DTDropinLabel*)> press, DTTextLine* line, DTPanel* panel) {
  onPress = std::move(press);
  DTComponent::Configure(line, panel);
}

void DTDropinLabel::OnPress() {
  if (onPress) onPress(this);
}

void DTDropinLabel::ConfigureDragEvents(DragEvent start, DragEvent end, DragEvent drag,
                                        host::RectTransform* dragTransform) {
  onStartDrag = std::move(start);
  onEndDrag = std::move(end);
  onDrag = std::move(drag);
  // With a null layer the handle stays under its own parent while it is dragged.
  if (DTDragComponent* handle = dragComponent.Get()) handle->SetDragTransform(dragTransform);
}

void DTDropinLabel::UpdateHintTypeBackground() {
  DTBackgroundType* backgrounds = backgroundTypes.Get();
  if (backgrounds == nullptr) return;
  const HintTypes kind = hintType();
  // The level is checked first so that the messages are not put together when nobody logs them.
  // Empty inventory slots are left out, as None is their normal kind.
  if (kind == HintTypes::None && contextType != ContTextType::HintSelectionPanel &&
      host::Log::Enabled(host::Log::Level::Information)) {
    host::Log::Information("DTDropInLabel: hinttype is none." + HintTypeDef::ToString(kind));
    host::Log::Information("DTDropInLabel: hinttype is none. puzzleid " + puzzelId + " textkey " + textKey);
  }
  const bool collected = IsInventory(contextType);
  // Only a puzzle blank holding a word counts as filled; inventory words are told apart by
  // `collected` instead.
  const bool filled = contextType == ContTextType::ThinkingPanel && !textKey.empty();
  host::SpritePtr sprite = backgrounds->GetSpriteByType(kind, collected, filled);
  if (host::Image* background = backgroundImage.Get()) background->SetSprite(std::move(sprite));
}

void DTDropinLabel::SetHoverEffect(bool enable, bool replace) {
  if (host::GameObject* root = hoverOverImageRoot.Get()) root->SetActive(enable);
  host::Image* icon = hoverOverReplaceIcon.Get();
  if (icon == nullptr) return;
  if (enable) {
    icon->SetSprite(replace ? hoverOverReplaceSprite : hoverOverNewSprite);
    // The two icons may differ in size, so the image is fitted to the sprite just chosen.
    icon->SetNativeSize();
    icon->gameObject()->SetActive(true);
  } else {
    icon->gameObject()->SetActive(false);
  }
}

// The border counts on both sides: a text 80 wide with a border of 5 takes 90.
float DTDropinLabel::GetPixelWidth() const { return DTText::GetPixelWidth() + 2 * borderWidth; }

// Writes the label back as markup, for example
// "[labelid=p1,selected=true,textkey=k1,showsolution=true]". Without a panel only the id is
// written.
std::string DTDropinLabel::GetRawText() const {
  std::string out;
  out.reserve(64);
  out.append("[").append(dtLabelIdTag).append("=").append(puzzelId);
  if (DTPanel* panel = parentDtPanel()) {
    if (isSelected_ && panel->GetSelectedDropInLabel() == this) out += ",selected=true";
    if (!textKey.empty()) out.append(",textkey=").append(textKey);
    host::Label* shown = solutionText.Get();
    // An empty label never claims a shown solution, even if its text component is enabled.
    if (!textKey.empty() && shown != nullptr && shown->enabled()) out += ",showsolution=true";
  }
  out += ']';
  return out;
}

// ---------------------------------------------------------------- swapping and clearing

DTThinkingElementInfo DTDropinLabel::ThinkingElement() const { return DTCollaborators::ThinkingElementOf(*gameObject()); }

void DTDropinLabel::SwitchLabels(DTDropinLabel* first, DTDropinLabel* second) {
  if (first == nullptr || second == nullptr) return;
  // Both keys are copied first, since the first SetTextKey() overwrites one of them. A label that
  // receives an empty key hides its solution text, so moving a word into an empty blank is the
  // same operation as a swap.
  const std::string a = first->textKey;
  const std::string b = second->textKey;
  first->SetTextKey(HINTS, b, USE_CURRENT_SIZE_FALSE, !b.empty());
  second->SetTextKey(HINTS, a, USE_CURRENT_SIZE_FALSE, !a.empty());
}

void DTDropinLabel::SwitchLabels(DTDropinLabel* first, DTDropinLabel* second,
                                 const DTThinkingElementInfo& thinkingElement) {
  if (first == nullptr || second == nullptr) return;
  SwitchLabels(first, second);
  // Reported after the swap, so each puzzle id goes out with the key it now holds, possibly an
  // empty one.
  DTCollaborators::HandleSolution(thinkingElement, first->puzzelId, first->textKey, false);
  DTCollaborators::HandleSolution(thinkingElement, second->puzzelId, second->textKey, false);
  // The new words can change the widths, so each line is laid out again; routines are started only
  // on active objects.
  if (first->gameObject()->activeInHierarchy()) first->StartRoutine(first->recreateLayout());
  if (second->gameObject()->activeInHierarchy()) second->StartRoutine(second->recreateLayout());
}

void DTDropinLabel::SwitchLabels(DTDropinLabel* swapWithLabel, const DTThinkingElementInfo& thinkingElement) {
  SwitchLabels(this, swapWithLabel, thinkingElement);
  // Done after the swap, because SetText() may have selected either label by its new text.
  SetSelected(false);
  if (swapWithLabel != nullptr) swapWithLabel->SetSelected(false);
}

void DTDropinLabel::ClearLabel(const DTThinkingElementInfo& thinkingElement) {
  // Clearing an empty label neither publishes an event nor reports a solution.
  if (textKey.empty()) return;
  // The event below has to name the removed word, and textKey is cleared before it is sent.
  const std::string removed = textKey;
  textKey.clear();
  // Keeps the current size, so the line does not shift when a word is pulled out, unless the label
  // uses the default size.
  SetText("", USE_CURRENT_SIZE_TRUE, SHOW_SOLUTION_FALSE);
  UpdateHintTypeBackground();
  EventHandler::Instance().Publish(DTDropInLabelClearEvent(removed));
  // The empty key tells the solution bookkeeping that this puzzle no longer has a word.
  DTCollaborators::HandleSolution(thinkingElement, puzzelId, "", false);
}

void DTDropinLabel::OnLineRebuildDone() {
  if (parentTextLine() == nullptr) return;
  // The rebuild may have moved the label, and a drag returns it to the saved position, so that
  // position is taken anew.
  if (DTDragComponent* handle = dragComponent.Get()) handle->SaveInitPosition();
}

host::Routine DTDropinLabel::recreateLayout() {
  // SetText() left the fitter off; without switching it on, the rebuild would keep the old width.
  if (host::ContentSizeFitter* fitter = contentSizeFitter.Get()) fitter->SetEnabled(true);
  if (DTTextLine* line = parentTextLine()) {
    DTTextLine::ForceRebuildLine(line->transform());
    // Saved only after the rebuild, when the label has its final place in the line.
    if (DTDragComponent* handle = dragComponent.Get()) handle->SaveInitPosition();
  }
  co_await host::NextFrame();
}

// ---------------------------------------------------------------- dragging

void DTDropinLabel::OnStartDrag(DTDragComponent* handle, host::PointerEventData& pointer) {
  // Starting point for the distance check in OnDrag().
  startPosition = transform()->position();
  ShowVisualDragableCopy();
  // OnDrag() tests this shifted rectangle against the slots, so the target depends on where the
  // player sees the word and not on the pointer itself.
  if (host::RectTransform* graphics = graphicHolder.Get()) graphics->SetAnchoredPosition(fatFingerOffset);
  if (onStartDrag) onStartDrag(handle, pointer);
}

void DTDropinLabel::ShowVisualDragableCopy() {
  // Only puzzle blanks are dragged by way of the shared copy; words in other contexts move
  // themselves.
  if (contextType != ContTextType::ThinkingPanel) return;
  DTDropinLabel* copy = DTCollaborators::SharedDraggableLabel();
  if (copy == nullptr || copy == this) return;  // no shared copy in this scene
  // The travelling copy stands in for the blank's background. This comes after the null check, so
  // without a copy the label keeps its look.
  if (host::Image* background = backgroundImage.Get()) background->SetEnabled(false);
  nonVisualCopy = copy;
  copy->puzzelId = puzzelId;
  if (host::RectTransform* graphics = copy->graphicHolder.Get()) graphics->SetAnchoredPosition(fatFingerOffset);
  host::RectTransform* mine = transform();
  host::RectTransform* theirs = copy->transform();
  theirs->SetPivot(mine->pivot());
  theirs->SetAnchors(mine->anchorMin(), mine->anchorMax());
  theirs->SetSizeDelta(mine->rect().size());
  copy->UseDefaultSize = UseDefaultSize;
  // Must come before SetTextKey(), since SetText() ignores inactive objects.
  copy->gameObject()->SetActive(true);
  if (textKey.empty()) {
    copy->DTText::SetText(GetText());
    copy->SetTextKey(HINTS, "", USE_CURRENT_SIZE_FALSE, SHOW_SOLUTION_FALSE);
  } else {
    copy->SetTextKey(HINTS, textKey, USE_CURRENT_SIZE_FALSE, SHOW_SOLUTION_TRUE);
  }
  theirs->SetPosition(mine->position());
}

void DTDropinLabel::HideVisualDragableCopy() {
  if (host::Image* background = backgroundImage.Get()) background->SetEnabled(true);
  // Works without a copy too, so OnEndDrag() can call it for any context.
  if (DTDropinLabel* copy = nonVisualCopy.Get()) copy->gameObject()->SetActive(false);
  nonVisualCopy.Reset();
}

void DTDropinLabel::OnDrag(DTDragComponent* handle, host::PointerEventData& pointer) {
  const host::Vec2 pointerWorld = host::Canvas::ScreenToWorldPoint(pointer.position);
  // The slots are searched again only when the pointer is more than 0.1 world units from the
  // position stored last, which saves the search for tiny motions.
  if (host::Vec2::Distance(pointerWorld, startPosition) > 0.1f) {
    if (contextType == ContTextType::ThinkingPanel) {
      if (DTDropinLabel* copy = nonVisualCopy.Get()) copy->transform()->SetPosition(transform()->position());
    }
    DropInLabelManager* manager = DropInLabelManager::Instance();
    static const std::vector<host::Ref<DTDropinLabel>> none;
    // Without a manager the list is empty, so no target is found and an old highlight is cleared
    // below.
    const std::vector<DTDropinLabel*> candidates = IsOverlapping(manager != nullptr ? manager->labels : none, graphicHolder.Get());
    DTDropinLabel* target = FindClosestToGhostLabel(candidates, graphicHolder.Get());
    DTDropinLabel* previous = cachedHoveredSlot.Get();
    if (target != nullptr && target->contextType != ContTextType::VisualCopy) {
      // Only one slot may look hovered at a time, so the former one is switched off when the
      // target changes.
      if (previous != nullptr && previous != target) previous->SetHoverEffect(false, false);
      // In a swap the target's word comes back here, so it has to fit this label as well.
      const bool typeFits = IsCorrectType(target) && (!SwapsWordsWith(*target) || target->IsCorrectType(this));
      const bool blankOntoInventory =
          contextType == ContTextType::ThinkingPanel && target->contextType == ContTextType::HintSelectionPanel;
      if (!target->IsInteractable() || !typeFits || blankOntoInventory) {
        target->SetHoverEffect(false, false);
        // The drop goes to what is under the pointer now: a mismatching blank refuses it
        // (with its message), anything else leaves the word where it came from.
        cachedHoveredSlot = target->IsInteractable() && !blankOntoInventory ? target : nullptr;
        return;
      }
      // A prefilled slot gets no highlight but is still cached. OnEndDrag() then recognises and
      // refuses it; uncached, the drop would count as a drop on nothing and clear a dragged blank.
      if (!target->IsPrefilled()) target->SetHoverEffect(true, GetIsReplacement(target));
      cachedHoveredSlot = target;
    } else if (target == nullptr) {
      if (previous != nullptr) previous->SetHoverEffect(false, false);
      cachedHoveredSlot.Reset();
    }
    startPosition = transform()->position();
  }
  if (onDrag) onDrag(handle, pointer);
}

std::vector<DTDropinLabel*> DTDropinLabel::IsOverlapping(const std::vector<host::Ref<DTDropinLabel>>& allSlots,
                                                         const host::RectTransform* draggedRect) const {
  std::vector<DTDropinLabel*> out;
  // A label that is not interactable gets no candidates, so it never highlights a slot.
  if (!IsInteractable() || draggedRect == nullptr) return out;
  const host::Rect dragged = draggedRect->WorldRect();
  for (const host::Ref<DTDropinLabel>& ref : allSlots) {
    DTDropinLabel* slot = ref.Get();
    // The label itself and the drag copy lie under the dragged graphics and would otherwise win as
    // the closest slots.
    if (slot == nullptr || slot == this || slot->IsOccupied || slot->contextType == ContTextType::VisualCopy) continue;
    const host::Rect r = slot->transform()->WorldRect();
    // The comparisons are strict, so touching edges do not overlap: a slot from x 0 to 10 and a
    // word from 10 to 20 do not match.
    const bool overlaps = r.x < dragged.xMax() && dragged.x < r.xMax() && r.y < dragged.yMax() && dragged.y < r.yMax();
    if (overlaps) out.push_back(slot);
  }
  return out;
}

DTDropinLabel* DTDropinLabel::FindClosestToGhostLabel(const std::vector<DTDropinLabel*>& items,
                                                      const host::RectTransform* ghost) {
  if (ghost == nullptr) return nullptr;
  const host::Vec2 centre = Centre(ghost);
  DTDropinLabel* best = nullptr;
  float bestDistance = 0;
  for (DTDropinLabel* item : items) {
    const float d = host::Vec2::Distance(Centre(item->transform()), centre);
    // On equal distance the earlier item stays; an empty list gives null.
    if (best == nullptr || d < bestDistance) {
      best = item;
      bestDistance = d;
    }
  }
  return best;
}

// Only puzzle blanks restrict what they take, so anything else counts as a fit for the hover.
bool DTDropinLabel::IsCorrectType(const DTDropinLabel* hovered) const {
  if (hovered == nullptr || hovered->contextType != ContTextType::ThinkingPanel) return true;
  return HintTypeDef::Fits(hintType(), hovered->allowedHintTypesFromPuzzleData);
}

// True only when words go both ways. If the target is empty nothing comes back, so its word need
// not fit here; inventory words are excluded because they may sit in any inventory slot.
bool DTDropinLabel::SwapsWordsWith(const DTDropinLabel& target) const {
  return contextType == target.contextType && contextType != ContTextType::HintSelectionPanel && !textKey.empty() &&
         !target.textKey.empty();
}

bool DTDropinLabel::GetIsReplacement(const DTDropinLabel* slot) const {
  host::Log::Information(fmt::format("This Type: {0} | Other type: {1} | This text key: {2}", ContextName(contextType),
                                     ContextName(slot->contextType), textKey));
  if (contextType == ContTextType::ThinkingPanel) return !textKey.empty();
  // An inventory word over a filled inventory slot counts as a replacement; over a puzzle blank
  // the answer is false.
  if (contextType == ContTextType::HintSelectionPanel && slot->contextType == ContTextType::HintSelectionPanel) {
    return !slot->textKey.empty();
  }
  return false;
}

// ---------------------------------------------------------------- dropping

void DTDropinLabel::OnEndDrag(DTDragComponent* handle, host::PointerEventData& pointer) {
  // A drop may rebuild this label's own panel, and the rest of this call still uses it: the
  // rebuild frees this label (at the end of the frame) instead of reusing it at once.
  struct Handling {
    bool& flag;
    explicit Handling(bool& f) : flag(f) { flag = true; }
    // A destructor clears the flag on each way out, the early return for locked labels included.
    ~Handling() { flag = false; }
  } handling(handlingDrop_);
  // Done before any decision, so the blank's background comes back even when the drop is refused.
  HideVisualDragableCopy();
  host::RectTransform* graphics = graphicHolder.Get();
  auto putGraphicsBack = [graphics] {
    if (graphics != nullptr) graphics->SetAnchoredPosition({0, 0});
  };
  if (!allowDragOn) {
    putGraphicsBack();
    return;  // a locked label does not tell its owner
  }
  // The drop uses the slot found by the last hover search rather than searching again, so it
  // matches what the player saw highlighted.
  DTDropinLabel* target = cachedHoveredSlot.Get();
  // A prefilled slot keeps its word, and the dragged word stays with its source because neither
  // drop branch runs.
  if (target != nullptr && target->IsPrefilled()) {
    putGraphicsBack();
    StopHovering(*target);
  } else {
    if (IsInteractable()) {
      if (target != nullptr) {
        DropOnto(*target);
        StopHovering(*target);
      } else {
        DropOnNothing();
      }
    }
    putGraphicsBack();
  }
  // The owner hears of the end only after words, graphics and hover state are settled.
  if (onEndDrag) onEndDrag(handle, pointer);
}

void DTDropinLabel::DropOnto(DTDropinLabel& target) {
  // The target's element is used because its puzzle is the one that receives the word; an
  // inventory word may sit in no element.
  const DTThinkingElementInfo element = target.ThinkingElement();
  if (contextType == ContTextType::HintSelectionPanel && target.contextType == ContTextType::HintSelectionPanel) {
    // Two inventory words trade places; the inventory keeps its own order.
    auto* mine = dynamic_cast<DTDropInLabelHintSelection*>(this);
    auto* theirs = dynamic_cast<DTDropInLabelHintSelection*>(&target);
    if (mine != nullptr && theirs != nullptr) {
      // Called on the target, so it is the target's onSwitchAction that tells the inventory, with
      // the target as first argument.
      theirs->SwitchHintSelectionLabels(theirs, mine);
    } else {
      SwitchLabels(this, &target, element);
    }
    return;
  }
  // Checked again here because OnDrag() deliberately caches an interactable slot of the wrong
  // kind, so that the drop is refused instead of clearing the dragged blank.
  if (!KindsFit(target)) {
    host::Log::Information("Puzzle and hint types not match do not place hint onto puzzle label.");
    return;
  }
  if (contextType == target.contextType) {
    // Dragging an empty blank onto another of the same context changes no words.
    if (!textKey.empty()) SwapWordsWith(target, element);
  } else if (contextType != ContTextType::PreSetCardGamePanel) {
    // Between different contexts the word is copied, for instance from the inventory into a blank.
    PlaceWordIn(target, element);
  }
  IsSolved = true;
}

// Stricter than IsCorrectType(), which lets any word through when the hovered slot is not a puzzle
// blank.
bool DTDropinLabel::KindsFit(const DTDropinLabel& target) const {
  // A word of a disallowed kind is never placed: neither this label's word in the target nor,
  // in a swap, the target's word here.
  return HintTypeDef::Fits(hintType(), target.GetAllowedHintTypes()) &&
         (!SwapsWordsWith(target) || HintTypeDef::Fits(target.hintType(), GetAllowedHintTypes()));
}

void DTDropinLabel::SwapWordsWith(DTDropinLabel& target, const DTThinkingElementInfo& element) {
  // The event goes out before the two labels exchange their keys.
  if (element.IsCardGame()) EventHandler::Instance().Publish(CardGameCardSwitch(CardGamePlacedData{&target, this}));
  SwitchLabels(this, &target, element);
}

void DTDropinLabel::PlaceWordIn(DTDropinLabel& target, const DTThinkingElementInfo& element) {
  using PostcardType = DTThinkingElementInfo::PostcardType;
  if (element.Is(PostcardType::CardGame)) {
    EventHandler::Instance().Publish(CardGameCardPlaced(CardGamePlacedData{&target, this}));
  }
  // The order-only card game reorders its cards; no word is copied into one.
  if (element.Is(PostcardType::CardGame_JustOrder)) return;
  // The dragged word stays where it came from.
  const std::string placed = textKey;
  target.SetTextKey(HINTS, placed, USE_CURRENT_SIZE_FALSE, SHOW_SOLUTION_TRUE);
  DTCollaborators::HandleSolution(element, target.puzzelId, placed, true);
  // Comes last, because the new word can change the target's width and the rebuild may replace
  // labels of that panel, the target among them.
  if (DTPanel* panel = target.GetPanel()) panel->OnSizeChangeRebuildPanel(false, nullptr);
}

void DTDropinLabel::DropOnNothing() {
  // Here the word leaves this label, so its own element is the one to inform.
  const DTThinkingElementInfo element = ThinkingElement();
  if (contextType == ContTextType::ThinkingPanel ||
      (contextType == ContTextType::PreSetCardGamePanel && element.IsCardGame())) {
    // The word was dragged out of its blank.
    ClearLabel(element);
    EventHandler::Instance().Publish(CardGameCardRemoved(CardGameLoadData{puzzelId, textKey}));
  } else {
    host::Log::Information("Item not dropped in any slot, returning to origin.");
  }
}

void DTDropinLabel::StopHovering(DTDropinLabel& target) {
  // OnStartDrag() does not empty the cache, so a slot left in it could take the next drop before
  // any new hover search.
  target.SetHoverEffect(false, false);
  cachedHoveredSlot.Reset();
}

}  // namespace game
