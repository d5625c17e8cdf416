/*
 * Connects the thinking board to the shared hook tables that the cards, the hint panel and the
 * solution code call. Awake installs the hooks and OnDestroy restores the defaults, so the
 * captured pointer to this screen is not used after it is gone. In between, Start restores the
 * saved slots once the profile is ready, and LateUpdate eases each card towards a scale that fits
 * its spot. Whether a card is focused decides the faded background, the prompt and the panel's
 * backdrop.
 */
#include "game/scenes/ThinkingScreen.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/inventory/HintSelectionPanel.h"
#include "game/inventory/InventoryScenarioHooks.h"
#include "game/progress/PlayerProfileController.h"
#include "game/scenario/ScenarioController.h"
#include "game/solution/SolutionSources.h"
#include "game/thinking/ThinkingElementSources.h"
#include "host/scene/World.h"

namespace game {

namespace {

void ShowPanelBackdrop(HintSelectionPanel& panel, bool on) {
  if (host::Button* background = panel.darkenedBackground.Get()) background->gameObject()->SetActive(on);
}

}  // namespace

void ThinkingScreen::Awake() {
  if (host::Button* background = fadedBackground.Get()) {
    // OnDestroy removes this listener by building an equal one, so both places must name the same
    // object and method.
    background->onClick.Add(host::Signal<>::Listener(this, &ThinkingScreen::OnFadedBackgroundPress));
    background->gameObject()->SetActive(false);
  }
  InstallHooks();
}

void ThinkingScreen::Start() { StartRoutine(RestoreSlots()); }

host::Routine ThinkingScreen::RestoreSlots() {
  // The profile may still be loading when the screen starts, so the routine waits before asking
  // for the instance.
  co_await host::Until(&PlayerProfileController::IsReady);
  PlayerProfileController* profile = PlayerProfileController::Instance();
  // In a scenario scene the scenario controller restores the slots.
  if (profile == nullptr || !scenario || ScenarioController::Instance() != nullptr) co_return;
  // The saved slots are loaded first, then the automatic hints are added to that state.
  profile->LoadScenario(*scenario, nullptr);
  profile->AddAutomaticHints(*scenario);
}

// Scale at which a focused card fits its spot; other cards get 1. It shrinks but never enlarges: a
// 400 x 500 card in a 300 x 400 spot gives min(1, 0.75, 0.8) = 0.75.
float ThinkingScreen::FittingScale(const ThinkingElement& element) const {
  const ThinkingElementPositioner* spots = positioner.Get();
  if (spots == nullptr || !element.IsFocussedElement()) return 1;
  int active = 0;
  for (const host::Ref<host::GameObject>& ref : spots->spots) {
    const host::GameObject* spot = ref.Get();
    if (spot == nullptr || !spot->activeSelf()) continue;
    // spotIndex counts active spots only. If the first of three spots is inactive, index 1 means
    // the third.
    if (active++ != element.spotIndex) continue;
    const host::Vec2 room = spot->transform()->size();
    const host::Vec2 card = element.transform()->size();
    // A card without a size yet would cause a division by zero below.
    if (card.x <= 0 || card.y <= 0) return 1;
    return std::min({1.0f, room.x / card.x, room.y / card.y});
  }
  return 1;
}

void ThinkingScreen::LateUpdate() {
  ThinkingController* controller = thinkingController.Get();
  if (controller == nullptr) return;
  // Unscaled time keeps the easing going when game time is slowed or stopped. The cap at 1 stops a
  // long frame from overshooting the target.
  const float step = std::min(1.0f, FIT_SPEED * host::World::Current().time().unscaledDeltaTime);
  for (ThinkingElement* element : controller->GetThinkingElements()) {
    host::RectTransform* card = element->transform();
    const float target = FittingScale(*element);
    const float scale = card->localScale().x;
    // Easing alone only creeps closer to the target, so a card within 0.001 is set to it exactly
    // and then left alone.
    if (std::abs(scale - target) < 0.001f) {
      if (scale != target) card->SetLocalScale({target, target});
      continue;
    }
    // Covers a share of the remaining distance: from 1 towards 0.6 with a step of 0.25 gives 0.9,
    // and the next such frame 0.825.
    const float next = scale + (target - scale) * step;
    card->SetLocalScale({next, next});
  }
}

void ThinkingScreen::OnDestroy() {
  if (host::Button* background = fadedBackground.Get()) {
    background->onClick.Remove(host::Signal<>::Listener(this, &ThinkingScreen::OnFadedBackgroundPress));
  }
  RemoveHooks();
}

bool ThinkingScreen::IsElementFocused() const {
  ThinkingController* controller = thinkingController.Get();
  return controller != nullptr && controller->GetFocussedScenarioElement() != nullptr;
}

// The faded background and the prompt are opposites: exactly one of them is wanted at a time.
void ThinkingScreen::UpdateFadedBackground() {
  const bool focused = IsElementFocused();
  if (host::Button* background = fadedBackground.Get()) background->gameObject()->SetActive(focused);
  if (host::GameObject* words = prompt.Get()) words->SetActive(!focused);
}

void ThinkingScreen::OnFadedBackgroundPress() {
  // The thinking controller releases the focused card; the panel opened for it closes with it.
  InventoryScenarioHooks::HideHintSelectionPanel();
}

void ThinkingScreen::InstallHooks() {
  // Every hook below runs only while this screen lives: OnDestroy puts the defaults back.
  ThinkingElementSources& elements = ThinkingElementSources::Current();
  // (The elements open the scene's hint selection panel through the inventory's showPanel below.)
  elements.scenarioData = [this]() -> const ScenarioSetupData* { return scenario.get(); };
  elements.updateFadedBackgroundStatus = [this] { UpdateFadedBackground(); };
  elements.fadedBackgroundElementHolder = [this] { return focusHolder.Get(); };

  InventoryScenarioHooks& inventory = InventoryScenarioHooks::Current();
  // Hands out shared ownership, so a caller can keep the data even if this screen goes away.
  inventory.scenarioData = [this] { return std::shared_ptr<const ScenarioSetupData>(scenario); };
  inventory.isThinkingElementFocused = [this] { return IsElementFocused(); };
  // Opened for a focused card, the panel lies beside it and darkens nothing: the card stays
  // in reach. Opened on its own, it darkens the screen as usual.
  inventory.showPanel = [this](HintSelectionPanel& panel, DTPanel* dtPanel, DTDropinLabel* blank,
                               InventoryScenarioHooks::SelectionCallback onChosen) {
    if (ThinkingElementPositioner* spots = positioner.Get(); spots != nullptr && !panel.isShowing()) {
      spots->EnableHintSelection(true);
    }
    // The backdrop is set on each call, even if the panel is already open, since the focus may
    // have changed since then.
    ShowPanelBackdrop(panel, !IsElementFocused());
    panel.Show(dtPanel, blank, std::move(onChosen));
  };
  inventory.hidePanel = [this](HintSelectionPanel& panel) {
    // Read before Hide, which changes it. The spots are switched back only if the panel was open,
    // matching the check in showPanel.
    const bool wasShowing = panel.isShowing();
    panel.Hide();
    panel.SetNavigationFocus(false);
    ShowPanelBackdrop(panel, false);
    if (ThinkingElementPositioner* spots = positioner.Get(); spots != nullptr && wasShowing) {
      spots->EnableHintSelection(false);
    }
  };

  SolutionSources::Current().currentScenarioNumber = [this]() -> std::optional<int> {
    if (!scenario) return std::nullopt;
    int number = 0;
    const std::string& text = scenario->scenarioNumber;
    // Reads leading digits and ignores what follows: "12" gives 12 and "7b" gives 7. Empty text, a
    // leading space or a number too large for int gives no value.
    if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc()) return std::nullopt;
    return number;
  };
  hooksInstalled_ = true;
}

void ThinkingScreen::RemoveHooks() {
  // Makes a second call harmless, and leaves the shared tables alone if this screen never
  // installed anything.
  if (!hooksInstalled_) return;
  hooksInstalled_ = false;
  // A freshly constructed table carries the defaults. They are copied back one by one so that
  // hooks set by others survive; a hook added to InstallHooks must be added here too.
  const ThinkingElementSources elementDefaults;
  ThinkingElementSources& elements = ThinkingElementSources::Current();
  elements.scenarioData = elementDefaults.scenarioData;
  elements.updateFadedBackgroundStatus = elementDefaults.updateFadedBackgroundStatus;
  elements.fadedBackgroundElementHolder = elementDefaults.fadedBackgroundElementHolder;

  const InventoryScenarioHooks inventoryDefaults;
  InventoryScenarioHooks& inventory = InventoryScenarioHooks::Current();
  inventory.scenarioData = inventoryDefaults.scenarioData;
  inventory.isThinkingElementFocused = inventoryDefaults.isThinkingElementFocused;
  inventory.showPanel = inventoryDefaults.showPanel;
  inventory.hidePanel = inventoryDefaults.hidePanel;

  SolutionSources::Current().currentScenarioNumber = SolutionSources().currentScenarioNumber;
}

}  // namespace game
