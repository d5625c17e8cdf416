#pragma once
// A drop-in label: a word slot. It is the blank of a puzzle or solution text (made from a
// [labelid=...] tag), a word of the hint inventory (DTDropInLabelHintSelection), a word of
// the collected-hints feedback and a card of the card game. Its own (inherited) text is the
// invisible sizing text that gives it its width; the word the player sees is `solutionText`.
//
// Dragging one label onto another places, swaps or refuses a word by the kind rule; dragging
// a placed word out of a blank onto empty space clears the blank. Every change is reported to
// the solution bookkeeping through DTCollaborators.
//
// Sections: content, selection and looks, dragging, dropping, swapping and clearing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/content/HintTypeDef.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/dynamictext/DTDragComponent.h"
#include "game/dynamictext/DTText.h"
#include "game/dynamictext/IPoolableItem.h"
#include "host/routine/Routine.h"
#include "host/ui/Button.h"
#include "host/ui/ContentSizeFitter.h"
#include "host/ui/Image.h"

namespace game {

class DTBackgroundType;
class DTDropInLabelHintSelection;

// The values a scene (or the label's template) sets on a drop-in label and that play may
// change. A label going back to a panel's pool returns to them as one, so they are kept here
// together and nowhere else; the label has them as its own fields.
struct DTDropinLabelSceneValues {
  enum class ContTextType {
    NotSet = 0,
    HintSelectionPanel = 1,
    ThinkingPanel = 2,
    CollectedHintsPanel = 3,
    PreSetCardGamePanel = 4,
    PreSetLabel = 5,
    VisualCopy = 6,
  };
  static constexpr const char* NOT_SET = "<not_set>";

  ContTextType contextType = ContTextType::ThinkingPanel;
  std::string preFilledTextKey = NOT_SET;
  bool UseDefaultSize = false;
  bool isInteractable = true;
  bool allowDragOn = true;
  host::Vec2 fatFingerOffset{0, 60};
  std::string defaultSizeLabel = "_________";
  float borderWidth = 0;
  host::Color originalTextColor = host::Color::White();
};

class DTDropinLabel : public DTText, public IPoolableItem, public DTDropinLabelSceneValues {
 public:
  using HintTypes = HintTypeDef::HintTypes;
  using DragEvent = DTDragComponent::DragEvent;

  static constexpr bool SHOW_SOLUTION_TRUE = true;
  static constexpr bool SHOW_SOLUTION_FALSE = false;
  static constexpr bool USE_CURRENT_SIZE_TRUE = true;
  static constexpr bool USE_CURRENT_SIZE_FALSE = false;

  // ---- editor-set parts and looks ----
  host::Ref<host::Label> solutionText;            // shows the placed word
  host::Ref<DTDragComponent> dragComponent;       // optional drag handle
  host::Ref<host::Image> backgroundImage;
  host::Ref<DTBackgroundType> backgroundTypes;
  host::Color selectedTextColor = host::Color::White();
  host::Color selectedImageBackgroundColor = host::Color::White();
  host::Ref<host::GameObject> selectedImage, preSelectedImage;
  host::Ref<host::GameObject> hoverOverImageRoot;
  host::Ref<host::Image> hoverOverReplaceIcon;
  host::SpritePtr hoverOverNewSprite, hoverOverReplaceSprite;
  host::Ref<host::RectTransform> graphicHolder;  // lifted during a drag
  host::Ref<host::Button> pressArea;             // its presses call OnPress
  host::Ref<host::ContentSizeFitter> contentSizeFitter;
  host::Ref<host::Component> buttonNavigationItem;  // the controller navigation node, if any

  // ---- state (and the scene-set values of DTDropinLabelSceneValues) ----
  std::string puzzelId = NOT_SET;
  HintTypes allowedHintTypesFromPuzzleData = HintTypes::None;
  bool IsOccupied = false;
  bool Preselected = false;
  host::Vec2 startPosition;
  host::Ref<DTDropinLabel> cachedHoveredSlot;
  DragEvent onStartDrag, onEndDrag, onDrag;
  host::Ref<DTDropinLabel> nonVisualCopy;
  bool IsSolved = false;
  std::string textKey;
  std::function<void(DTDropinLabel*)> onPress;

  // ---- derived ----
  HintTypes hintType() const;
  bool IsInteractable() const;
  bool UseMinSize() const;
  bool isDragging() const;
  bool IsSelected() const { return isSelected_; }
  bool IsPrefilled() const { return !preFilledTextKey.empty() && preFilledTextKey != NOT_SET; }

  // ---- content ----
  void SetPuzzleId(const std::string& puzzleId);
  static HintTypes GetAllowedHintsFromPuzzleId(const std::string& puzzleId);
  const std::string& GetPuzzleId() const { return puzzelId; }
  const std::string& GetId() const { return puzzelId; }
  HintTypes GetAllowedHintTypes() const { return allowedHintTypesFromPuzzleData; }
  std::string GetSolutiontext() const;
  ContTextType GetContextType() const { return contextType; }
  void SetContextType(ContTextType ct) { contextType = ct; }
  DTPanel* GetPanel() const { return parentDtPanel(); }
  host::Component* GetButtonNavigation() const { return buttonNavigationItem.Get(); }
  void SetTextKey(const std::string& stringTable, const std::string& key, bool useCurrentSize, bool showSolution);
  using DTText::SetText;
  void SetText(const std::string& s, bool useCurrentSize, bool showSolution);
  void ShowSolution(bool show);

  // ---- selection and looks ----
  void SetSelected(bool selected);
  void SetPreSelected(bool preSelected);
  void SetIsInteractable(bool interactable);
  void SetOccupied(bool occupied) { IsOccupied = occupied; }
  void CanBeReplaced(bool canBeReplaced) { allowDragOn = canBeReplaced; }
  void Configure(std::function<void(DTDropinLabel*)> press, DTTextLine* line, DTPanel* panel);
  void OnPress();
  void ConfigureDragEvents(DragEvent start, DragEvent end, DragEvent drag, host::RectTransform* dragTransform);
  void UpdateHintTypeBackground();
  void SetHoverEffect(bool enable, bool replace);

  // ---- swapping and clearing ----
  void ClearLabel(const DTThinkingElementInfo& thinkingElement);
  void SwitchLabels(DTDropinLabel* swapWithLabel, const DTThinkingElementInfo& thinkingElement);
  static void SwitchLabels(DTDropinLabel* first, DTDropinLabel* second, const DTThinkingElementInfo& thinkingElement);
  static void SwitchLabels(DTDropinLabel* first, DTDropinLabel* second);
  void OnLineRebuildDone();
  host::Routine recreateLayout();
  // The thinking element this label sits in (none when absent).
  DTThinkingElementInfo ThinkingElement() const;

  // ---- dragging and dropping ----
  void OnStartDrag(DTDragComponent* handle, host::PointerEventData& pointer);
  void OnDrag(DTDragComponent* handle, host::PointerEventData& pointer);
  void OnEndDrag(DTDragComponent* handle, host::PointerEventData& pointer);
  void ShowVisualDragableCopy();
  void HideVisualDragableCopy();
  std::vector<DTDropinLabel*> IsOverlapping(const std::vector<host::Ref<DTDropinLabel>>& allSlots,
                                            const host::RectTransform* draggedRect) const;
  static DTDropinLabel* FindClosestToGhostLabel(const std::vector<DTDropinLabel*>& items,
                                                const host::RectTransform* ghost);
  bool IsCorrectType(const DTDropinLabel* hovered) const;
  bool GetIsReplacement(const DTDropinLabel* slot) const;
  // Whether a drop onto `target` exchanges the two labels' words by the kind rule (two
  // blanks, or two cards, both holding a word; inventory words swap without it).
  bool SwapsWordsWith(const DTDropinLabel& target) const;

  float GetPixelWidth() const override;
  std::string GetRawText() const override;
  DTComponentTypes GetComponentType() const override { return DTComponentTypes::DropInLabel; }

  void OnSetup() override {}
  void OnReturn() override {}

  static const char* ContextName(ContTextType ct);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;
  void OnRecycle() override;
  void OnReuse() override;
  // Detaches from line and panel (a pooled label going back).
  void DetachFromPanel() { Detach(); }

 public:
  bool CanRecycle() const override { return !handlingDrop_ && !isDragging(); }

 private:
  host::Routine StartRoutineImpl();
  static std::size_t Length(const std::string& s);
  bool isSelected_ = false;
  bool handlingDrop_ = false;  // inside OnEndDrag, which may rebuild this label's own panel
  bool started_ = false;
  std::uint64_t use_ = 0;  // uses by panels; a deferred start for an earlier use is dropped
  // The steps of a drop (OnEndDrag).
  void DropOnto(DTDropinLabel& target);
  void DropOnNothing();
  bool KindsFit(const DTDropinLabel& target) const;
  void SwapWordsWith(DTDropinLabel& target, const DTThinkingElementInfo& element);
  void PlaceWordIn(DTDropinLabel& target, const DTThinkingElementInfo& element);
  void StopHovering(DTDropinLabel& target);

  // The scene-set values as the template made them, which a recycled label goes back to.
  struct TemplateState {
    DTDropinLabelSceneValues values;
    bool sizingRaycastTarget = true;
  };
  TemplateState template_;
};

}  // namespace game
