#pragma once
// ThinkingHelpPopup: the note that opens when the help seal of a puzzle panel is pressed
// (ThinkingElementHelp::OnHelpButtonClicked). It offers the mistake check of that panel, the
// tips, or going back:
//   Check for mistakes  hides the note, reports "mistake_checker_used" (the scenario's
//                       parameters, the name of its first panel, the checks left before this
//                       one), then the remembered help runs its check
//   Tips                hides the note and opens the tips (openTips, set by the scene: the
//                       scenario controller's tips button)
//   Back                hides the note
// The note's holder is what shows; the component's object stays active to hear the seal.
#include <functional>

#include "game/core/UIDialog.h"
#include "host/platform/Analytics.h"
#include "host/scene/GameObject.h"

namespace host {
class Button;
}

namespace game {

class ThinkingElementHelp;
struct ScenarioSetupData;

class ThinkingHelpPopup : public UIDialog {
 public:
  // ---- scene values ----
  host::Ref<host::Button> checkForMistakesButton;
  host::Ref<host::Button> hintsButton;
  host::Ref<host::Button> closeButton;
  std::function<void()> openTips;

  host::Ref<ThinkingElementHelp> thinkingElementHelpClicked;

  void OnThinkingPanelHelpClicked(ThinkingElementHelp* help);
  void OnCloseClicked() { Hide(); }
  void OnHintsClicked();
  void OnCheckForMistakesClicked();
  void RefreshMistakeCheckerIcons() {}

  static constexpr const char* MISTAKE_CHECKER_USED = "mistake_checker_used";
  // The event's parameters, in the order they are recorded.
  static host::AnalyticsParams MistakeCheckerUsedParameters(const ScenarioSetupData& scenario,
                                                            const ThinkingElementHelp* help);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Bind(bool add);
  void ReportMistakeCheckerUsed(const ThinkingElementHelp* help);
};

}  // namespace game
