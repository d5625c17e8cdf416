#pragma once
// The in-game achievements screen: a sheet listing every achievement of the mapping with its
// seal (earned or not), its title and what earns it, read from the games service's record of
// the signed-in account each time it is shown. It also opens when the games service is asked
// for its achievements screen.
//
//   "<parent>/AchievementsPanel"              hidden until shown
//     ".../Sheet/List/<GameId>"               one row, with ".../Seal", ".../Title", ".../State"
//     ".../Sheet/SignedOut"                   shown without an account
//     ".../Sheet/Back"
#include <string>

#include "host/scene/Component.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"

namespace game {

class AchievementsPanel : public host::Component {
 public:
  AchievementsPanel() { receivesFrameCalls_ = false; }

  host::Ref<host::GameObject> list;
  host::Ref<host::GameObject> signedOutNote;
  host::Ref<host::Button> backButton;

  void Show();
  void Hide();
  bool IsShown() const { return gameObject()->activeSelf(); }
  // Rebuilds the rows from the mapping and the service's state.
  void Refresh();

  // Builds the panel under `parent` (hidden) and returns it.
  static AchievementsPanel* Build(host::GameObject* parent);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
