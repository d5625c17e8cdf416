#pragma once
// Selectable: the base of the interactive widgets (Button, Toggle, Slider). It follows the
// pointer and the selection into a state (normal, highlighted, pressed, selected, disabled)
// and tints its target graphic with the colour of that state (the ColorTint transition),
// fading over fadeDuration seconds of real time. It is interactable when its own switch is
// on and every enclosing canvas group allows interaction. Pressing it selects it.
#include "host/core/Math.h"
#include "host/core/Object.h"
#include "host/scene/Component.h"
#include "host/ui/EventData.h"
#include "host/ui/Graphic.h"

namespace host {

class Graphic;

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
  Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  bool IsInteractable() const;
  Transition transition() const { return transition_; }
  void SetTransition(Transition t);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c);
  Graphic* targetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* g);
  SelectionState currentSelectionState() const;
  void Select();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void EvaluateAndTransition(bool instant);
  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
  bool hasSelection_ = false;

 private:
  Color TargetColor() const;
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Ref<Graphic> targetGraphic_;
  // Tint fade in progress.
  Color fadeFrom_, fadeTo_;
  float fadeElapsed_ = 0, fadeLength_ = 0;
  bool lastGroupAllows_ = true;
};

}  // namespace host
