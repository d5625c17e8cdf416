#pragma once
// The card that closes a solved case: the case's name, its closing text and a button that
// leads on to the next case of the chapter list (or, after the last one, back to the desk).
// It hides until the scenario controller announces the first completion of its scenario.
// The full completion panel with tips and the way back to the case selection replaces it.
#include <memory>
#include <string>

#include "game/content/ScenarioRecords.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Label.h"

namespace game {

class ScenarioCompletionCard : public host::Component {
 public:
  host::Ref<host::GameObject> card;   // shown when the case is solved
  host::Ref<host::Label> title;
  host::Ref<host::Label> text;
  host::Ref<host::Button> next;
  host::Ref<host::Label> nextLabel;
  float fadeDuration = 0.3f;

  // The identifier of the scenario after `scenario` in the chapters' order; "" after the last.
  static std::string NextScenarioIdentifier(const ScenarioSetupData& scenario);

  void Show(const ScenarioSetupData& scenario, int earnedTips, int totalTips);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnNext();
  std::string nextScenario_;
};

}  // namespace game
