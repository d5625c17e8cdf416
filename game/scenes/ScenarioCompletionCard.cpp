/*
 * Waits for the controller's completion signal, then fills the card and fades it in. Show works
 * out the following scenario once and keeps it in nextScenario_, so the button's label and what
 * OnNext does agree. The listeners added in Awake are removed in OnDestroy, because the completion
 * signal is static and outlives the component.
 */
#include "game/scenes/ScenarioCompletionCard.h"

#include "game/content/ScenarioDatabase.h"
#include "game/core/GameGlobals.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/inventory/InventoryScenarioHooks.h"
#include "game/scenario/ScenarioController.h"
#include "host/core/Log.h"
#include "host/scene/World.h"
#include "host/tween/UiTweens.h"
#include "host/ui/CanvasGroup.h"

namespace game {

namespace {
using ShowListener = host::Signal<const ScenarioSetupData&, int, int>::Listener;
}

void ScenarioCompletionCard::Awake() {
  if (host::GameObject* shown = card.Get()) shown->SetActive(false);
  ScenarioController::OnShowCompletionPanel().Add(ShowListener(this, &ScenarioCompletionCard::Show));
  if (host::Button* button = next.Get()) button->onClick.Add(host::Signal<>::Listener(this, &ScenarioCompletionCard::OnNext));
}

void ScenarioCompletionCard::OnDestroy() {
  ScenarioController::OnShowCompletionPanel().Remove(ShowListener(this, &ScenarioCompletionCard::Show));
  if (host::Button* button = next.Get()) button->onClick.Remove(host::Signal<>::Listener(this, &ScenarioCompletionCard::OnNext));
}

// Walks the chapters as one running list, skipping null entries, so the successor can lie in the
// next chapter: with chapters (A, B) and (C), B gives C and C gives "". A scenario that is not in
// the list also gives "".
std::string ScenarioCompletionCard::NextScenarioIdentifier(const ScenarioSetupData& scenario) {
  const ScenarioDatabase* database = ScenarioDatabase::Instance();
  if (database == nullptr) return "";
  bool found = false;
  for (const auto& chapter : database->chapterData()) {
    if (!chapter) continue;
    for (const auto& entry : chapter->scenarioData) {
      if (!entry) continue;
      // Tested before the comparison below, so the match itself is passed over and the entry after
      // it is returned.
      if (found) return entry->identifier;
      if (entry->identifier == scenario.identifier) found = true;
    }
  }
  return "";
}

void ScenarioCompletionCard::Show(const ScenarioSetupData& scenario, int /*earnedTips*/, int /*totalTips*/) {
  host::GameObject* shown = card.Get();
  if (shown == nullptr) return;
  const std::string general(GameGlobals::stringTableGeneral);
  nextScenario_ = NextScenarioIdentifier(scenario);
  if (host::Label* heading = title.Get()) heading->SetText(DTCollaborators::GetText(general, "CASE_CLOSED"));
  if (host::Label* body = text.Get()) {
    // A scenario without a closing text gets an empty body, which also clears what an earlier Show
    // left there.
    body->SetText(scenario.scenarioCompleted.key.empty() ? std::string()
                                                         : DTCollaborators::GetText(scenario.scenarioCompleted.table,
                                                                                    scenario.scenarioCompleted.key));
  }
  if (host::Label* label = nextLabel.Get()) {
    label->SetText(DTCollaborators::GetText(general, nextScenario_.empty() ? "BACK_TO_DESK" : "NEXT_CASE"));
  }
  // The case is closed: the notebook goes back to its edge.
  InventoryScenarioHooks::HideHintSelectionPanel();
  shown->SetActive(true);
  if (auto* group = shown->GetComponent<host::CanvasGroup>()) {
    // Set right after activation, so the card does not appear at full strength before the fade
    // begins. A card without a CanvasGroup shows at once.
    group->SetAlpha(0);
    host::DoFade(group, 1, fadeDuration).SetTarget(this);
  }
}

void ScenarioCompletionCard::OnNext() {
  // After the last case no scene is loaded: the card closes and the player stays in the current
  // one.
  if (nextScenario_.empty()) {
    if (host::GameObject* shown = card.Get()) shown->SetActive(false);
    return;
  }
  host::Log::Information("Opening the next case: " + nextScenario_);
  // The scenario's identifier doubles as the name of its scene.
  host::World::Current().scenes().LoadScene(nextScenario_);
}

}  // namespace game
