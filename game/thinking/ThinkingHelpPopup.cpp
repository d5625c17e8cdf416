#include "game/thinking/ThinkingHelpPopup.h"

#include <utility>

#include "game/thinking/ThinkingElementHelp.h"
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
  ThinkingElementHelp::OnHelpButtonClicked().Remove(HelpListener(this, &ThinkingHelpPopup::OnThinkingPanelHelpClicked));
}

void ThinkingHelpPopup::Bind(bool add) {
  const std::pair<host::Button*, void (ThinkingHelpPopup::*)()> bindings[] = {
      {checkForMistakesButton.Get(), &ThinkingHelpPopup::OnCheckForMistakesClicked},
      {hintsButton.Get(), &ThinkingHelpPopup::OnHintsClicked},
      {closeButton.Get(), &ThinkingHelpPopup::OnCloseClicked},
  };
  for (const auto& [button, handler] : bindings) {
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
  if (ThinkingElementHelp* help = thinkingElementHelpClicked.Get()) help->OnMistakeCheckButtonPress();
}

}  // namespace game
