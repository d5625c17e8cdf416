#pragma once
// One tip's page: its title and text, read from the scenario's string table, and a close
// button. Closing it raises OnTipSeenAndClosed; the tips controller then shows the page of
// the earned tips.
#include <string>

#include "game/content/ScenarioRecords.h"
#include "game/core/UIDialog.h"
#include "host/core/Signal.h"
#include "host/ui/Label.h"

namespace game {

class Tip : public UIDialog {
 public:
  // ---- scene values ----
  TipData tipData;
  std::string stringTableName;  // "LocTable_" + the scenario's identifier
  host::Ref<host::Label> tipTitleText;
  host::Ref<host::Label> tipMainText;

  // A tip page was closed (the tip's id). Process-wide.
  static host::Signal<const std::string&>& OnTipSeenAndClosed();

  // Bound to the close button.
  void OnCloseButton();
  void SetTipTitle();
  void SetMainText();

 protected:
  void Start() override;
};

}  // namespace game
