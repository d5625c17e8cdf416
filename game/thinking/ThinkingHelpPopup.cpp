/*
 * Ties the note's three buttons and the help seal's shared signal to handlers for as long as the
 * popup lives, from Awake to OnDestroy. A press on a seal brings the help component it belongs to,
 * which is remembered and the note shown. The mistake check then works on that remembered
 * component: the note is hidden, the use is reported, and the check runs last. The tips button
 * only hides the note and calls the hook the scene has set.
 */
#include "game/thinking/ThinkingHelpPopup.h"

#include <utility>

#include "game/content/ScenarioRecords.h"
#include "game/core/PackageName.h"
#include "game/platform/AnalyticsHelper.h"
#include "game/progress/PlayerProfileController.h"
#include "game/progress/TextCodec.h"
#include "game/thinking/ThinkingElementHelp.h"
#include "game/thinking/ThinkingElementSources.h"
#include "host/ui/Button.h"

namespace game {

namespace {

using Click = host::Signal<>::Listener;
using HelpListener = host::Signal<ThinkingElementHelp*>::Listener;

}  // namespace

void ThinkingHelpPopup::Awake() {
  if (host::GameObject* shown = holder.Get()) shown->SetActive(false);
  Bind(true);
  ThinkingElementHelp::OnHelpButtonClicked().Add(HelpListener(this, &ThinkingHelpPopup::OnThinkingPanelHelpClicked));
}

void ThinkingHelpPopup::OnDestroy() {
  Bind(false);
  // The signal is reached without a popup and can outlive this one, so the listener has to be
  // taken back here. A new listener object does for that, because Remove matches it by its object
  // and method.
  ThinkingElementHelp::OnHelpButtonClicked().Remove(HelpListener(this, &ThinkingHelpPopup::OnThinkingPanelHelpClicked));
}

void ThinkingHelpPopup::Bind(bool add) {
  const std::pair<host::Button*, void (ThinkingHelpPopup::*)()> bindings[] = {
      {checkForMistakesButton.Get(), &ThinkingHelpPopup::OnCheckForMistakesClicked},
      {hintsButton.Get(), &ThinkingHelpPopup::OnHintsClicked},
      {closeButton.Get(), &ThinkingHelpPopup::OnCloseClicked},
  };
  for (const auto& [button, handler] : bindings) {
    // A button that was not set, or no longer exists when the popup is destroyed, is passed over,
    // and the others are still handled.
    if (button == nullptr) continue;
    if (add) {
      button->onClick.Add(Click(this, handler));
    } else {
      button->onClick.Remove(Click(this, handler));
    }
  }
}

void ThinkingHelpPopup::OnThinkingPanelHelpClicked(ThinkingElementHelp* help) {
  thinkingElementHelpClicked = help;
  Show();
}

void ThinkingHelpPopup::OnHintsClicked() {
  Hide();
  if (openTips) openTips();
}

void ThinkingHelpPopup::OnCheckForMistakesClicked() {
  Hide();
  ThinkingElementHelp* help = thinkingElementHelpClicked.Get();
  // Has to come before the check: the event reads the counts as they stand, and a check run first
  // could already have used one up.
  ReportMistakeCheckerUsed(help);
  if (help != nullptr) help->OnMistakeCheckButtonPress();
}

host::AnalyticsParams ThinkingHelpPopup::MistakeCheckerUsedParameters(const ScenarioSetupData& scenario,
                                                                    const ThinkingElementHelp* help) {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  const std::string profileId =
      profile != nullptr ? PlayerProfileController::GetHashedUserId(profile->GetCurrentPlayerData().gamerProfileId) : "";
  // Without a profile the event is still sent, with 0 hints collected.
  const int collected = profile != nullptr ? profile->GetCollectedHintCountForScenario(scenario) : 0;
  int maximum = 0;
  int used = 0;
  // Fills both counts, so with a maximum of 3 and 1 used the event says 2 left. Without a help
  // both stay 0, and so does the difference.
  if (help != nullptr) help->GetMistakeChecksCount(maximum, used);
  return {
      {"profile_id", profileId},
      {"chapter_number", textcodec::ParseInt32(scenario.chapterNumber).value_or(0)},
      {"scenario_number", textcodec::ParseInt32(scenario.scenarioNumber).value_or(0)},
      {"scenario_package_name", ToString(scenario.packageName)},
      {"hints_collected", collected},
      {"hints_total", scenario.totalHints},
      {"puzzle_panel_name", scenario.thinkingElements.empty() ? std::string("unknown")
                                                              : scenario.thinkingElements.front().thinkingElementName},
      {"mistakechecker_uses_left", maximum - used},
  };
}

void ThinkingHelpPopup::ReportMistakeCheckerUsed(const ThinkingElementHelp* help) {
  ThinkingElementSources& sources = ThinkingElementSources::Current();
  const ScenarioSetupData* scenario = sources.scenarioData ? sources.scenarioData() : nullptr;
  // Without a scenario there is nothing to report, but the caller goes on and runs the check all
  // the same.
  if (scenario == nullptr) return;
  AnalyticsHelper::RecordEvent(MISTAKE_CHECKER_USED, MistakeCheckerUsedParameters(*scenario, help));
}

}  // namespace game
