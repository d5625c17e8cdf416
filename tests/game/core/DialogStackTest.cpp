// The dialog stack: focus hand-over, hiding below the top, scenes without a manager.
#include <gtest/gtest.h>

#include "game/core/Dialog.h"
#include "game/core/EventHandler.h"
#include "game/core/UIDialog.h"
#include "game/core/UIDialogManager.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/EventSystem.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

// Make fills this with a dialog and the parts a focus change acts on: first is set as the button
// to select, while glow and other are set as the object and button to switch off when the dialog
// loses the top.
struct TestDialog {
  UIDialog* dialog;
  host::Button* first;
  host::Button* other;
  host::GameObject* glow;  // a focus object
};

class DialogStack : public qvtest::WorldTest {
 protected:
  DialogStack() {
    // The bus is shared by all tests of the program, so it is emptied before subscribing;
    // otherwise subscribers left by an earlier test would still run.
    EventHandler::ResetForTests();
    EventHandler::Instance().SubscribeTo<UIDialogManagerChangeEvent>([this](const UIDialogManagerChangeEvent& e) {
      ++changes;
      EXPECT_EQ(e.Data(), "");
    });
  }
  // The subscription captures this, so it has to leave the bus before the fixture is gone.
  ~DialogStack() override { EventHandler::ResetForTests(); }

  static TestDialog Make(const char* name) {
    auto* root = host::GameObject::Create(name);
    TestDialog d;
    d.dialog = root->AddComponent<UIDialog>();
    d.first = host::GameObject::Create("First", root)->AddComponent<host::Button>();
    d.other = host::GameObject::Create("Other", root)->AddComponent<host::Button>();
    d.glow = host::GameObject::Create("Glow", root);
    d.dialog->firstSelectedButton = d.first;
    d.dialog->disableObjectsOnFocus = {d.glow};
    d.dialog->disableButtonsOnFocus = {d.other};
    // The dialog is handed out inactive, so it becomes visible through Show and not through having
    // been built.
    root->SetActive(false);
    return d;
  }
  static host::GameObject* Selected() { return host::EventSystem::current()->currentSelectedGameObject(); }
  UIDialogManager* MakeManager() { return host::GameObject::Create("Dialogs")->AddComponent<UIDialogManager>(); }

  // Change events heard since the fixture was made, or since a test set the count back to 0.
  int changes = 0;
};

TEST_F(DialogStack, FocusPassesToTheNewTopAndBack) {
  UIDialogManager* manager = MakeManager();
  TestDialog a = Make("A"), b = Make("B");
  a.dialog->Show();
  EXPECT_EQ(Selected(), a.first->gameObject());
  EXPECT_TRUE(a.glow->activeSelf());
  EXPECT_EQ(UIDialogManager::GetActivedialog(), a.dialog);

  // B is opened from a button of A, which A remembers as its last pressed control.
  a.dialog->SetLastPressedButton(a.other);
  b.dialog->Show(a.other);
  EXPECT_EQ(manager->Count(), 2u);
  EXPECT_EQ(Selected(), b.first->gameObject());
  EXPECT_FALSE(a.glow->activeSelf());
  EXPECT_FALSE(a.other->interactable());
  EXPECT_TRUE(b.glow->activeSelf());

  b.dialog->Hide();
  EXPECT_FALSE(b.dialog->gameObject()->activeSelf());
  EXPECT_EQ(UIDialogManager::GetActivedialog(), a.dialog);
  EXPECT_TRUE(a.glow->activeSelf());
  EXPECT_TRUE(a.other->interactable());
  // Focus comes back to the control A remembered, not to a.first, which was selected when A was
  // first shown.
  EXPECT_EQ(Selected(), a.other->gameObject());
  // One event for showing A, one for showing B and one for hiding B.
  EXPECT_EQ(changes, 3);
}

TEST_F(DialogStack, ShowingTwiceOrHidingAHiddenDialogChangesNothing) {
  UIDialogManager* manager = MakeManager();
  TestDialog a = Make("A");
  a.dialog->Show();
  a.dialog->Show();
  EXPECT_EQ(manager->Count(), 1u);
  // The second Show neither pushes A again nor publishes; likewise the second Hide below leaves
  // the count at 2.
  EXPECT_EQ(changes, 1);
  a.dialog->Hide();
  a.dialog->Hide();
  EXPECT_EQ(manager->Count(), 0u);
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(UIDialogManager::HasDialogActive());
}

TEST_F(DialogStack, HidingADialogBelowTheTopKeepsItInTheStack) {
  UIDialogManager* manager = MakeManager();
  TestDialog a = Make("A"), b = Make("B");
  a.dialog->Show();
  b.dialog->Show();
  // Drops the two events from the Show calls, so that the check below sees what Hide alone
  // publishes.
  changes = 0;
  a.dialog->Hide();
  EXPECT_FALSE(a.dialog->gameObject()->activeSelf());
  EXPECT_EQ(manager->Count(), 2u);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(UIDialogManager::GetActivedialog(), b.dialog);
  b.dialog->Hide();
  EXPECT_EQ(manager->Count(), 1u);
  // GetActivedialog names the top of the stack, which need not be visible: A's object stays
  // inactive when B leaves from above it.
  EXPECT_EQ(UIDialogManager::GetActivedialog(), a.dialog);  // hidden, but still on the stack
}

TEST_F(DialogStack, WithoutAManagerADialogStillShows) {
  TestDialog a = Make("A");
  a.dialog->Show();
  EXPECT_TRUE(a.dialog->gameObject()->activeSelf());
  // Show activates the object even though there is no stack to join; the missing manager costs a
  // warning and the change event. The static calls below answer false or null instead of failing.
  EXPECT_TRUE(log.Contains(host::Log::Level::Warning, "UIDialogManager: No instance"));
  EXPECT_FALSE(UIDialogManager::HasDialogActive());
  EXPECT_EQ(UIDialogManager::GetActivedialog(), nullptr);
  EXPECT_EQ(UIDialogManager::PopDialog(), nullptr);
  EXPECT_EQ(changes, 0);
}

TEST_F(DialogStack, DestroyingTheManagerHidesItsDialogs) {
  UIDialogManager* manager = MakeManager();
  TestDialog a = Make("A"), b = Make("B");
  a.dialog->Show();
  b.dialog->Show();
  host::Destroy(manager->gameObject());
  // Destroy takes effect at the flush, so the checks have to come after it. Make gives the dialogs
  // root objects of their own, so two are used to see that the manager hides the top one and the
  // one beneath it.
  world.FlushDestroyed();
  EXPECT_FALSE(a.dialog->gameObject()->activeSelf());
  EXPECT_FALSE(b.dialog->gameObject()->activeSelf());
  EXPECT_EQ(UIDialogManager::Instance(), nullptr);
}

TEST_F(DialogStack, PlainDialogCloseButtonOnlyCallsBack) {
  auto* object = host::GameObject::Create("Plain");
  object->SetActive(false);
  auto* dialog = object->AddComponent<Dialog>();
  int closed = 0;
  dialog->Show([&] { ++closed; });
  EXPECT_TRUE(object->activeSelf());
  dialog->OnCloseButton();
  EXPECT_EQ(closed, 1);
  // The close button leaves the object active, so a plain dialog's owner has to call Hide itself,
  // for instance from the callback.
  EXPECT_TRUE(object->activeSelf());
  dialog->Hide();
  EXPECT_FALSE(object->activeSelf());
}

}  // namespace
}  // namespace game
