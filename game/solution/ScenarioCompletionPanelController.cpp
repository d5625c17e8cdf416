/*
 * Fills one of four dialog layouts with a case's texts, tip count and end picture, opens it, and
 * handles the way back to the case selection. Show is the centre: it copies the scenario into
 * scenarioData, picks a layout, runs the text, picture and context steps on it, and switches the
 * other layouts off before the dialog opens. ShowWhenSolved leads a signal that lives longer than
 * the panel into the same path, so OnDestroy has to take the listener off again.
 * OnReturnToScenarioSelection works from the copy in scenarioData and so relies on an earlier Show
 * for the outro and the analytics.
 */
#include "game/solution/ScenarioCompletionPanelController.h"

#include <fmt/format.h>

#include "game/content/TextDef.h"
#include "game/core/GameGlobals.h"
#include "game/navigation/ScenarioSelection.h"
#include "game/platform/AnalyticsHelper.h"
#include "game/platform/AnalyticsHelperEvents.h"
#include "game/progress/PlayerProfileController.h"
#include "game/navigation/SceneLoadingManager.h"
#include "game/progress/TextCodec.h"
#include "host/core/Log.h"

namespace game {

namespace {

// Built once on first use, so the text lookups below share one string instead of making a new one
// per call.
const std::string& General() {
  static const std::string general(GameGlobals::stringTableGeneral);
  return general;
}

// An empty reference is skipped without a message, because a layout may lack any of its parts.
void SetActive(const host::Ref<host::GameObject>& object, bool on) {
  if (host::GameObject* o = object.Get()) o->SetActive(on);
}

// Switches the button's whole game object, so a button of the other context disappears instead of
// staying visible but disabled.
void SetActive(const host::Ref<host::Selectable>& button, bool on) {
  if (host::Selectable* b = button.Get()) b->gameObject()->SetActive(on);
}

}  // namespace

std::vector<ScenarioCompletionPanelController::PanelReferences*> ScenarioCompletionPanelController::Layouts() {
  return {&panelStandard, &panelScenario11, &panelEpilogue, &panelScenario18};
}

ScenarioCompletionPanelController::PanelReferences& ScenarioCompletionPanelController::Layout(CompletionPanelType type) {
  switch (type) {
    case CompletionPanelType::Scenario11: return panelScenario11;
    case CompletionPanelType::Epilogue: return panelEpilogue;
    case CompletionPanelType::Scenario18: return panelScenario18;
    case CompletionPanelType::Standard:
    default: return panelStandard;
  }
}

// Forwards to the pointer overload, which does the work; a reference cannot be null, so that
// overload's error path is not reached from here.
void ScenarioCompletionPanelController::Show(const ScenarioSetupData& scenario, ContextType context, int earnedTips,
                                             int totalTips) {
  Show(&scenario, context, earnedTips, totalTips);
}

void ScenarioCompletionPanelController::Show(const ScenarioSetupData* scenario, ContextType context, int earnedTips,
                                             int totalTips) {
  if (scenario == nullptr) {
    host::Log::Error("ScenarioCompletion Dialog: No scenario data");
    return;
  }
  // A copy, because the return button reads it long after this call, when the caller's scenario
  // may be gone.
  scenarioData = *scenario;
  PanelReferences& panel = Layout(scenario->completionPanelType);
  SetSubtitleTextKey(panel, *scenario);
  SetTitleTextKey(panel);
  SetTextKey(panel, earnedTips, totalTips);
  UpdateEndOfScenarioImage(panel, *scenario);
  UpdateContextPanels(panel, context);
  // Every holder is set, not just the chosen one, so a layout left on by an earlier Show with
  // another panel type goes off here.
  for (PanelReferences* layout : Layouts()) SetActive(layout->holder, layout == &panel);
  shown_ = &panel;

  // The first selected button has to be one that UpdateContextPanels has just switched on; the
  // other context's buttons are inactive by now.
  if (context == ContextType::ScenarioSelection) {
    SetFirstSelectedButton(panel.closeButton.Get(), FOCUS_NOW_FALSE);
  } else {
    SetFirstSelectedButton(panel.scenarioSelectionButton.Get(), FOCUS_NOW_FALSE);
    debugButton = panel.scenarioSelectionButton;
  }
  UIDialog::Show();
  // Raised last, so listeners find the layout filled, scenarioData set and ShownLayout pointing at
  // the chosen layout.
  OnShown.Invoke();
}

void ScenarioCompletionPanelController::ShowCompleted(const ScenarioSetupData& scenario, int earnedTips, int totalTips) {
  Show(scenario, ContextType::ScenarioCompletion, earnedTips, totalTips);
}

// A second call moves the subscription: the old listener comes off before the new one goes on, so
// passing the same signal twice does not open the panel twice for one solved case.
void ScenarioCompletionPanelController::ShowWhenSolved(SolvedSignal& solved) {
  const SolvedSignal::Listener listener(this, &ScenarioCompletionPanelController::ShowCompleted);
  if (solved_ != nullptr) solved_->Remove(listener);
  solved_ = &solved;
  solved.Add(listener);
}

// The listener is made anew from the same object and method, which is enough for Remove to find
// it. Without this step the signal would go on calling a destroyed panel.
void ScenarioCompletionPanelController::OnDestroy() {
  if (solved_ != nullptr) solved_->Remove(SolvedSignal::Listener(this, &ScenarioCompletionPanelController::ShowCompleted));
  solved_ = nullptr;
}

// With the key text "tips", 3 of 8 gives "3 / 8 tips" and 3 of 0 gives "3 tips". For 0 of 8 the
// number stays empty and the total is dropped, which leaves " tips" with its leading blank.
std::string ScenarioCompletionPanelController::TipsLine(int earnedTips, int totalTips, const std::string& keyText) {
  std::string number;
  if (earnedTips > 0) {
    number = std::to_string(earnedTips);
    if (totalTips > 0) number += std::string(seperator) + std::to_string(totalTips);
  }
  return number + " " + keyText;
}

// The key is stored before the label is looked up, so earnedTipsTextKey is right even for a layout
// that has no tips label.
void ScenarioCompletionPanelController::SetTextKey(PanelReferences& panel, int earnedTips, int totalTips) {
  earnedTipsTextKey = earnedTips > 0 ? HINTS_ACCESSED_KEY : NO_HINTS_ACCESSED_KEY;
  host::Label* label = panel.hintText.Get();
  if (label == nullptr) return;
  label->SetText(TipsLine(earnedTips, totalTips, TextDef::GetText(General(), earnedTipsTextKey)));
}

void ScenarioCompletionPanelController::SetTitleTextKey(PanelReferences& panel) {
  if (host::Label* label = panel.titleText.Get()) label->SetText(TextDef::GetText(General(), titleTextKey));
}

// A case without a closing message writes an empty text instead of skipping the label; otherwise a
// message from an earlier Show on this layout would remain.
void ScenarioCompletionPanelController::SetSubtitleTextKey(PanelReferences& panel, const ScenarioSetupData& scenario) {
  host::Label* label = panel.messageText.Get();
  if (label == nullptr) return;
  label->SetText(scenario.scenarioCompleted.IsEmpty() ? std::string() : TextDef::GetText(scenario.scenarioCompleted));
}

// Scenario "7" takes scenarioImages[6]. A number that does not parse, or one without a picture in
// the list, logs a warning and leaves the current sprite; zero and negative numbers leave it
// without a warning. The layout step below runs in all these cases.
void ScenarioCompletionPanelController::UpdateEndOfScenarioImage(PanelReferences& panel,
                                                                 const ScenarioSetupData& scenario) {
  host::Image* image = panel.image.Get();
  const std::optional<std::int32_t> number = textcodec::ParseInt32(scenario.scenarioNumber);
  if (!number) {
    host::Log::Warning(fmt::format("No correct scenario number found in: {0} at script: {1}", gameObject()->name(),
                                   "ScenarioCompletionPanelController"));
  } else if (*number > 0 && image != nullptr) {
    const auto index = static_cast<std::size_t>(*number - 1);
    if (index < scenarioImages.size() && !scenarioImages[index].empty()) {
      image->SetSprite(scenarioImages[index]);
    } else {
      host::Log::Warning(fmt::format("The completion panel has no end picture for scenario {0}; it keeps the one shown.",
                                     scenario.scenarioNumber));
    }
  }
  if (image == nullptr) return;
  // Has to come before the width is read below, since the native size is what makes sizeDelta the
  // picture's own width.
  if (image->sprite()) image->SetNativeSize();

  host::RectTransform* imageHolder = panel.imageHolder.Get();
  host::RectTransform* messageHolder = panel.messageTextHolder.Get();
  if (imageHolder == nullptr || messageHolder == nullptr) return;
  // A picture 400 wide with a padding of 50 gives w = 500. The message holder then gets a width
  // delta of -500 and moves right by 250: with anchors that span the row and a centred pivot, it
  // loses 500 on the left and keeps its right edge.
  const float w = image->transform()->sizeDelta().x + 2 * imageHolderPadding;
  imageHolder->SetSizeDelta({w, imageHolder->sizeDelta().y});
  const float height = messageHolder->sizeDelta().y;
  messageHolder->SetAnchoredPosition({w / 2, height});
  messageHolder->SetSizeDelta({-w, height});
}

// Both contexts are written each time, because the same layout may have been opened in the other
// context before. The buttons are switched apart from their panels, so this also works for a
// layout that has no context panel.
void ScenarioCompletionPanelController::UpdateContextPanels(PanelReferences& panel, ContextType context) {
  const bool completion = context == ContextType::ScenarioCompletion;
  SetActive(panel.contextPanelScenarioCompletion, completion);
  SetActive(panel.scenarioSelectionButton, completion);
  SetActive(panel.stayAndExploreButton, completion);
  SetActive(panel.contextPanelScenarioSelection, !completion);
  SetActive(panel.closeButton, !completion);
}

// The outro is queued before the scene load starts, so it is already waiting when the selection
// opens. The checkpoint event needs running analytics and a profile that records the case as
// completed, while the exit event is sent either way, even with a null profile. Without
// scenarioData the scene is still loaded.
void ScenarioCompletionPanelController::OnReturnToScenarioSelection() {
  Hide();
  if (scenarioData && scenarioData->outroMovie) ScenarioSelection::QueueOutroMovie(*scenarioData->outroMovie);
  if (scenarioData) {
    PlayerProfileController* profile = PlayerProfileController::Instance();
    const bool completed = profile != nullptr && profile->LoadScenarioCompletionStatus(*scenarioData);
    if (AnalyticsHelper::analyticsStarted() && completed) {
      AnalyticsHelperEvents::ProgressCheckpointComplete(profile, *scenarioData);
    }
    AnalyticsHelperEvents::OnScenarioExit(profile, *scenarioData);
  }
  SceneLoadingManager::LoadWithFadeOrAtOnce(std::string(GameGlobals::sceneNameScenarionSelection));
}

}  // namespace game
