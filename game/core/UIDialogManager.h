#pragma once
// The stack of shown dialogs of a scene, the focused one on top. The static operations act on
// the current manager; without one they log "UIDialogManager: No instance". Every push and
// pop publishes UIDialogManagerChangeEvent with the empty text.
//
// The manager created last is Instance. When it is destroyed it hides its dialogs from the
// top down (one already hidden or gone is just removed) and clears Instance.
#include <vector>

#include "host/scene/Component.h"

namespace game {

class UIDialog;

class UIDialogManager : public host::Component {
 public:
  static UIDialogManager* Instance() { return instance_.Get(); }

  static void PushDialog(UIDialog* dialog);
  static UIDialog* PopDialog();
  static UIDialog* GetActivedialog();
  static bool HasDialogActive();

  // The same on a given manager; the push publishes nothing.
  static void PushDialogImpl(UIDialogManager& manager, UIDialog* dialog);
  static UIDialog* PopDialogImpl(UIDialogManager& manager);
  static UIDialog* GetActivedialogImpl(const UIDialogManager& manager);
  static bool HasDialogActiveImpl(const UIDialogManager& manager) { return !manager.dialogs.empty(); }

  std::size_t Count() const { return dialogs.size(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline host::Ref<UIDialogManager> instance_;
  std::vector<host::Ref<UIDialog>> dialogs;  // a stack: back() is the top
};

}  // namespace game
