#pragma once
// A dynamic text panel: shows one marked-up text as rows of components. It splits the text
// into paragraphs (at LF), creates one line per paragraph (each line wraps onto continuation
// lines that land right after it), keeps the labels and hint words it created, the selected
// label, and the presentation overrides (font, colour, size, alignment). It can rebuild
// itself from its own current state (GetRawText), which is how a placed word changes it.
//
// The panel's object carries the vertical layout of its lines; its width is the width a
// line fills before it wraps.
//
// A rebuild reuses the lines, words, hint words and labels of the previous build (see
// "reuse between builds" below). NOTE: a Ref to one of them kept across a rebuild therefore
// stays alive and may now name a component that shows other content; read the panel's lists
// (dropInLabelRefences, hintReferences) again after a rebuild instead of keeping references.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/GameGlobals.h"
#include "game/dynamictext/DTComponent.h"
#include "game/dynamictext/DTShared.h"
#include "host/core/Math.h"
#include "host/core/Signal.h"
#include "host/scene/Component.h"
#include "host/scene/Prefab.h"
#include "host/ui/LayoutGroup.h"

namespace game {

class DTDropinLabel;
class DTTextHint;
class DTTextLine;

class DTPanel : public host::Component {
 public:
  enum class ContextType { None = -1, ExplorationElement = 0, ThinkingElement = 1 };
  enum class WrappingMode { WordWrapping = 0, CharacterWrapping = 1 };

  // Notified after a build that was asked to (triggerCallback).
  static host::Signal<DTPanel*>& OnDTPanelElementsCreated();

  ContextType contextType = ContextType::None;
  host::Prefab textLineTemplate;   // editor-set: a text line
  host::Prefab lineBreakTemplate;  // editor-set: the empty line between paragraphs (optional)
  bool showSolution = false;
  bool isSelectionPanel = false;
  bool useDefaultSizesForLabels = false;
  bool dropInLabelsCanBeReplaced = true;
  host::Ref<host::GameObject> donorPanel;  // optional holder of templates; hidden on every build
  std::string dtPanelId = "<No Need To Set>";
  bool isAllTextHintsCollected = false;
  std::vector<host::Ref<DTDropinLabel>> dropInLabelRefences;  // labels of the last build, in text order
  std::vector<host::Ref<DTTextHint>> hintReferences;          // hint words of the last build, in text order
  WrappingMode wrappingMode = WrappingMode::WordWrapping;
  host::Color overrideTextColor{0, 0, 0, 0};          // applied when its alpha is above 0
  std::string overrideFont;                           // a font file; empty: the template's
  int overrideTextSize = -1;                          // -1: the template's
  std::map<std::string, int> overrideTextSizeLocalized;  // language code -> size; wins when present
  bool matchLineHeightToFontSize = false;
  host::TextAnchor overrideTextAlignment = host::TextAnchor::UpperLeft;
  bool isInteractable = true;
  bool createLineBreakObjects = true;
  bool overrideLineBreakHeightToMatchText = false;
  bool updatePanelHeightAfterCreation = false;
  std::function<void(DTDropinLabel*)> onDtDropInLabelPress;
  std::function<void(DTPanel*)> onTextRebuild;

  DTPanel();
  ~DTPanel() override;

  void SetText(const std::string& s, bool triggerCallback, const std::function<void()>& doneRebuilding = nullptr);
  void Configure(std::function<void(DTDropinLabel*)> onLabelPress, std::function<void(DTPanel*)> onRebuild,
                 ContextType context);
  void CreateDTLine(const std::string& s, bool isLastLine);
  void CreateDTLine(host::GameObject& root, const std::string& line, const host::Prefab& lineTemplate, bool lastLine);
  // A line that wraps hands the rest of its text on to a new text line after it; `counts` are
  // the tag counts of that rest (see DTShared::TagCounts).
  void ContinueDTLine(std::string rest, bool isLastLine, const DTShared::TagCounts& counts);
  void CreateLineBreak();
  void OnSizeChangeRebuildPanel(bool triggerCallback, DTComponent* dtComponent);
  std::string GetRawText() const;
  void OnTextRebuild();
  void OnDropinLabelPress(DTDropinLabel* label);

  DTDropinLabel* GetSelectedDropInLabel() const;
  void SetSelectedDropInLabel(DTDropinLabel* selected);
  void DeselectAllDropInLabels();
  bool IsAllHintspotsCollected();

  bool ShowSolutionInDropInLabel() const { return showSolution; }
  bool UseDefaultSizesForDropInLabel() const { return useDefaultSizesForLabels; }
  bool DropInLabelsCanBereplaced() const { return dropInLabelsCanBeReplaced; }
  bool IsInteractable() const { return isInteractable; }
  bool IsSelectionPanel() const { return isSelectionPanel; }
  bool OverrideLineBreakHeightToMatchText() const { return overrideLineBreakHeightToMatchText; }
  bool UpdatePanelHeightAfterCreation() const { return updatePanelHeightAfterCreation; }
  void SetIsInteractable(bool interactable) { isInteractable = interactable; }

  host::Color GetOverrideColor() const { return overrideTextColor; }
  const std::string& GetOverrideFont() const { return overrideFont; }
  host::TextAnchor GetOverrideTextAlignment() const { return overrideTextAlignment; }
  int GetOverrideTextSize() const;
  bool GetOverrideHeight(float& height) const;
  float GetTextLineHeight() const;
  bool IsUsingDonor() const { return donorPanel.IsAlive(); }
  void ReturnLabelsToPool();
  int GetCharacterLimit() const { return 50; }
  bool IsBuilding() const { return isAlreadyBuildingText_; }

  virtual std::string ParentExplorationElementId() const { return {}; }

  // Takes a component that is being removed out of the label or hint list.
  void Forget(DTComponent* component);

  // ---- reuse between builds ----
  // A build hands every line and component of the previous build to a pool, in text order,
  // and the lines take them back in that order, so the same text ends up on the same
  // objects (with their measured widths) and a similar text on nearly the same ones. What
  // the build leaves over is freed as before. Objects are only reused for the template
  // they were copied from. The pool is empty between builds.
  DTComponent* TakeFromPool(DTComponent::DTComponentTypes type, const std::string& templateName);
  void ReturnToPool(DTComponent* component);

 private:
  // Makes one line and then the continuation lines its wrapping hands on, one after another.
  // Called while a line is being made (its line break), it makes just the one line.
  void MakeLine(host::GameObject& root, std::string line, const host::Prefab& lineTemplate, bool lastLine,
                const DTShared::TagCounts* known);
  void MakeOneLine(host::GameObject& root, std::string line, const host::Prefab& lineTemplate, bool lastLine,
                   const DTShared::TagCounts* known);
  void MakePendingLines();
  DTTextLine* TakeLineFromPool(bool lineBreak, const std::string& templateName);
  void RecycleLines();
  void FreeLeftovers();
  // Puts a line right after the one placed before it in this build.
  void PlaceLine(host::GameObject& line);
  struct Pool {
    std::deque<host::Ref<DTTextLine>> lines[2];          // text lines, line-break lines
    std::deque<host::Ref<DTComponent>> components[5];    // by DTComponentTypes
  };
  Pool pool_;
  // The rest of a line that wrapped, waiting until that line is done.
  struct Continuation {
    std::string rest;
    bool isLastLine = false;
    DTShared::TagCounts counts;
  };
  std::optional<Continuation> pendingContinuation_;
  bool makingLine_ = false;
  host::GameObject* lastPlacedLine_ = nullptr;  // during a build only
  bool isAlreadyBuildingText_ = false;
  host::Ref<DTDropinLabel> selectedDropInLabel_;
  mutable float textLineTemplateHeight_ = -1;  // measured from the first line made from the template
};

}  // namespace game
