/*
 * Fills a tip page with its title and text when it starts, and on closing hides the page before
 * telling listeners which tip was closed.
 */
#include "game/solution/Tip.h"

#include "game/content/TextDef.h"
#include "host/core/ProcessState.h"

namespace game {

host::Signal<const std::string&>& Tip::OnTipSeenAndClosed() {
  static host::Signal<const std::string&> signal;
  static const host::ProcessStateReset reset([] { signal.Clear(); });
  return signal;
}

void Tip::Start() {
  SetTipTitle();
  SetMainText();
}

void Tip::SetTipTitle() {
  if (host::Label* label = tipTitleText.Get()) label->SetText(TextDef::GetText(stringTableName, tipData.tipTitleTextKey));
}

void Tip::SetMainText() {
  if (host::Label* label = tipMainText.Get()) label->SetText(TextDef::GetText(stringTableName, tipData.tipMainTextKey));
}

void Tip::OnCloseButton() {
  // Hiding comes before the signal, so listeners run after this page was told to hide.
  if (IsVisible()) Hide();
  // A copy: a listener may end this page's life.
  const std::string tipId = tipData.tipId;
  OnTipSeenAndClosed().Invoke(tipId);
}

}  // namespace game
