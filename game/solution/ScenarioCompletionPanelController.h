#pragma once
// The panel that closes a case: a title, the case's closing message, how many tips the player
// consulted and the case's end picture, on one of four layouts (the scenario's
// completionPanelType picks it). It opens in two places, and the buttons shown fit each:
//   - in the scenario scene right after the case is solved (ContextType::ScenarioCompletion):
//     "Back to the cases" leaves for the case selection, with the case's outro queued there,
//     and "Stay and explore" closes the panel and leaves the player in the case;
//   - on the case selection, for a case already solved (ContextType::ScenarioSelection):
//     "Close" only.
// CompletionPanelPrefab builds it with its four layouts; the layouts differ in look only, and
// each one's parts are reached through its PanelReferences.
//
// The end picture of a case is scenarioImages[scenario number - 1]. When a layout has both an
// image holder and a message holder, the image holder is sized to the picture plus the
// padding on each side and the message takes the rest of the row (see UpdateEndOfScenarioImage).
#include <optional>
#include <string>
#include <vector>

#include "game/content/ScenarioRecords.h"
#include "game/core/UIDialog.h"
#include "host/core/Signal.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace game {

class ScenarioCompletionPanelController : public UIDialog {
 public:
  enum class ContextType { ScenarioCompletion = 0, ScenarioSelection = 1 };

  // The parts of one layout; any label, holder or context panel may be absent.
  struct PanelReferences {
    host::Ref<host::GameObject> holder;  // the layout itself: exactly the chosen one is shown
    host::Ref<host::Label> titleText;
    host::Ref<host::Label> hintText;  // the tips line
    host::Ref<host::Label> messageText;
    host::Ref<host::Image> image;  // the end picture
    host::Ref<host::RectTransform> imageHolder;
    host::Ref<host::RectTransform> messageTextHolder;
    // The context panels; the buttons of a context are shown and hidden with its panel.
    host::Ref<host::GameObject> contextPanelScenarioCompletion;
    host::Ref<host::GameObject> contextPanelScenarioSelection;
    host::Ref<host::Selectable> closeButton;              // selection context
    host::Ref<host::Selectable> scenarioSelectionButton;  // completion context: back to the cases
    host::Ref<host::Selectable> stayAndExploreButton;     // completion context
  };

  static constexpr const char* titleTextKey = "The scroll has been fulfilled";  // in the General table
  static constexpr const char* seperator = " / ";
  static constexpr const char* HINTS_ACCESSED_KEY = "HintsAccessed";
  static constexpr const char* NO_HINTS_ACCESSED_KEY = "NoHintsAccessed";

  // ---- scene values ----
  PanelReferences panelStandard;
  PanelReferences panelScenario11;
  PanelReferences panelEpilogue;
  PanelReferences panelScenario18;
  host::Ref<host::Selectable> debugButton;
  std::vector<std::string> scenarioImages;  // content paths of the end pictures, by scenario number - 1
  std::string earnedTipsTextKey = NO_HINTS_ACCESSED_KEY;
  float imageHolderPadding = 50;

  // The scenario shown last; none before the first Show.
  std::optional<ScenarioSetupData> scenarioData;

  using UIDialog::Show;
  // Fills the layout of `scenario` and shows it. earnedTips and totalTips give the tips line;
  // the case selection passes 0 as the total.
  void Show(const ScenarioSetupData& scenario, ContextType context, int earnedTips, int totalTips);
  // The same; without a scenario it logs "ScenarioCompletion Dialog: No scenario data" and shows nothing.
  void Show(const ScenarioSetupData* scenario, ContextType context, int earnedTips, int totalTips);

  // Show right after the case was solved (ContextType::ScenarioCompletion).
  void ShowCompleted(const ScenarioSetupData& scenario, int earnedTips, int totalTips);
  // Subscribes ShowCompleted to `solved` (the scenario controller's OnShowCompletionPanel,
  // which outlives scenes); the subscription ends when the panel is destroyed.
  using SolvedSignal = host::Signal<const ScenarioSetupData&, int, int>;
  void ShowWhenSolved(SolvedSignal& solved);

  // ---- the buttons ----
  // Hides the panel, queues the case's outro for the case selection and loads it with a fade.
  void OnReturnToScenarioSelection();
  void OnClose() { Hide(); }
  void OnStayAndExplore() { Hide(); }

  // ---- the parts of Show ----
  // The layout for a panel type (Standard for an unknown value).
  PanelReferences& Layout(CompletionPanelType type);
  const PanelReferences* ShownLayout() const { return shown_; }
  // The tips line: "e / t <HintsAccessed>" (t above 0), "e <HintsAccessed>" (t 0), " <NoHintsAccessed>" (e 0).
  void SetTextKey(PanelReferences& panel, int earnedTips, int totalTips);
  void SetTitleTextKey(PanelReferences& panel);
  void SetSubtitleTextKey(PanelReferences& panel, const ScenarioSetupData& scenario);
  void UpdateEndOfScenarioImage(PanelReferences& panel, const ScenarioSetupData& scenario);
  void UpdateContextPanels(PanelReferences& panel, ContextType context);

  // The tips line as SetTextKey writes it, `keyText` being the text of the key it chose: the
  // number text ("e", or "e / t" when t is above 0; empty when e is 0), a blank, the key's text.
  static std::string TipsLine(int earnedTips, int totalTips, const std::string& keyText);

 protected:
  void OnDestroy() override;

 private:
  std::vector<PanelReferences*> Layouts();

  const PanelReferences* shown_ = nullptr;  // points into this component's own layouts
  SolvedSignal* solved_ = nullptr;          // process-wide: outlives the panel
};

}  // namespace game
