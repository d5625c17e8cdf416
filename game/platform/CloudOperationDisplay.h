#pragma once
// The persistent overlay of the cloud save: the conflict window (both sides' details and a
// button for each), a full-screen blocker for the start-up read, and the small icons shown
// while a save is read or written. It only shows what the cloud-save manager tells it; the
// manager wires the two buttons.
//
//   "CloudOperationDisplay"               the canvas (drawn above every screen)
//     ".../BlockWindow"                   the blocker, hidden once the start-up read is answered
//     ".../ConflictWindow"                hidden until a conflict is found
//       ".../Sheet/Local/Details", ".../Sheet/Remote/Details"   the two details texts
//       ".../Sheet/UseLocal", ".../Sheet/UseRemote"             the choice
//     ".../SaveLoadIcon", ".../LoadIcon"
//     ".../Notice"                        one line about the cloud save, hidden until told
//       ".../Notice/Text"
#include <string>

#include "host/scene/Component.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Label.h"

namespace game {

class CloudOperationDisplay : public host::Component {
 public:
  CloudOperationDisplay() { receivesFrameCalls_ = false; }

  host::Ref<host::Button> UseLocal;
  host::Ref<host::Button> UseRemote;
  host::Ref<host::GameObject> ConflictWindow;
  host::Ref<host::GameObject> BlockWindow;
  host::Ref<host::GameObject> SaveLoadIcon;
  host::Ref<host::GameObject> LoadIcon;
  host::Ref<host::Label> LocalTimeStamp;
  host::Ref<host::Label> RemoteTimeStamp;
  host::Ref<host::GameObject> Notice;
  host::Ref<host::Label> NoticeText;
  bool isSaving = false;

  // Showing hides the blocker, shows the window and gives the selection to UseLocal.
  void ShowConflictWindow(bool show);
  bool IsConflictWindowShown() const;
  void SetConflictData(const std::string& serverTime, const std::string& localTime);
  void ShowBlockWindow(bool show);
  void ShowLoadIcon(bool show);
  void ShowSaveLoadIcon(bool show);
  // Shows the notice line with the "General" table's text `key`; an empty key hides it.
  void ShowNotice(const std::string& key);
  bool IsNoticeShown() const;

  // Builds the overlay on a new persistent object (hidden parts hidden) and returns it.
  static CloudOperationDisplay* Create();
};

}  // namespace game
